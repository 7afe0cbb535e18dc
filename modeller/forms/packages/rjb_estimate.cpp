#include "modeller/forms/packages/rjb_estimate.hpp"

#include <cmath>

namespace modeller {

std::optional<double> EstimateRjb(const RjbInputs& in) {
  const double n = std::trunc(in.count);
  for (double v : {n, in.width, in.length, in.thickness, in.conductivity})
    if (!std::isfinite(v) || !(v > 0)) return std::nullopt;
  const double rjb = in.length / (n * in.conductivity * in.thickness * in.width);
  if (!std::isfinite(rjb) || !(rjb > 0)) return std::nullopt;
  return rjb;
}

}  // namespace modeller
