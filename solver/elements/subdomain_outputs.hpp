// Sub-domain output (SBDOUT) records per element and block: the box whose boundary is saved
// after the run and the file it goes to.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct SbdoutStore {
  KindSizes sizes;

  ElemField<std::int32_t> ID_SBDOUT;
  ElemField<Text<256>> FileName_SBDOUT;
  ElemField<std::int32_t> iMin, iMax, jMin, jMax, kMin, kMax;
  ElemField<Text<256>> Name_SBDOUT, Name2_SBDOUT;

  template <typename V>
  void fields(V&& v) {
    v(ID_SBDOUT, -1, kPerElement);
    v(FileName_SBDOUT, Text<256>::unset(), kPerElement);
    for (auto* f : {&iMin, &iMax, &jMin, &jMax, &kMin, &kMax}) v(*f, 0, kPerElement);
    v(Name_SBDOUT, Text<256>::unset(), kPerElement);
    v(Name2_SBDOUT, Text<256>::unset(), kPerElement);
  }
};

SbdoutStore& sbdouts();
void AllocateSbdouts();

}  // namespace solver
