// Flagging of the parts of a composite object (volumetric solid, cylinder, surface, composite
// prism): an element is flagged inComposite and counted in its block's NInComposite once only.
#pragma once

#include <cstdint>

#include "state/grid_block.hpp"
#include "state/store_array.hpp"

namespace solver {

// Flags elements 1..count of block ib whose linkId equals key; returns how many were newly flagged.
inline std::int32_t Flag_CompositeParts(const ElemField<std::int32_t>& linkId, ElemField<Logical>& inComposite,
                                        std::int32_t count, std::int32_t ib, std::int32_t key) {
  std::int32_t flagged = 0;
  for (std::int32_t n = 1; n <= count; ++n) {
    if (linkId(n, ib) != key || inComposite(n, ib)) continue;
    inComposite(n, ib) = true;
    ++grid().NInComposite[ib];
    ++flagged;
  }
  return flagged;
}

}  // namespace solver
