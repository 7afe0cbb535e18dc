// End-to-end turbulence physics through the case builder: a long 2-D plane channel between two
// walls (symmetry planes across z), fed by a fan at the bulk velocity and leaving through an
// opening. Far downstream the flow is developed: the wall shear balances the pressure drop, the
// friction coefficient follows the plane-channel correlation 0.073 Re_H^-0.25 and the resolved
// profile follows the logarithmic law.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

constexpr double kH = 0.1, kRho = 1.2, kMu = 1.8e-5, kNu = kMu / kRho;
constexpr double kLength = 40 * kH;

double correlation(double re) { return 0.073 * std::pow(re, -0.25); }

struct ChannelSpec {
  int model = 4;
  double re = 2e4;
  int ny = 10;             // cells across the channel
  double first = 0.0;      // width of the wall cells (0: even spacing)
  int nx = 80;
  int iterations = 3000;
};

struct Channel {
  FlowResult r;
  double u_bulk = 0, cf_wall = 0, cf_pressure = 0, y_plus = 0, u_tau = 0, nut_max = 0, u_max = 0;
  int station = 0;
};

std::string tail(const std::string& out) { return out.substr(out.size() > 4000 ? out.size() - 4000 : 0); }

Channel run_channel(const ChannelSpec& s) {
  const double u = s.re * kNu / kH;
  FlowCase c({kLength, kH, 0.01}, {s.nx, s.ny, 2});  // the grid needs two cells an axis
  c.fluid(kRho, kMu);
  if (s.first > 0) c.faces(1, wall_graded_faces(kH, s.ny, s.first));
  SideSpec in = fan_velocity(u);
  // Inflow and start values of the eddy viscosity: a few laminar viscosities.
  const double nut0 = s.model >= 3 ? 3.0 * kNu : 0.0;
  in.turbulence = nut0;
  c.side(kSideXLow, in).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.turbulence(s.model, nut0);
  c.task().V_scale = u;
  c.task().MIter = s.iterations;
  Channel ch;
  ch.u_bulk = u;
  ch.r = c.run();
  const FlowResult& r = ch.r;
  if (r.status != 0 || r.n[0] == 0) return ch;
  const int i = r.cell(0, 0.85 * kLength), i1 = r.cell(0, 0.7 * kLength);
  ch.station = i;
  const double tau = r.at(r.stress[1], i, 1, 1);
  const double q = 0.5 * kRho * u * u;
  ch.cf_wall = tau / q;
  // Wall shear from the pressure drop of the developed stretch, averaged over the section.
  auto mean_p = [&](int x) {
    double sum = 0, area = 0;
    for (int j = 1; j <= r.n[1]; ++j) {
      const double h = r.faces[1][j] - r.faces[1][j - 1];
      sum += r.at(r.p, x, j, 1) * h;
      area += h;
    }
    return sum / area;
  };
  const double dpdx = (mean_p(i) - mean_p(i1)) / (r.centre(0, i) - r.centre(0, i1));
  ch.cf_pressure = -dpdx * 0.5 * kH / q;
  ch.u_tau = std::sqrt(std::fabs(tau) / kRho);
  ch.y_plus = r.centre(1, 1) * ch.u_tau / kNu;
  for (int j = 1; j <= r.n[1]; ++j) {
    ch.u_max = std::max(ch.u_max, 0.5 * (r.at(r.u, i - 1, j, 1) + r.at(r.u, i, j, 1)));
    ch.nut_max = std::max(ch.nut_max, (r.at(r.mu, i, j, 1) - r.at(r.mu_GAS, i, j, 1)) / r.at(r.rho, i, j, 1));
  }
  std::printf("model %d Re %.0f: Cf wall %.5f  pressure %.5f  correlation %.5f  y+ %.3g  u_max/U %.3f  nut/nu %.3g\n",
              s.model, s.re, ch.cf_wall, ch.cf_pressure, correlation(s.re), ch.y_plus, ch.u_max / u,
              ch.nut_max / kNu);
  return ch;
}

TEST(ChannelTurbulence, Explore) {
  ChannelSpec s;
  const char* e = std::getenv("CHANNEL");
  if (!e) GTEST_SKIP();
  std::sscanf(e, "%d %lf %d %lf %d %d", &s.model, &s.re, &s.ny, &s.first, &s.nx, &s.iterations);
  const Channel ch = run_channel(s);
  ASSERT_EQ(ch.r.status, 0) << tail(ch.r.out);
  std::printf("%s\n", tail(ch.r.out).c_str());
}

}  // namespace
}  // namespace solver::testing
