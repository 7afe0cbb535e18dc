// Sets the ghost layer of a block-shaped array (every cell outside its interior) to one value and
// leaves the interior as it stands: for the kernels that write every interior cell themselves,
// so that the array is not filled whole only to be overwritten.
#pragma once

#include <algorithm>
#include <cstddef>

#include "numkit/field_view.hpp"

namespace solver::linear {

template <class T>
void fill_ghost_layer(FieldView<T> a, T value) {
  const int ni = a.ni(), nj = a.nj(), nk = a.nk();
  const std::ptrdiff_t sj = a.row_stride(), sk = a.plane_stride();
  std::fill_n(a.plane(0), sk, value);
  for (int k = 1; k <= nk; ++k) {
    std::fill_n(a.row(0, k), sj, value);
    for (int j = 1; j <= nj; ++j) {
      a(0, j, k) = value;
      a(ni + 1, j, k) = value;
    }
    std::fill_n(a.row(nj + 1, k), sj, value);
  }
  std::fill_n(a.plane(nk + 1), sk, value);
}

}  // namespace solver::linear
