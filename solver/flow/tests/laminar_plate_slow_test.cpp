// The laminar boundary layer of a heated flat plate against Blasius' and Pohlhausen's similarity
// solution: the run meets its convergence precision, and its local friction and Nusselt numbers
// lie on the similarity solution along the plate.
#include <gtest/gtest.h>

#include <array>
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

}  // namespace
}  // namespace solver::testing
