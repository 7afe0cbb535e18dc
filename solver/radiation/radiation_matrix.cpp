#include "radiation/radiation_matrix.hpp"

#include "radiation/dense_lapack.hpp"
#include "radiation/radiation_state.hpp"

namespace solver {

void Rad_BuildMatrix(const SquareMatrix& F, const std::vector<double>& emissivity, SquareMatrix& R) {
  const auto np = static_cast<std::int32_t>(emissivity.size());
  R.assign(np, 0.0);
  if (np == 0) return;
  const auto n = static_cast<std::size_t>(np);
  // Column-major copies for LAPACK: F and the system matrix I - diag(1 - eps) F.
  std::vector<double> f(n * n), a(n * n), product;
  for (std::int32_t j = 1; j <= np; ++j)
    for (std::int32_t i = 1; i <= np; ++i) {
      const std::size_t at = static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * n;
      f[at] = F(i, j);
      a[at] = (i == j ? 1.0 : 0.0) - (1.0 - emissivity[static_cast<std::size_t>(i - 1)]) * F(i, j);
    }
  dense::Invert(a, np, "Radiation matrix");
  dense::Multiply(kStefanBoltzmann, f, a, np, product);
  for (std::int32_t j = 1; j <= np; ++j)
    for (std::int32_t i = 1; i <= np; ++i)
      R(i, j) = emissivity[static_cast<std::size_t>(i - 1)] *
                product[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * n] *
                emissivity[static_cast<std::size_t>(j - 1)];
}

}  // namespace solver
