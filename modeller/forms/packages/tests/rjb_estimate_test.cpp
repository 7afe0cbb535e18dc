#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "modeller/forms/packages/rjb_estimate.hpp"

namespace modeller {
namespace rjb_estimate_test {

TEST(RjbEstimate, ParallelBarsGiveLengthOverCountConductivityAndSection) {
  EXPECT_DOUBLE_EQ(*EstimateRjb(RjbInputs{}), 0.78125);  // 256 leads, 1 mm cubes, 5 W/(m K)
  // Twice the length, half the count: four times the resistance; the count's whole part counts.
  EXPECT_DOUBLE_EQ(*EstimateRjb({128.9, 0.001, 0.002, 0.001, 5.0}), 4 * 0.78125);
  EXPECT_DOUBLE_EQ(*EstimateRjb({2.9, 0.0005, 0.003, 0.0002, 400.0}), 0.003 / (2 * 400.0 * 0.0002 * 0.0005));
}

TEST(RjbEstimate, IncompleteInputGivesNoResult) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const RjbInputs cases[] = {
      {0.5, 0.001, 0.001, 0.001, 5}, {0, 0.001, 0.001, 0.001, 5},  {256, 0, 0.001, 0.001, 5},
      {256, 0.001, -1, 0.001, 5},    {256, 0.001, 0.001, 0, 5},    {256, 0.001, 0.001, 0.001, 0},
      {nan, 0.001, 0.001, 0.001, 5}, {256, 0.001, INFINITY, 0.001, 5}, {256, 1e-300, 1e300, 1e-300, 1e-300},
  };
  for (const RjbInputs& in : cases) EXPECT_FALSE(EstimateRjb(in)) << in.count << " " << in.length;
}

}  // namespace rjb_estimate_test
}  // namespace modeller
