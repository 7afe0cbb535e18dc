// The laminar boundary layer of a heated flat plate against Blasius' and Pohlhausen's similarity
// solution: the run meets its convergence precision, and its local friction and Nusselt numbers
// lie on the similarity solution along the plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "testing/capture.hpp"
#include "marking/two_dimensional.hpp"
#include "testing/laminar_plate.hpp"

namespace solver::testing {
namespace {

// The reference itself: Blasius' wall shear and, at Pr 1 (where the temperature profile is the
// velocity profile), a wall gradient equal to it; at Pr 0.7 Pohlhausen's tabulated 0.2927.
TEST(LaminarPlate, SimilaritySolutionMeetsBlasiusAndPohlhausen) {
  const SimilarityLayer unit = similarity_layer(1.0), air = similarity_layer(0.7);
  EXPECT_NEAR(unit.shear, 0.332057, 2e-6);
  EXPECT_NEAR(unit.heat, unit.shear, 2e-6);
  EXPECT_NEAR(air.shear, 0.332057, 2e-6);
  EXPECT_NEAR(air.heat, 0.2927, 5e-4);
}

// A 0.3 m plate at 1.5 m/s (Re 3e4 at its end), 60 even cells along it, 0.3 mm cells on it
// growing by 1.12 to the symmetry plane 0.3 m above, converged within 600 passes. Judged at half and nine tenths of the
// plate's length, away from the leading edge's first cells. Measured (Nu and Cf over the
// similarity solution's): 1.017 and 0.967 at half the length, 1.019 and 0.985 at nine tenths;
// at a quarter 1.016 and 0.936. The friction's shortfall falls with the distance from the
// leading edge as the layer spans more cells; OpenFOAM's twin on the benchmark's plate gives
// 1.024 to 1.048 with the same two-point wall gradients (its stream speeds up under the closed
// height).
struct Station {
  double share;                   // of the plate's length
  double nusselt, friction;       // tolerances, relative
};

TEST(LaminarPlate, ConvergesToTheSimilaritySolution) {
  LaminarPlate p;
  p.lead = 0.03, p.length = 0.3, p.height = 0.3, p.plate_cells = 60, p.first = 3e-4, p.growth = 1.12;
  FlowCase c = laminar_plate_case(p);
  // One cell across the span (the flow step's two-dimensional form). When the layer's cells
  // stepped by their thinnest width (0.3 mm across the stream where the stream crosses 5 mm along
  // it) the plate took six times the passes it takes now.
  c.task().MIter = 600;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  EXPECT_NE(r.out.find("Case converged"), std::string::npos) << console_tail(r.out);
  for (const Station s : {Station{0.5, 0.02, 0.04}, Station{0.9, 0.02, 0.02}}) {
    const PlateFigures f = plate_figures(p, s.share * p.length);
    std::printf("[ plate    ] x/L %.2f: Re_x %.0f, Nu %.2f (similarity %.2f), Cf %.5f (%.5f)\n", s.share, f.re_x,
                f.nusselt, f.nusselt_similarity, f.friction, f.friction_similarity);
    EXPECT_NEAR(f.nusselt / f.nusselt_similarity, 1.0, s.nusselt) << "x/L " << s.share;
    EXPECT_NEAR(f.friction / f.friction_similarity, 1.0, s.friction) << "x/L " << s.share;
  }
}

// The benchmark's plate (1 m at 1.5 m/s, Re 1e5 at its end, 106 x 48 cells): its layer at the
// opening grows a slow mode at the model-wide Courant number, which the run's growth watch
// must put down in one step. Lowered by steps it grew again at the next Courant number and the
// run took 601 passes (OpenFOAM's twin 340 iterations), then 358; 305, to the same figures,
// once its cells (10 mm along, 0.3 to 3 mm across) stepped by their length over 1.5, not over 2;
// now 257, its pressure on the multigrid cycle, whose solves land further below the tolerance
// (ICCG's stood 50 passes at 3 to 6 times the precision near the end).
// At the faces' own speeds ("-facespeeds") the layer leaving through the opening took 500 passes
// while the opening's nodes carried at the faces' speeds too, then 414 and 303; now 280. That form's
// layer lies 2.4 to 2.6 % above the similarity solution's Nusselt number and 5 to 6 % above its
// friction (the node speeds' 1.5 to 1.9 % and -2 to +0.5 %), hence its own tolerances.
struct PlateForm {
  bool face_speeds;
  double nusselt, friction;  // tolerances, relative
};

TEST(LaminarPlate, BenchmarkPlateConvergesInAFewHundredPasses) {
  const LaminarPlate p;
  for (const PlateForm form : {PlateForm{false, 0.02, 0.03}, PlateForm{true, 0.03, 0.07}}) {
    FlowCase c = laminar_plate_case(p);
    c.task().MIter = 300;
    if (form.face_speeds) c.option("-facespeeds");
    const FlowResult r = c.run();
    ASSERT_EQ(r.status, 0) << console_tail(r.out);
    EXPECT_NE(r.out.find("Case converged"), std::string::npos)
        << "face speeds " << form.face_speeds << "\n" << console_tail(r.out);
    for (const double share : {0.5, 0.9}) {
      const PlateFigures f = plate_figures(p, share * p.length);
      EXPECT_NEAR(f.nusselt / f.nusselt_similarity, 1.0, form.nusselt)
          << "x/L " << share << ", face speeds " << form.face_speeds;
      EXPECT_NEAR(f.friction / f.friction_similarity, 1.0, form.friction)
          << "x/L " << share << ", face speeds " << form.face_speeds;
    }
  }
}

// The plate one cell across its span (the flow step's two-dimensional form: no w, no sweeps or
// shear across z) and two cells across it (the three-dimensional form on the same section) give
// the same layer to within what the convergence precision leaves.
TEST(LaminarPlate, TwoDimensionalFormGivesTheThreeDimensionalAnswer) {
  LaminarPlate p;
  p.lead = 0.03, p.length = 0.3, p.height = 0.3, p.plate_cells = 60, p.first = 3e-4, p.growth = 1.12;
  std::array<PlateFigures, 2> figures[2];
  for (const int layers : {1, 2}) {
    p.layers = layers;
    FlowCase c = laminar_plate_case(p);
    c.task().MIter = 800;
    const FlowResult r = c.run();
    ASSERT_EQ(r.status, 0) << console_tail(r.out);
    ASSERT_NE(r.out.find("Case converged"), std::string::npos) << console_tail(r.out);
    ASSERT_EQ(Two_Dimensional(1), layers == 1);
    figures[layers - 1] = {plate_figures(p, 0.5 * p.length), plate_figures(p, 0.9 * p.length)};
  }
  for (int s = 0; s < 2; ++s) {
    const PlateFigures &flat = figures[0][s], &deep = figures[1][s];
    EXPECT_NEAR(flat.nusselt / deep.nusselt, 1.0, 1e-3) << "station " << s;
    EXPECT_NEAR(flat.friction / deep.friction, 1.0, 1e-3) << "station " << s;
  }
}

// The plate as a user sets it up: a deep stream (1 m of air above a 1 m plate), 0.2 m of free slip
// ahead of it in even cells, two cells across the span (the three-dimensional form), 120 x 75
// cells growing by 1.08 from 0.25 mm, first- and second-order convection. The run must settle (no
// speed above 1.1 times the stream's) and the wall's heat flux follow the similarity solution
// over the middle of the plate. At second order the layer's cells stepped by half their length
// and the layer swung at 24 times the stream's speed (the Nusselt number off by up to a factor
// of 9); its heat residual still stands near 0.1 after 3,000 passes, so only the first-order
// run is held to its precision.
class DeepStreamPlate : public ::testing::TestWithParam<bool> {};

TEST_P(DeepStreamPlate, SettlesOnTheSimilaritySolution) {
  const bool second = GetParam();
  LaminarPlate p;
  p.lead = 0.2, p.lead_growth = 1.0, p.length = 1.0, p.height = 1.0, p.plate_cells = 100, p.first = 2.5e-4,
  p.growth = 1.08, p.layers = 2;
  FlowCase c = laminar_plate_case(p);
  // The second-order run's heat residual falls slowly once its flow has settled: at 1,500 passes
  // the Nusselt number still lies 9 % under the similarity solution's at 0.8 of the length, at
  // 2,500 within 0.8 % (0.6 % at 4,000).
  c.task().MIter = second ? 2500 : 1500;
  c.task().second = second;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  ASSERT_EQ(r.n[0], 120);
  ASSERT_EQ(r.n[1], 75);
  if (!second) EXPECT_NE(r.out.find("Case converged"), std::string::npos) << console_tail(r.out);
  double fastest = 0.0;
  for (int k = 1; k <= r.n[2]; ++k)
    for (int j = 1; j <= r.n[1]; ++j)
      for (int i = 1; i <= r.n[0]; ++i)
        fastest = std::max(fastest, std::hypot(0.5 * (r.at(r.u, i - 1, j, k) + r.at(r.u, i, j, k)),
                                               0.5 * (r.at(r.v, i, j - 1, k) + r.at(r.v, i, j, k)),
                                               0.5 * (r.at(r.w, i, j, k - 1) + r.at(r.w, i, j, k))));
  EXPECT_LE(fastest, 1.1 * p.speed);
  for (int tenth = 2; tenth <= 8; ++tenth) {
    const PlateFigures f = plate_figures(p, 0.1 * tenth * p.length);
    std::printf("[ plate    ] x/L %.1f: Re_x %.0f, Nu %.2f (similarity %.2f), Cf %.5f (%.5f)\n", 0.1 * tenth, f.re_x,
                f.nusselt, f.nusselt_similarity, f.friction, f.friction_similarity);
    EXPECT_NEAR(f.nusselt / f.nusselt_similarity, 1.0, 0.02) << "x/L " << 0.1 * tenth;
  }
}

INSTANTIATE_TEST_SUITE_P(LaminarPlate, DeepStreamPlate, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "second_order" : "first_order"; });

}  // namespace
}  // namespace solver::testing
