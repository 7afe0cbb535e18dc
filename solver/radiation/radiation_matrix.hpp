// The radiation matrix of model 2: R = sigma diag(eps) F (I - diag(1 - eps) F)^-1 diag(eps) over
// the surface block of the view factors, so that the net gain of surface v is
// sum_m R(v, m) T4_m - (sum_m R(v, m)) T4_v.
#pragma once

#include <vector>

#include "state/radiation_tables.hpp"

namespace solver {

// F: view factors (at least np x np); emissivity: per surface at [v - 1]; R: np x np on return.
void Rad_BuildMatrix(const SquareMatrix& F, const std::vector<double>& emissivity, SquareMatrix& R);

}  // namespace solver
