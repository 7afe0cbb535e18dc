// Turbulent plane jets through the case builder, against their self-similar correlations: a
// slot jet along a wall (the fan box's jet along its board) and a free plane jet (its symmetry
// plane the jet's axis). Far enough from the slot both grow linearly, the half-width y_1/2 (the
// distance beyond the maximum where the velocity has fallen to half of it) by dy_1/2/dx, and
// their maximum velocity falls as (U0 / Um)^2 = (x - x0) / (C^2 b). The slot is a fan patch on
// the x-min side, the rest of that side and the far side openings the jet entrains from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing::plane_jet {
namespace {

constexpr double kRho = 1.2, kMu = 1.8e-5, kNu = kMu / kRho;
constexpr double kSlot = 0.01, kSpeed = 25.0;  // slot b and jet speed U0: Re_b 16,700, as the fan box's jet
constexpr double kLength = 80 * kSlot, kHeight = 30 * kSlot, kSpan = 0.02;

struct PlaneJet {
  const char* name;
  int model;
  bool wall;          // a wall jet (else the free jet's symmetry plane)
  double spread;      // dy_1/2/dx of the measurements
  double decay;       // C of (U0 / Um)^2 = (x - x0) / (C^2 b), b the whole slot of the free jet
  double tolerance;   // of both, relative
  // The entrainment region settles slowly: at 800 passes the starting vortex still lifts the wall
  // jet from its wall near the outlet. The residuals then stall short of the precision.
  int passes;
};
void PrintTo(const PlaneJet& c, std::ostream* os) { *os << c.name; }

// `cells` faces over 0..length whose widths grow by a constant ratio from `first` at 0.
std::vector<double> geometric(double length, int cells, double first) {
  double lo = 1.0, hi = 2.0;
  for (int n = 0; n < 60; ++n) {
    const double r = 0.5 * (lo + hi);
    ((std::pow(r, cells) - 1) / (r - 1) * first > length ? hi : lo) = r;
  }
  std::vector<double> f{0.0};
  for (int n = 0; n < cells; ++n) f.push_back(f.back() + first * std::pow(lo, n));
  f.back() = length;
  return f;
}

struct Profile {
  double peak = 0, half_width = 0;
};

// The x velocity across the cell column whose centre is nearest to x: its maximum, and the
// distance from the wall or axis where it has fallen to half of that beyond the maximum.
Profile profile(const FlowResult& r, double x) {
  const int i = r.cell(0, x);
  auto u = [&](int j) { return 0.5 * (r.at(r.u, i - 1, j, 1) + r.at(r.u, i, j, 1)); };
  Profile p;
  int top = 1;
  for (int j = 1; j <= r.n[1]; ++j)
    if (u(j) > p.peak) p.peak = u(j), top = j;
  for (int j = top; j < r.n[1]; ++j)
    if (u(j + 1) <= 0.5 * p.peak) {
      const double y0 = r.centre(1, j), y1 = r.centre(1, j + 1);
      p.half_width = y0 + (u(j) - 0.5 * p.peak) / (u(j) - u(j + 1)) * (y1 - y0);
      break;
    }
  return p;
}

// Least-squares slope of y over x.
double slope(const std::vector<double>& x, const std::vector<double>& y) {
  double mx = 0, my = 0;
  for (std::size_t n = 0; n < x.size(); ++n) mx += x[n] / x.size(), my += y[n] / x.size();
  double sxy = 0, sxx = 0;
  for (std::size_t n = 0; n < x.size(); ++n) sxy += (x[n] - mx) * (y[n] - my), sxx += (x[n] - mx) * (x[n] - mx);
  return sxy / sxx;
}

class PlaneJets : public ::testing::TestWithParam<PlaneJet> {};

// The stations x/b 30 to 70 of the whole slot (the free jet's half slot lies on its axis).
TEST_P(PlaneJets, SpreadAndDecayFollowTheSelfSimilarJet) {
  const PlaneJet& s = GetParam();
  const double opening_height = s.wall ? kSlot : 0.5 * kSlot;
  FlowCase c({kLength, kHeight, kSpan}, {40, 40, 2});
  c.fluid(kRho, kMu);
  c.faces(0, geometric(kLength, 40, 0.004));
  // Four even cells across the slot, then growing by 1.15.
  std::vector<double> y;
  for (int n = 0; n <= 4; ++n) y.push_back(n * opening_height / 4);
  for (double w = opening_height / 4; y.back() + 1.5 * w < kHeight; w *= 1.15) y.push_back(y.back() + w);
  y.push_back(kHeight);
  c.faces(1, y);
  SideSpec entrained = opening(0.0);
  entrained.turbulence = kNu;
  SideSpec jet = fan_velocity(kSpeed);
  jet.turbulence = 10 * kNu;
  c.side(kSideXLow, entrained).patch(kSideXLow, {0, 0, 0}, {0, opening_height, kSpan}, jet);
  c.side(kSideXHigh, entrained).side(kSideYHigh, entrained);
  c.side(kSideYLow, s.wall ? wall() : symmetry());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.turbulence(s.model, kNu);
  c.task().V_scale = kSpeed;
  c.task().MIter = s.passes;
  c.task().IntIterPrec = 1e-5;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  // A jet that only entrains still air runs nowhere faster than its slot.
  double fastest = 0;
  for (double u : r.u) fastest = std::max(fastest, std::fabs(u));
  EXPECT_LE(fastest, 1.02 * kSpeed);
  std::vector<double> x, half, decay;
  for (double xb : {30.0, 40.0, 50.0, 60.0, 70.0}) {
    const Profile p = profile(r, xb * kSlot);
    ASSERT_GT(p.half_width, 0.0) << "x/b " << xb;
    x.push_back(r.centre(0, r.cell(0, xb * kSlot)) / kSlot);
    half.push_back(p.half_width / kSlot);
    decay.push_back(std::pow(kSpeed / p.peak, 2));
    std::printf("[ jet      ] %s x/b %.1f: Um/U0 %.3f, y1/2/b %.2f\n", s.name, x.back(), p.peak / kSpeed, half.back());
  }
  const double spread = slope(x, half), c_decay = 1 / std::sqrt(slope(x, decay));
  std::printf("[ jet      ] %s: dy1/2/dx %.4f (measured %.3f), decay C %.2f (measured %.2f)\n", s.name, spread,
              s.spread, c_decay, s.decay);
  EXPECT_NEAR(spread, s.spread, s.tolerance * s.spread);
  EXPECT_NEAR(c_decay, s.decay, s.tolerance * s.decay);
}

// Measurements: the wall jet dy_1/2/dx 0.073, Um / U0 = 3.5 (x / b)^-1/2 (Launder and Rodi's
// review); the free plane jet 0.10 to 0.11 and Uc / U0 = 2.4 (x / b)^-1/2. Measured under model
// 6: the wall jet 0.080 and C 3.58 (after 2,000 passes 0.081 and 3.55; on a finer grid, 60
// cells along and eight across the slot growing by 1.1, after 3,000 passes 0.073 and 3.97).
INSTANTIATE_TEST_SUITE_P(Jet, PlaneJets, ::testing::Values(PlaneJet{"wall_model6", 6, true, 0.073, 3.5, 0.15, 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

// The free jet settles more slowly (0.103 and 2.68 after 1,200 passes, 0.116 and 2.49 after
// 2,000, 0.118 and 2.44 after 3,000; on the finer grid after 3,000, 0.102 and 2.72): run by hand,
// half a minute, with the eddy-viscosity transport model's jets (measured: the wall jet 0.069 and
// 3.81, the free jet 0.103 and 2.60).
INSTANTIATE_TEST_SUITE_P(DISABLED_Jet, PlaneJets,
                         ::testing::Values(PlaneJet{"free_model6", 6, false, 0.105, 2.4, 0.2, 3000},
                                           PlaneJet{"wall_model4", 4, true, 0.073, 3.5, 0.2, 1200},
                                           PlaneJet{"free_model4", 4, false, 0.105, 2.4, 0.2, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing::plane_jet
