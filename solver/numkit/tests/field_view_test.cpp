#include "numkit/field_view.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "numkit/field3.hpp"

namespace solver {
namespace {

TEST(FieldView, RowsPlanesAndElementsAgree) {
  const int ni = 3, nj = 2, nk = 4;
  std::vector<int> values(static_cast<std::size_t>((ni + 2) * (nj + 2) * (nk + 2)));
  std::iota(values.begin(), values.end(), 0);
  const FieldView<int> v(values.data(), ni, nj, nk);
  EXPECT_EQ(v.size(), static_cast<std::int64_t>(values.size()));
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i) {
        const int expected = i + (ni + 2) * (j + (nj + 2) * k);  // i fastest, then j, then k
        ASSERT_EQ(v(i, j, k), expected);
        ASSERT_EQ(v.row(j, k)[i], expected);
        ASSERT_EQ(v.plane(k)[i + v.row_stride() * j], expected);
        ASSERT_EQ(v.index(i, j, k), expected);
      }
  EXPECT_EQ(v.plane_stride(), (ni + 2) * (nj + 2));
}

TEST(FieldView, WritesThroughAndConvertsToReadOnly) {
  linear::Grid3<double> g(2, 2, 2, 1.0);
  FieldView<double> w = g.view();
  w(1, 2, 1) = 5.0;
  w.row(0, 3)[3] = 7.0;
  const FieldView<const double> r = w;  // implicit, as a pointer converts to const
  EXPECT_EQ(r(1, 2, 1), 5.0);
  EXPECT_EQ(g(3, 0, 3), 7.0);
  EXPECT_EQ(r.data(), w.data());
  EXPECT_TRUE(r.same_shape(2, 2, 2));
  EXPECT_FALSE(FieldView<double>().valid());
}

#ifndef NDEBUG
TEST(FieldViewDeathTest, IndexBeyondTheGhostLayerStopsInDebugBuilds) {
  linear::Grid3<float> g(2, 3, 4);
  const FieldView<float> v = g.view();
  EXPECT_DEATH((void)v(4, 0, 0), "");
  EXPECT_DEATH((void)v(0, -1, 0), "");
  EXPECT_DEATH((void)v.row(0, 6), "");
  EXPECT_DEATH((void)v.plane(-1), "");
}
#endif

}  // namespace
}  // namespace solver
