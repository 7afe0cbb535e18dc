#include "testing/laminar_plate.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver::testing {
namespace {

constexpr double kSpan = 0.01;

std::vector<double> plate_x_faces(const LaminarPlate& p) {
  const double w = p.length / p.plate_cells;
  const std::vector<double> up = faces_graded_from(p.lead, w, p.lead_growth);
  std::vector<double> f;
  for (auto it = up.rbegin(); it != up.rend(); ++it) f.push_back(p.lead - *it);
  for (int n = 1; n <= p.plate_cells; ++n) f.push_back(p.lead + n * w);
  return f;
}

// The similarity equations from the wall with f''(0) = s to eta_max, by fourth-order
// Runge-Kutta: the state f, f', f'', the integral of f and the integral of exp(-pr/2 int f)
// (theta / theta'(0)).
std::array<double, 5> integrate(double s, double pr) {
  constexpr double kEtaMax = 12.0, kStep = 0.005;
  auto rate = [pr](const std::array<double, 5>& y) {
    return std::array<double, 5>{y[1], y[2], -0.5 * y[0] * y[2], y[0], std::exp(-0.5 * pr * y[3])};
  };
  std::array<double, 5> y{0.0, 0.0, s, 0.0, 0.0};
  for (double eta = 0.0; eta < kEtaMax; eta += kStep) {
    auto add = [&](const std::array<double, 5>& k, double h) {
      std::array<double, 5> r = y;
      for (int n = 0; n < 5; ++n) r[n] += h * k[n];
      return r;
    };
    const auto k1 = rate(y), k2 = rate(add(k1, kStep / 2)), k3 = rate(add(k2, kStep / 2)), k4 = rate(add(k3, kStep));
    for (int n = 0; n < 5; ++n) y[n] += kStep / 6 * (k1[n] + 2 * k2[n] + 2 * k3[n] + k4[n]);
  }
  return y;
}

}  // namespace

std::vector<double> faces_graded_from(double length, double first, double ratio) {
  std::vector<double> f{0.0};
  for (double w = first; f.back() + 1.5 * w < length; w *= ratio) f.push_back(f.back() + w);
  f.push_back(length);
  return f;
}

FlowCase laminar_plate_case(const LaminarPlate& p) {
  const std::vector<double> x = plate_x_faces(p), y = faces_graded_from(p.height, p.first, p.growth);
  FlowCase c({p.lead + p.length, p.height, kSpan}, {static_cast<int>(x.size()) - 1, static_cast<int>(y.size()) - 1, p.layers});
  c.fluid(kPlateRho, kPlateMu);
  c.task().Cp_GAS = kPlateCp;
  c.faces(0, x).faces(1, y);
  c.side(kSideXLow, fan_velocity(p.speed)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, symmetry()).side(kSideYHigh, symmetry());
  c.patch(kSideYLow, {p.lead, 0, 0}, {p.lead + p.length, 0, kSpan}, heated_wall(p.rise));
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.task().V_scale = p.speed;
  c.task().MIter = 10000;
  c.task().ConvergPrec = 1e-4;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  return c;
}

SimilarityLayer similarity_layer(double pr) {
  // f'(eta_max) rises with f''(0): bisect for the stream's f' = 1.
  double lo = 0.1, hi = 1.0;
  for (int n = 0; n < 48; ++n) {
    const double mid = 0.5 * (lo + hi);
    (integrate(mid, pr)[1] < 1.0 ? lo : hi) = mid;
  }
  const double s = 0.5 * (lo + hi);
  return {s, 1.0 / integrate(s, pr)[4]};
}

PlateFigures plate_figures(const LaminarPlate& p, double x) {
  const GridBlock& g = grid();
  const OffsetVector<double>& f = g.metrics[1].x;
  int i = 1;
  for (int n = 2; n <= g.Ni[1]; ++n)
    if (std::fabs(0.5 * (f[n - 1] + f[n]) - p.lead - x) < std::fabs(0.5 * (f[i - 1] + f[i]) - p.lead - x)) i = n;
  const double xc = 0.5 * (f[i - 1] + f[i]) - p.lead;
  const ConstPoolView u = Field(DoubleArray::u, 1), cond = Field(DoubleArray::cond_Y, 1);
  auto speed = [&](int j) { return 0.5 * (double(u(i - 1, j, 1)) + double(u(i, j, 1))); };
  const double stream = speed(g.Nj[1]);
  // The shear of a laminar wall: the wall cell's speed over its centre's distance (the
  // layer's profile has no curvature at the wall).
  const double shear = kPlateMu * speed(1) / (0.5 * g.metrics[1].dy[1]);
  const double nu = kPlateMu / kPlateRho, pr = kPlateMu * kPlateCp / kPlateLambda;
  // The same air at every station: the layer's bisection (48 integrations of 2,400 steps) once.
  static thread_local std::pair<double, SimilarityLayer> solved{std::nan(""), {}};
  if (!(solved.first == pr)) solved = {pr, similarity_layer(pr)};
  const SimilarityLayer layer = solved.second;
  PlateFigures r;
  r.re_x = stream * xc / nu;
  r.friction = shear / (0.5 * kPlateRho * stream * stream);
  r.nusselt = double(cond(i, 0, 1)) / p.rise * xc / kPlateLambda;
  r.friction_similarity = 2.0 * layer.shear / std::sqrt(r.re_x);
  r.nusselt_similarity = layer.heat * std::sqrt(r.re_x);
  return r;
}

}  // namespace solver::testing
