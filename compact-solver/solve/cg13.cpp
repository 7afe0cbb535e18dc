#include <cmath>
#include <limits>
#include <span>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/team_size.hpp"
#include "solve/iccg_module.hpp"

namespace tessar {

namespace lin = solver::linear;

Cg13Result CG13(IccgModule& m) {
  m.Ni = m.N1 - 1;
  m.Nj = m.N2 - 1;
  m.Nk = m.N3 - 1;
  const std::int64_t limit = static_cast<std::int64_t>(m.N1 + 1) * (m.N2 + 1) * (m.N3 + 1);
  lin::SolveTeam team(lin::worth_parallel(m.X.view()));
  const auto matrix = m.matrix();
  const lin::IcFactor<const float> factor = m.factor();
  const std::span<double> partial(m.PlaneSums);
  const std::span<const float> dx(m.DX), dy(m.DY), dz(m.DZ);
  auto cell_norm = [&] { return lin::dot_cell<float>(m.R.view(), dx, dy, dz, partial); };

  Cg13Result result;
  lin::amult7<float>(matrix, m.X.view(), m.Q.view());
  lin::axpy<float>(-1.0, m.Q.view(), m.B.view(), m.R.view());
  const double e0 = std::sqrt(cell_norm());
  if (static_cast<double>(m.Eps * m.Eps) > e0) return result;

  m.P.fill(0.0f);
  double rho_old = 1.0;
  const float c = static_cast<float>(1.0 / e0);
  const double eps = m.Eps;
  double h = 0.0;
  // Progress mark: the best residual when it last fell by a tenth, and its pass.
  double mark = std::numeric_limits<double>::infinity();
  std::int64_t mark_pass = 0;
  for (std::int64_t n = 1; n <= limit; ++n) {
    team.follow();
    lin::solvm13<float>(factor, m.R.view(), m.Z.view(), m.LineLock);
    const double rho = lin::dot<float>(m.R.view(), m.Z.view(), partial);
    const double beta = rho / rho_old;
    lin::axpy<float>(beta, m.P.view(), m.Z.view(), m.P.view());
    lin::amult7<float>(matrix, m.P.view(), m.Q.view());
    const double pi = lin::dot<float>(m.P.view(), m.Q.view(), partial);
    if (std::abs(pi) < 1.1754943508222875e-38) {
      // A vanishing curvature with the residual still above the tolerance is a breakdown, not a
      // solution.
      result.passes = static_cast<int>(n);
      result.residual = h;
      if (n > 1 && h < eps) return result;
      Internal_Error(kErrBadSolution);
    }
    const double alpha = rho / pi;
    lin::axpy<float>(alpha, m.P.view(), m.X.view(), m.X.view());
    lin::axpy<float>(-alpha, m.Q.view(), m.R.view(), m.R.view());
    const double nu = (rho <= 0.0 && std::sqrt(-rho) >= eps) ? std::sqrt(-rho) / m.VolMean : std::sqrt(cell_norm());
    h = nu * c;
    if (m.PrintLevel > 1)
      console() << ' ' << " iter=" << textio::I(n, 8) << " r2norm=" << textio::E(h, 9, 2) << '\n' << std::flush;
    // A residual that is not a number never meets the test; stop at once instead of at the limit.
    if (!std::isfinite(h)) Internal_Error(kErrBadSolution);
    result.passes = static_cast<int>(n);
    result.residual = h;
    if ((h < eps && n >= 5) || h < eps * eps) return result;
    rho_old = rho;
    // In 4-byte reals the residual of a stiff system can stall far above the tolerance; the
    // limit, the number of unknowns, would then take hours to reach.
    if (h < 0.9 * mark) {
      mark = h;
      mark_pass = n;
    } else if (n - mark_pass >= m.StallPasses) {
      Print_Message("ICCG residual stalls: no progress in" + textio::I(m.StallPasses, 6) + " iterations,");
      Print_Message("the residual L2 norm =" + textio::E(h, 11, 4));
      Internal_Error(kErrNotConverged);
    }
  }
  Print_Message("ICCG iterations exceed the preset limit,");
  Print_Message("the residual L2 norm =" + textio::E(h, 11, 4));
  Internal_Error(kErrNotConverged);
}

}  // namespace tessar
