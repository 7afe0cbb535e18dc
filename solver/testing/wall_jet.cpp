#include "testing/wall_jet.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "testing/laminar_plate.hpp"

namespace solver::testing {
namespace {

constexpr double kJetSpan = 0.004;

// The slot's even cells, then cells growing by `growth` to the opening above.
std::vector<double> wall_jet_y_faces(const WallJet& j) {
  const double w = j.slot / j.slot_cells;
  std::vector<double> f{0.0};
  for (int n = 1; n <= j.slot_cells; ++n) f.push_back(n * w);
  const std::vector<double> above = faces_graded_from(j.height - j.slot, w * j.growth, j.growth);
  for (std::size_t n = 1; n < above.size(); ++n) f.push_back(j.slot + above[n]);
  return f;
}

}  // namespace

FlowCase wall_jet_case(const WallJet& j, bool face_speeds) {
  const std::vector<double> y = wall_jet_y_faces(j);
  const int nx = static_cast<int>(std::lround(j.length / j.cell_x));
  FlowCase c({j.length, j.height, kJetSpan}, {nx, static_cast<int>(y.size()) - 1, 1});
  c.faces(1, y);
  c.fluid(j.rho, j.mu);
  c.side(kSideXLow, wall()).side(kSideXHigh, opening(0.0));
  c.patch(kSideXLow, {0, 0, 0}, {0, j.slot, kJetSpan}, fan_velocity(j.speed));
  c.side(kSideYLow, wall()).side(kSideYHigh, opening(0.0));
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.task().V_scale = j.speed;
  c.task().MIter = 3000;
  c.task().ConvergPrec = 1e-3;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  c.task().Only_Dyn = true;
  if (face_speeds) c.option("-facespeeds");
  return c;
}

GlauertProfile glauert_profile() {
  // Fourth-order Runge-Kutta from the wall to eta 30 (f' is below 1e-14 there), then the
  // integrals by the trapezium rule on the same steps.
  constexpr double kStep = 1e-3, kEnd = 30.0;
  auto rate = [](const std::array<double, 3>& y) {
    return std::array<double, 3>{y[1], y[2], -y[0] * y[2] - 2.0 * y[1] * y[1]};
  };
  std::vector<double> fp{0.0};
  std::array<double, 3> y{0.0, 0.0, 1.0};
  for (double eta = 0.0; eta < kEnd; eta += kStep) {
    auto add = [&](const std::array<double, 3>& k, double h) {
      std::array<double, 3> r = y;
      for (int n = 0; n < 3; ++n) r[n] += h * k[n];
      return r;
    };
    const auto k1 = rate(y), k2 = rate(add(k1, kStep / 2)), k3 = rate(add(k2, kStep / 2)), k4 = rate(add(k3, kStep));
    for (int n = 0; n < 3; ++n) y[n] += kStep / 6 * (k1[n] + 2 * k2[n] + 2 * k3[n] + k4[n]);
    fp.push_back(y[1]);
  }
  GlauertProfile g;
  g.f_inf = y[0];
  const std::size_t top = static_cast<std::size_t>(std::max_element(fp.begin(), fp.end()) - fp.begin());
  g.peak = fp[top];
  for (std::size_t n = top; n + 1 < fp.size(); ++n)
    if (fp[n + 1] < 0.5 * g.peak) {
      g.half = kStep * (static_cast<double>(n) + (fp[n] - 0.5 * g.peak) / (fp[n] - fp[n + 1]));
      break;
    }
  double outer = 0.0;  // int_eta^end f'^2, from the end down
  for (std::size_t n = fp.size() - 1; n > 0; --n) {
    const double next = outer + 0.5 * kStep * (fp[n] * fp[n] + fp[n - 1] * fp[n - 1]);
    g.J += 0.5 * kStep * (fp[n] * outer + fp[n - 1] * next);
    outer = next;
  }
  return g;
}

WallJetStation wall_jet_station(const WallJet& j, const std::vector<double>& centres, const std::vector<double>& widths,
                                const std::vector<double>& u) {
  WallJetStation s;
  const std::size_t n = u.size();
  std::size_t top = 0;
  for (std::size_t k = 1; k < n; ++k)
    if (u[k] > u[top]) top = k;
  s.peak = u[top];
  for (std::size_t k = top; k + 1 < n; ++k)
    if (u[k + 1] < 0.5 * s.peak) {
      s.half_width = centres[k] + (u[k] - 0.5 * s.peak) / (u[k] - u[k + 1]) * (centres[k + 1] - centres[k]);
      break;
    }
  // F over the cells, the inner integral from the top down (cell midpoint values).
  double outer = 0.0;
  for (std::size_t k = n; k-- > 0;) {
    const double cell = u[k] * u[k] * widths[k];
    s.F += u[k] * (outer + 0.5 * cell) * widths[k];
    outer += cell;
  }
  const GlauertProfile g = glauert_profile();
  const double nu = j.mu / j.rho;
  s.s_from_peak = g.peak * g.peak * s.F / (4.0 * nu * g.J * s.peak * s.peak);
  s.s_from_width = std::pow(s.half_width / g.half, 4.0 / 3.0) * std::cbrt(s.F / g.J) / (4.0 * nu);
  return s;
}

}  // namespace solver::testing
