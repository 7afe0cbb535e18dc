#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fields/value_arrays.hpp"

namespace viewer {
namespace {

TEST(ValueArrays, FirstExtremeWinsAndNaNNeverReplacesIt) {
  ValueGrid g;
  double* d = g.Init(2, 3);  // 2 rows of 3 columns, shared with the block below
  const double values[6] = {1, 5, 2, 5, -1, -1};
  std::copy(values, values + 6, d);
  ValueBlock b;
  b.data = d;
  b.count = {3, 2, 1};
  b.stride = {1, 3, 6};
  b.buffer = g.buffer;
  EXPECT_EQ(b.ArgMax().value, 5);
  EXPECT_EQ(b.ArgMax().at, (std::array<int, 3>{0, 0, 1}));
  EXPECT_EQ(b.ArgMin().at, (std::array<int, 3>{0, 1, 1}));
  b.At(2, 0, 0) = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(b.ArgMax().value, 5);
  b.At(0, 0, 0) = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(b.ArgMax().value));  // a first NaN stays
  // Releasing one view leaves the other's data.
  g.Release();
  EXPECT_EQ(b.At(1, 0, 0), 5);
  EXPECT_EQ(b.buffer.use_count(), 1);
}

}  // namespace
}  // namespace viewer
