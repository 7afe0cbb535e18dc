// End-to-end: a plane laminar wall jet from a fan's slot (1.5 mm, 1 m/s, Re 100 on the slot)
// along a wall into still air, against Glauert's similarity solution. The boundary-layer
// equations keep the jet's exterior momentum flux F, so a sound convection of momentum carries
// the slot's F (U^2 b^2 / 2 less what the wall takes near the slot) down the whole wall. The
// first-order upwinding at the node's own speed (the solver's default) loses 28 % of it within 20
// slot heights, a jet that dies away too soon; at the faces' own speeds ("-facespeeds") it keeps
// it within 7 %, as OpenFOAM's first-order twin on the same cells does (8 %; its second-order one
// 2 %).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "testing/capture.hpp"
#include "testing/wall_jet.hpp"

namespace solver::testing {
namespace wall_jet_test {

WallJetStation station(const WallJet& j, const FlowResult& r, double x) {
  const int i = r.cell(0, x);  // the x face at the high side of the cell nearest x
  std::vector<double> centres, widths, u;
  for (int k = 1; k <= r.n[1]; ++k) {
    centres.push_back(r.centre(1, k));
    widths.push_back(r.faces[1][k] - r.faces[1][k - 1]);
    u.push_back(r.at(r.u, i, k, 1));
  }
  return wall_jet_station(j, centres, widths, u);
}

// F stays within 10 % of the slot's at 20 to 80 slot heights; each station's distance from the
// virtual origin from its peak and from its width agree within 5 %, and grows as x does.
TEST(WallJet, KeepsItsMomentumFluxAndTakesGlauertsForm) {
  const WallJet j;
  const FlowResult r = wall_jet_case(j, true).run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  ASSERT_NE(r.out.find("Case converged"), std::string::npos) << console_tail(r.out);
  const double slot_F = 0.5 * std::pow(j.speed, 3) * j.slot * j.slot;
  std::vector<double> s;
  for (const double x : {0.03, 0.06, 0.09, 0.12}) {
    const WallJetStation w = station(j, r, x);
    std::printf("[ wall jet ] x %.2f: u_max %.4f, half width %.3f mm, F/F_slot %.4f, s %.4f / %.4f m\n", x, w.peak,
                1e3 * w.half_width, w.F / slot_F, w.s_from_peak, w.s_from_width);
    EXPECT_NEAR(w.F / slot_F, 1.0, 0.1) << "at x " << x;
    EXPECT_NEAR(w.s_from_peak / w.s_from_width, 1.0, 0.05) << "at x " << x;
    s.push_back(0.5 * (w.s_from_peak + w.s_from_width));
  }
  for (std::size_t n = 1; n < s.size(); ++n) EXPECT_NEAR((s[n] - s[n - 1]) / 0.03, 1.0, 0.2) << "station " << n;
}

// Glauert's profile as integrated against his closed form: scaled to f(inf) = 1 the peak of f' is
// 2^(-5/3), and the solution of f''(0) = 1 is that one stretched (f(inf) c, f'max c^2).
TEST(WallJet, GlauertsProfileHasItsClosedFormPeak) {
  const GlauertProfile g = glauert_profile();
  EXPECT_NEAR(g.peak / (g.f_inf * g.f_inf), std::pow(2.0, -5.0 / 3.0), 1e-5);
  EXPECT_GT(g.half, 1.0);
  EXPECT_GT(g.J, 0.0);
}

}  // namespace wall_jet_test
}  // namespace solver::testing
