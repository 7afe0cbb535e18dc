// Plate blending of cell conductivities and the temperature scale of a block.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <limits>

#include "properties/conductivity.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

struct BlendCase {
  const char* name;
  double w, t1, t2, t;  // cell width, the plate's two in-plane conductivities, thickness share
  double a, b;          // expected blended conductivities from 200 and 100
};

class Blend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Blend, PlateLayerReplacesItsShareOfTheCell) {
  const BlendCase& c = GetParam();
  double a = 200.0, b = 100.0;
  Blend_Conductivity(c.w, a, b, PlateLayer{c.t2, c.t1, c.t});
  EXPECT_DOUBLE_EQ(a, c.a);
  EXPECT_DOUBLE_EQ(b, c.b);
}

INSTANTIATE_TEST_SUITE_P(
    Plates, Blend,
    ::testing::Values(
        // A fifth of the cell at 400 and 50: 0.2 x 400 + 0.8 x 200, 0.2 x 50 + 0.8 x 100.
        BlendCase{"FifthOfTheCell", 0.01, 400.0, 50.0, 0.002, 240.0, 90.0},
        // A plate thicker than the cell: only the plate's share, t/w of its conductivity.
        BlendCase{"ThickerThanTheCell", 0.01, 400.0, 50.0, 0.02, 800.0, 100.0},
        // A conductivity below 2e-6 counts as absent: that direction keeps the cell's value.
        BlendCase{"AbsentFirstConductivity", 0.01, 1e-6, 50.0, 0.002, 200.0, 90.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TempScale, SpanOfTheInteriorWithItsFloorAndTheUniformValue) {
  testing::TestModel().box({3, 3, 3}).build();
  const PoolView th = Field(DoubleArray::th, 1);
  struct Case {
    double lo, hi, expected;
  };
  for (const Case& c : {Case{-2.0, 5.0, 7.0}, Case{1.0, 1.0, 6.0}, Case{0.0, 5e-5, 6.0}, Case{0.0, 5e-4, 0.001}}) {
    std::fill_n(th.data(), th.size(), static_cast<PoolReal>(100.0));  // the ghost layer does not count
    for (int k = 1; k <= 3; ++k)
      for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) th(i, j, k) = static_cast<PoolReal>(c.lo);
    th(2, 2, 2) = static_cast<PoolReal>(c.hi);
    Calc_TempScale(th);
    EXPECT_NEAR(TempScaleBlk(), c.expected, 1e-12) << c.lo << " .. " << c.hi;
  }
}

// A block that takes teams: its planes' extremes on four threads give the span one walk over the
// cells gives, the extremes in planes apart, a NaN in a third passed over as the walk passes it.
TEST(TempScale, PlanesOnATeamGiveTheSpanOfOneWalk) {
  testing::TestModel().box({30, 30, 20}).build();
  const PoolView th = Field(DoubleArray::th, 1);
  std::fill_n(th.data(), th.size(), static_cast<PoolReal>(100.0));
  for (int k = 1; k <= 20; ++k)
    for (int j = 1; j <= 30; ++j)
      for (int i = 1; i <= 30; ++i) th(i, j, k) = static_cast<PoolReal>(10.0);
  th(3, 4, 2) = static_cast<PoolReal>(-2.0);
  th(7, 8, 19) = static_cast<PoolReal>(15.0);
  th(5, 5, 11) = std::numeric_limits<PoolReal>::quiet_NaN();
  const int saved = omp_get_max_threads();
  for (int threads : {1, 4}) {
    omp_set_num_threads(threads);
    Calc_TempScale(th);
    EXPECT_EQ(TempScaleBlk(), 17.0) << threads << " threads";
  }
  omp_set_num_threads(saved);
}

}  // namespace
}  // namespace solver
