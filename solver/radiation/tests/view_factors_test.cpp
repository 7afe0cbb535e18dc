// View factors against the closed-form results for rectangles, sums in a closed box,
// reciprocity, shading, the row scaling with its warnings, stop requests and restarts.
#include "radiation/view_factors.hpp"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <string>

#include "radiation/radiation.hpp"
#include "radiation/radiation_state.hpp"
#include "radiation/tests/rad_model.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"

using namespace solver;
using namespace solver::testing;

namespace {

// View factors of the model before any scaling: exchange areas divided by the areas.
SquareMatrix unscaled_view_factors() {
  const RadiationTables& r = radiation_tables();
  SquareMatrix F;
  F.assign(r.nRadH, 0.0);
  const std::vector<RadPatch> sources = Rad_Sources();
  EXPECT_TRUE(Rad_ExchangeAreas(sources, Rad_Targets(), Rad_PlaneMargin(), nullptr, F));
  std::vector<double> area(static_cast<std::size_t>(r.nRadH) + 1, 0.0);
  for (const RadPatch& p : sources) area[static_cast<std::size_t>(p.index)] = p.rect.area();
  Rad_ExchangeToViewFactors(F, area);
  return F;
}

RadFace radsrf(int orient, int plane, int a1, int a2, int b1, int b2, double emiss = 1.0) {
  return {kFaceRadsrf, orient, plane, a1, a2, b1, b2, emiss};
}

// Two unit squares facing each other across x = 0 .. 1.
RadBlock opposed_unit_squares() {
  return {{1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {radsrf(1, 0, 1, 1, 1, 1), radsrf(-1, 1, 1, 1, 1, 1)}, {}};
}

TEST(ViewFactors, RectanglePairsMatchTheClosedFormsForEveryPieceSize) {
  struct Case {
    const char* what;
    RadBlock block;
    double side;               // the side the piece sizes are fractions of
    double f12, f21, listed;   // closed-form F12, F21 and the value as tables list it
  };
  const double sq1 = Analytic_Parallel(1, 1, 1), sq2 = Analytic_Parallel(2, 2, 1), r12 = Analytic_Parallel(1, 2, 1);
  const double perp = Analytic_Perpendicular(1, 1, 1), to_tall = Analytic_Perpendicular(1, 1, 2);
  const Case cases[] = {
      {"opposed unit squares", opposed_unit_squares(), 1.0, sq1, sq1, 0.19982},
      {"opposed squares of side 2",
       {{1, 2, 2}, {0, 0, 0}, {1, 2, 2}, {radsrf(1, 0, 1, 2, 1, 2), radsrf(-1, 1, 1, 2, 1, 2)}, {}},
       2.0, sq2, sq2, 0.41525},
      {"opposed 1 x 2 rectangles",
       {{1, 1, 2}, {0, 0, 0}, {1, 1, 2}, {radsrf(1, 0, 1, 1, 1, 2), radsrf(-1, 1, 1, 1, 1, 2)}, {}},
       1.0, r12, r12, 0.28588},
      {"perpendicular unit squares",  // z = 0 facing +z, x = 0 facing +x, common edge along y
       {{1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {radsrf(3, 0, 1, 1, 1, 1), radsrf(1, 0, 1, 1, 1, 1)}, {}},
       1.0, perp, perp, 0.20004},
      {"unit square to a 1 x 2 rectangle",
       {{1, 1, 2}, {0, 0, 0}, {1, 1, 2}, {radsrf(3, 0, 1, 1, 1, 1), radsrf(1, 0, 1, 1, 1, 2)}, {}},
       1.0, to_tall, to_tall / 2, 0.23285},
  };
  for (const Case& c : cases)
    for (int parts : {1, 3, 7}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces 1/" + std::to_string(parts));
      Build_RadModel({c.block}, c.side / parts);
      const SquareMatrix F = unscaled_view_factors();
      EXPECT_NEAR(F(1, 2), c.f12, 1e-6);
      EXPECT_NEAR(F(2, 1), c.f21, 1e-6);
      EXPECT_NEAR(F(1, 2), c.listed, 1e-5);
    }
  // The square seen from the tall rectangle, as tables list it.
  EXPECT_NEAR(to_tall / 2, 0.11643, 1e-5);
}

// The six walls of a 1 x 2 x 3 box, each one radiation surface facing inwards.
RadBlock box_123(double e = 1.0) {
  return {{2, 2, 3}, {0, 0, 0}, {1, 2, 3},
          {radsrf(1, 0, 1, 2, 1, 3, e), radsrf(-1, 2, 1, 2, 1, 3, e), radsrf(2, 0, 1, 3, 1, 2, e),
           radsrf(-2, 2, 1, 3, 1, 2, e), radsrf(3, 0, 1, 2, 1, 2, e), radsrf(-3, 3, 1, 2, 1, 2, e)},
          {}};
}

TEST(ViewFactors, ClosedBoxRowsSumToOneAndReciprocityHolds) {
  Build_RadModel({box_123()}, 0.5);
  const SquareMatrix F = unscaled_view_factors();
  const double area[] = {0, 6, 6, 3, 3, 2, 2};
  for (int i = 1; i <= 6; ++i) {
    double sum = 0;
    for (int j = 1; j <= 6; ++j) sum += F(i, j);
    EXPECT_NEAR(sum, 1.0, 1e-6) << "row " << i;
    EXPECT_EQ(F(i, i), 0.0);
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(area[i] * F(i, j), area[j] * F(j, i), 1e-12) << i << "," << j;
  }
  // The whole set-up: no warning, completion line, rows of exactly the sums above.
  const Captured run = capture([] { Rad_ViewFactors(); });
  EXPECT_EQ(run.out, "  Calculation ViewFactors completed.\n\n");
  ASSERT_NE(Rad_Results().view_factors, nullptr);
  EXPECT_NEAR(radiation_tables().ViewFactorMatrix(1, 2), Analytic_Parallel(2, 3, 1), 1e-6);
}

TEST(ViewFactors, ResultsDoNotDependOnTheThreadCount) {
  Build_RadModel({box_123()}, 0.25);
  omp_set_num_threads(1);
  const SquareMatrix one = unscaled_view_factors();
  omp_set_num_threads(4);
  const SquareMatrix four = unscaled_view_factors();
  omp_set_num_threads(omp_get_num_procs());
  EXPECT_EQ(one.values, four.values);  // the same bits
}

TEST(ViewFactors, ASurfaceOnTheConnectingSegmentShadesThePairEntirely) {
  // Unit squares at x = 0 and x = 2 (surfaces 1 and 3); a quarter-size surface at x = 1 facing
  // surface 1 (surface 2), on the centres' line or off it.
  auto model = [](int lo, int hi) {
    return RadBlock{{2, 4, 4}, {0, 0, 0}, {2, 1, 1},
                    {radsrf(1, 0, 1, 4, 1, 4), radsrf(-1, 1, lo, hi, lo, hi), radsrf(-1, 2, 1, 4, 1, 4)}, {}};
  };
  Build_RadModel({model(2, 3)}, 1.0);  // one piece per square: its centre line meets the shade
  SquareMatrix F = unscaled_view_factors();
  EXPECT_EQ(F(1, 3), 0.0);  // although the shade covers only a quarter
  EXPECT_GT(F(1, 2), 0.0);  // the shade itself is seen
  EXPECT_EQ(F(2, 3), 0.0);  // and faces away from surface 3
  Build_RadModel({model(1, 1)}, 1.0);  // the shade off the centre line
  F = unscaled_view_factors();
  EXPECT_NEAR(F(1, 3), Analytic_Parallel(1, 1, 2), 1e-6);
}

TEST(ViewFactors, OpposedSquaresWarnOfTheirSmallSumAndAreScaledToOne) {
  Build_RadModel({opposed_unit_squares()}, 1.0);
  const Captured run = capture([] { Rad_ViewFactors(); });
  EXPECT_EQ(run.out.rfind("\nSum of View Factor for Radiation Surface #    1 =      0.1998249 ( < 0.5 )!\n", 0), 0u)
      << run.out;
  EXPECT_NE(run.out.find("Radiation Surface #    2 ="), std::string::npos);
  EXPECT_EQ(run.out.find("Average"), std::string::npos);
  EXPECT_NE(run.out.find("  Calculation ViewFactors completed.\n\n"), std::string::npos);
  EXPECT_DOUBLE_EQ(radiation_tables().ViewFactorMatrix(1, 2), 1.0);
}

TEST(ViewFactors, RowScalingClearsTinyRowsKeepsEmptyOnesAndWarnsOfALowMean) {
  // Surfaces 1..3 and one hole side (4): row 1 sums to 0.0005, row 2 to 0.3, row 3 sees nothing.
  SquareMatrix F;
  F.assign(4, 0.0);
  F(1, 2) = 0.0005;
  F(2, 1) = 0.1, F(2, 3) = 0.2, F(2, 4) = 0.15;
  F(4, 1) = 0.05, F(4, 2) = 0.15;
  const Captured run = capture([&] { Rad_ScaleViewFactorRows(F, 3); });
  EXPECT_EQ(F(1, 2), 0.0);
  EXPECT_NEAR(F(2, 1) + F(2, 3), 1.0, 1e-15);
  EXPECT_NEAR(F(2, 4), 0.5, 1e-15);  // hole columns scale with their row
  EXPECT_NEAR(F(4, 2), 0.75, 1e-15);  // hole rows are scaled but never warned of
  // Mean over the two non-empty rows: (0 + 1) / 2.
  EXPECT_EQ(run.out,
            "\nSum of View Factor for Radiation Surface #    1 =      0.0005000 ( < 0.5 )!\n"
            "\nSum of View Factor for Radiation Surface #    2 =      0.3000000 ( < 0.5 )!\n"
            "Average Sum of View Factor =      0.5000000 ( < 0.9 )!\n\n");
}

TEST(ViewFactors, PieceCountsAreWholeQuotientsOrTheNextWholeNumber) {
  const struct {
    double length, piece;
    int count;
  } cases[] = {{1, 1.0 / 3, 3}, {1, 1.0 / 7, 7}, {2, 2.0 / 3, 3}, {1, 0.3, 4}, {1, 2, 1}, {0, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(Rad_PieceCount(c.length, c.piece), c.count) << c.length << " " << c.piece;
}

TEST(ViewFactors, InnerHolesAddBothSidesAndInnerSurfacesTakeTheInnerPieceSize) {
  // Block 2 x 1 x 1: an inner hole at x = 1, a hole on the boundary (ignored), an inner surface.
  RadBlock b{{2, 1, 1}, {0, 0, 0}, {2, 1, 1},
             {radsrf(1, 0, 1, 1, 1, 1), radsrf(-1, 1, 1, 1, 1, 1), {kFaceHole, 1, 1, 1, 1, 1, 1},
              {kFaceHole, -1, 2, 1, 1, 1, 1}},
             {}};
  Build_RadModel({b}, 1.0);
  task().Patch_Size_Int = 0.25;
  const std::vector<RadPatch> s = Rad_Sources();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].rect.patch, 1.0);   // on the block boundary
  EXPECT_EQ(s[1].rect.patch, 0.25);  // inside
  EXPECT_EQ(s[2].index, 2 + 1);      // the hole's side facing -x first
  EXPECT_EQ(s[2].rect.sign, -1);
  EXPECT_EQ(s[3].index, 2 + 2);
  EXPECT_EQ(s[3].rect.sign, 1);
  EXPECT_EQ(radiation_tables().nRadH, 2 + 4);
  // Surface 1 (x = 0, facing +x) sees the hole's side facing -x; surface 2 faces away from it.
  const SquareMatrix F = unscaled_view_factors();
  EXPECT_NEAR(F(1, 3), Analytic_Parallel(1, 1, 1), 1e-6);
  EXPECT_NEAR(F(3, 1), Analytic_Parallel(1, 1, 1), 1e-6);
  EXPECT_EQ(F(1, 4), 0.0);
}

TEST(ViewFactors, AStopRequestEndsTheComputationWithoutAMatrix) {
  Build_RadModel({box_123()}, 0.5);
  const Captured run = capture([] { Rad_ViewFactors([] { return true; }); });
  EXPECT_FALSE(run.stopped);
  EXPECT_EQ(run_state().ViewFactorStopped, 1);
  EXPECT_EQ(run.out.find("completed"), std::string::npos);
  for (double v : radiation_tables().RadMatrix.values) EXPECT_EQ(v, 0.0);
}

TEST(ViewFactors, ARestartThatReusesTheMatrixComputesNothing) {
  Build_RadModel({box_123(0.7)}, 0.5);
  task().NewViewFactors = false;
  radiation_tables().RadMatrix(1, 2) = 1e-9;  // as the restart left it
  Set_FaceT(radsrf(1, 0, 1, 2, 1, 3), 350.0);
  const Captured run = capture([] { Rad_ViewFactors(); });
  EXPECT_EQ(run.out, "  Calculation Rad Matrix completed.\n\n");
  const RadiationTables& r = radiation_tables();
  EXPECT_EQ(r.RadMatrix(1, 2), 1e-9);
  EXPECT_EQ(r.RadMatrix(2, 1), 0.0);
  EXPECT_DOUBLE_EQ(r.RadArea[1], 6.0);
  EXPECT_DOUBLE_EQ(r.RadArea[6], 2.0);
  EXPECT_DOUBLE_EQ(r.RadT4[1], std::pow(350.0, 4));
  EXPECT_DOUBLE_EQ(r.RadT4[2], std::pow(300.0, 4));
  EXPECT_DOUBLE_EQ(radiation_state().emissivity[0], 0.7);
  EXPECT_EQ(Rad_Results().view_factors, nullptr);  // nothing for the result writer
}

TEST(ViewFactors, ARadiationSurfaceInAPassiveBlockIsRefusedByName) {
  RadBlock active = opposed_unit_squares();
  RadBlock passive{{1, 1, 1}, {0, 0, 2}, {1, 1, 3}, {radsrf(1, 0, 1, 1, 1, 1)}, {}, true};
  passive.faces[0].name = "Lid underside";
  Build_RadModel({active, passive}, 1.0);
  const Captured run = capture([] { Rad_ViewFactors(); });
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.out.find("Radiation surface Lid underside lies in passive grid block   2"), std::string::npos) << run.out;
}

}  // namespace
