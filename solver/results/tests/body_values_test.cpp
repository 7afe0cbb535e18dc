// A solid's component values come from its own cells and faces. Where air touches it the heat
// step keeps the face temperature in the air cell's wall entry and leaves the body's own entry
// at the reference level: the file must carry the air side's value there, never that level.
#include <gtest/gtest.h>

#include <map>

#include "elements/solids.hpp"
#include "marking/wall_table.hpp"
#include "media/moist_air.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "results/result_frame.hpp"
#include "results/result_names.hpp"
#include "results/tests/plot_walker.hpp"
#include "results/tests/result_model.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

constexpr double kBody = 340.0, kLowAir = 330.0, kHighAir = 332.0, kBoundary = 338.0;

// One block of 4 x 2 x 2 unit cells, air in cells 1 and 4 along x, a conducting solid in 2..3
// whose other four sides lie on the block's boundary.
void one_solid_model() {
  testing::start_run();
  testing::plot_flags({1, 5});
  testing::TestModel()
      .box({4, 2, 2}, {0, 0, 0}, {4, 2, 2})
      .count(&GridBlock::N_SOLID, 1, 1)
      .count(&GridBlock::N_VOLEL, 1, 2)
      .store(2)
      .build();
  testing::block_entries();
  testing::add_volume(1, 2, kVolSolid, 1, {2, 3, 1, 2, 1, 2}, "block", "5");
  solids().type_SOLID(1, 1) = 2;
  moist_air().Lam_ref = 0.026;
  task().set_sol_state(as_solution_state(1));
  Init_ObjFncNames();
  testing::walls(testing::kTref);  // every entry no step wrote: the reference level
  testing::temperature(300.0);
  auto th = Field(DoubleArray::th, 1);
  for (int i = 2; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 2; ++k) th(i, j, k) = static_cast<PoolReal>(kBody);
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) {
      Set_Tw(1, j, k, kFacePlusX, kLowAir);   // the air's entries toward the body
      Set_Tw(4, j, k, kFaceMinusX, kHighAir);
    }
  // The boundary faces' values are the body's own entries (the step writes those).
  for (int i = 2; i <= 3; ++i)
    for (int u = 1; u <= 2; ++u) {
      Set_Tw(i, 1, u, kFaceMinusY, kBoundary), Set_Tw(i, 2, u, kFacePlusY, kBoundary);
      Set_Tw(i, u, 1, kFaceMinusZ, kBoundary), Set_Tw(i, u, 2, kFacePlusZ, kBoundary);
    }
}

TEST(SolidValues, ComeFromTheBodysOwnCellsAndFacesNotTheReferenceLevel) {
  numkit::testing::TempFolder dir("results");
  one_solid_model();
  testing::result_file(dir.file("case.plt").string());
  const auto run = testing::capture([] { Prepare_Graphics_Bin(); });
  ASSERT_FALSE(run.stopped) << run.out;
  const walker::PlotFile f = walker::Walk_File(dir.file("case.plt").string());
  ASSERT_EQ(f.components.size(), 1u);
  std::map<std::int32_t, float> v;
  for (const auto& [code, value] : f.frames.at(0).pairs.at(0)) v[code] = value;
  // Faces of unit area: 4 toward each air cell, 16 on the boundary.
  const double mean = (4 * kLowAir + 4 * kHighAir + 16 * kBoundary) / 24;
  EXPECT_FLOAT_EQ(v[1], static_cast<float>(kLowAir)) << "minimum";
  EXPECT_FLOAT_EQ(v[2], static_cast<float>(kBody)) << "maximum";
  EXPECT_FLOAT_EQ(v[3], static_cast<float>(kBody)) << "mean of the cells";
  EXPECT_FLOAT_EQ(v[15], static_cast<float>(kLowAir)) << "surface minimum";
  EXPECT_FLOAT_EQ(v[16], static_cast<float>(kBoundary)) << "surface maximum";
  EXPECT_NEAR(v[17], mean, 1e-4) << "surface mean";
}

// A two-resistor package: its case face is the side opposite the board's (the resistor face).
// With no heat through it the junction reads the case face, and both come from the air beside
// that face, never the body's own entry at the reference level.
TEST(SolidValues, AJunctionsCaseFaceIsTheAirSidesValue) {
  struct Case {
    std::int32_t resistor_side;  // +1: the board on +x, the case on -x
    double case_face;
  };
  for (const Case& c : {Case{1, kLowAir}, Case{-1, kHighAir}}) {
    numkit::testing::TempFolder dir("results");
    one_solid_model();
    solids().resType_SOLID(1, 1) = 3;
    solids().resPos_SOLID(1, 1) = c.resistor_side;
    solids().resArea_SOLID(1, 1) = 4.0;
    solids().Rb_SOLID(1, 1) = solids().Rc_SOLID(1, 1) = 2.0;
    testing::result_file(dir.file("case.plt").string());
    const auto run = testing::capture([] { Prepare_Graphics_Bin(); });
    ASSERT_FALSE(run.stopped) << run.out;
    const walker::PlotFile f = walker::Walk_File(dir.file("case.plt").string());
    ASSERT_EQ(f.components.size(), 1u);
    std::map<std::int32_t, float> v;
    for (const auto& [code, value] : f.frames.at(0).pairs.at(0)) v[code] = value;
    ASSERT_TRUE(v.count(31) && v.count(32)) << c.resistor_side;
    EXPECT_FLOAT_EQ(v[31], static_cast<float>(c.case_face)) << "case face maximum, side " << c.resistor_side;
    EXPECT_FLOAT_EQ(v[32], static_cast<float>(c.case_face)) << "junction, side " << c.resistor_side;
  }
}

}  // namespace
}  // namespace solver
