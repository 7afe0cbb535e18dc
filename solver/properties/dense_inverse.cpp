#include "properties/dense_inverse.hpp"

#include <cmath>

#include "linear/dense_lapack.hpp"

namespace solver {

bool Invert_Dense(std::vector<double>& a, int n) {
  if (!lapack::Invert(a, n, false).ok()) return false;
  for (const double v : a)
    if (!std::isfinite(v)) return false;  // a pivot that underflowed to a useless inverse
  return true;
}

}  // namespace solver
