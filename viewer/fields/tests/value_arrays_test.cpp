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

TEST(ValueArrays, GridCopyCombineAndSearch) {
  ValueGrid x;
  double* d = x.Init(2, 3);  // rows (0: 1 4 2) and (1: 4 0 3)
  const double values[6] = {1, 4, 2, 4, 0, 3};
  std::copy(values, values + 6, d);
  const ValueGrid::Extreme top = x.ArgMax();
  EXPECT_EQ(top.value, 4);
  EXPECT_EQ(top.row, 0);  // the first of two equal maxima
  EXPECT_EQ(top.column, 1);
  const ValueGrid::Extreme low = x.ArgMin();
  EXPECT_EQ(low.value, 0);
  EXPECT_EQ(low.row, 1);
  EXPECT_EQ(low.column, 1);
  x.At(0, 0) = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(x.ArgMin().row, 0);  // a first NaN is never replaced
  EXPECT_TRUE(std::isnan(x.ArgMin().value));
  x.At(0, 0) = 1;

  // A view of x with swapped strides is its transpose: 3 rows of 2 columns.
  ValueGrid t = x;
  std::swap(t.rows, t.columns);
  std::swap(t.row_stride, t.column_stride);
  ValueGrid copy;
  copy.Init(3, 2);
  copy.CopyFrom(t);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_EQ(copy.At(c, r), x.At(r, c)) << r << c;

  ValueGrid y, blend;
  std::fill_n(y.Init(2, 3), 6, 10.0);
  blend.Init(2, 3);
  blend.Combine(1, x, 0, y);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(blend.data[i], x.data[i]);
  blend.Combine(0.25, x, 0.75, y);
  EXPECT_EQ(blend.At(2, 1), 0.25 * 3 + 7.5);

  EXPECT_EQ(ValueGrid{}.ArgMax().value, 0);  // empty: nothing read
}

TEST(ValueArrays, MaskGridsAndSampleNodesReleaseTheirShares) {
  auto mask = CreateMaskGrid(2, 3);
  ASSERT_EQ(mask->buffer->size(), 6u);
  EXPECT_EQ(mask->row_stride, 3);
  mask->At(2, 1) = 1;
  EXPECT_EQ((*mask->buffer)[5], 1);
  EXPECT_EQ(CreateMaskGrid(-1, 4)->buffer->size(), 0u);

  auto shared = std::make_unique<ValueGrid>();
  shared->Init(1, 2)[1] = 7;
  auto other = std::make_unique<ValueGrid>(*shared);
  DeleteGrid(shared);
  EXPECT_EQ(shared, nullptr);
  EXPECT_EQ(other->At(1, 0), 7);  // the buffer lives on for the other view
  EXPECT_EQ(other->buffer.use_count(), 1);

  SampleNode node;
  node.children.push_back(std::make_unique<SampleNode>());
  node.grids.push_back(*other);
  node.mask = CreateMaskGrid(1, 1);
  DeleteSampleNode(node);
  EXPECT_TRUE(node.children.empty());
  EXPECT_EQ(node.mask, nullptr);
  EXPECT_EQ(node.grids[0].data, nullptr);
  EXPECT_EQ(other->buffer.use_count(), 1);
}

}  // namespace
}  // namespace viewer
