// The one adapter to LAPACK and BLAS for the solver's small dense matrices (column-major n x n):
// LU inverse, Cholesky factor and solve, matrix product. It checks sizes and returns the
// library's status; each caller says in its own words what a failure means for its matrix.
#pragma once

#include <string_view>
#include <vector>

namespace solver::lapack {

// What a call left: info as LAPACK reports it (0 done, > 0 singular or not positive definite,
// < 0 an invalid argument, -1 also for a matrix of the wrong size) and the routine that set it.
struct Status {
  int info = 0;
  std::string_view routine;
  bool ok() const { return info == 0; }
};

// Replaces a by its inverse (DGETRF, then DGETRI with a work array of 64 n). With
// `serial_blas` the library runs on one thread for matrices below 2000 rows.
Status Invert(std::vector<double>& a, int n, bool serial_blas);
// c = alpha a b (DGEMM, no transposes), on one thread for matrices below 2000 rows.
Status Multiply(double alpha, const std::vector<double>& a, const std::vector<double>& b, int n,
                std::vector<double>& c);
// Replaces the upper triangle of a by U with a = U^T U (DPOTRF, "U"); the strictly lower
// triangle keeps its values.
Status Cholesky_Factor(double* a, int n);
// Replaces b by the solution of U^T U x = b (DPOTRS, "U", one right-hand side).
Status Cholesky_Solve(const double* factor, int n, double* b);

}  // namespace solver::lapack
