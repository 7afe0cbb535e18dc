// The LAPACK and BLAS routines the radiation matrix needs (LU factorisation, inverse, matrix
// product), on column-major n x n matrices. Every status is checked: a failure prints what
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
