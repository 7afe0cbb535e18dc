#include "turbulence/tests/dense_solve.hpp"

#include <cmath>
#include <utility>

namespace solver::testing {

std::vector<double> Dense_LineSolve(const std::vector<double>& a, const std::vector<double>& b,
                                    const std::vector<double>& c, const std::vector<double>& d) {
  const std::size_t n = d.size();
  std::vector<std::vector<double>> M(n, std::vector<double>(n + 1, 0.0));
  for (std::size_t r = 0; r < n; ++r) {
    if (r == 0) {
      M[0][0] = a[0], M[0][1] = b[0], M[0][2] = c[0];
    } else if (r == n - 1) {
      M[r][r] = c[r], M[r][r - 1] = b[r], M[r][r - 2] = a[r];
    } else {
      M[r][r - 1] = a[r], M[r][r] = b[r], M[r][r + 1] = c[r];
    }
    M[r][n] = d[r];
  }
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r)
      if (std::abs(M[r][col]) > std::abs(M[pivot][col])) pivot = r;
    std::swap(M[col], M[pivot]);
    for (std::size_t r = col + 1; r < n; ++r) {
      const double factor = M[r][col] / M[col][col];
      for (std::size_t k = col; k <= n; ++k) M[r][k] -= factor * M[col][k];
    }
  }
  std::vector<double> x(n);
  for (std::size_t r = n; r-- > 0;) {
    double sum = M[r][n];
    for (std::size_t k = r + 1; k < n; ++k) sum -= M[r][k] * x[k];
    x[r] = sum / M[r][r];
  }
  return x;
}

}  // namespace solver::testing
