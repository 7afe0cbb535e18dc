// The dense operations the radiation matrix needs (inverse, matrix product) on column-major
// n x n matrices, through the dense adapter of linear/. Every status is checked: a failure prints what
// failed with its code and stops the run.
#pragma once

#include <string_view>
#include <vector>

namespace solver::dense {

// Replaces a by its inverse (DGETRF, then DGETRI with a work array of 64 n); `what` names the
// matrix in the failure message.
void Invert(std::vector<double>& a, int n, std::string_view what);
// c = alpha a b (DGEMM, no transposes).
void Multiply(double alpha, const std::vector<double>& a, const std::vector<double>& b, int n,
              std::vector<double>& c);

}  // namespace solver::dense
