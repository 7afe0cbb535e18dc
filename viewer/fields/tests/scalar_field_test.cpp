#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fields/scalar_field.hpp"

namespace viewer {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::unique_ptr<CGrid> UnitCube() {
  auto g = std::make_unique<CGrid>();
  g->SetAxis(0, {0, 1});
  g->SetAxis(1, {0, 1});
  g->SetAxis(2, {0, 2});
  return g;
}

TEST(ScalarField, RangeAndPointValuesUseValidNodesOnly) {
  auto grid = UnitCube();
  CSVarDescriptor t;
  t.SetName("T", 14);
  CScalarFieldContainer fields(grid.get());
  CScalarField* f = fields.AddField(&t);
  CScalarFieldBlock* b = f->AddBlock(*grid);
  ASSERT_TRUE(b);
  EXPECT_FALSE(f->AddBlock(*grid));
  // Value = 10 * x + 100 * z, one corner (1, 1, 1) without a value.
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) b->values[b->Index(i, j, k)] = static_cast<float>(10 * i + 100 * 2 * k);
  b->values[b->Index(1, 1, 1)] = kNaN;
  fields.Finish();
  ASSERT_EQ(b->mask.size(), 8u);
  EXPECT_EQ(b->mask[7], 0);
  EXPECT_EQ(f->min(), 0.0);
  EXPECT_EQ(f->max(), 210.0);
  EXPECT_EQ(f->max_at(), (Point3{1, 0, 2}));
  EXPECT_TRUE(std::isnan(b->values[7]));  // the value stays as the solver meant it
  double v = 0;
  // On the face z = 0 every corner that weighs is valid: plain interpolation.
  ASSERT_TRUE(f->ValueAt(*grid, {0.5, 0.5, 0}, v));
  EXPECT_DOUBLE_EQ(v, 5.0);
  // At the missing corner the other corners share its weight: the weights left are 0 and the
  // point has no value; near it the valid corners are re-weighted.
  EXPECT_FALSE(f->ValueAt(*grid, {1, 1, 2}, v));
  ASSERT_TRUE(f->ValueAt(*grid, {1, 0.5, 2}, v));
  EXPECT_DOUBLE_EQ(v, 210.0);
  EXPECT_FALSE(f->ValueAt(*grid, {1.5, 0.5, 1}, v));
}

TEST(ScalarField, FieldWithoutNaNHasNoMaskAndMagnitudeIsBuilt) {
  auto grid = UnitCube();
  std::array<CSVarDescriptor, 4> s;
  CVVarDescriptor vel;
  vel.SetName("V", 14);
  EXPECT_EQ(vel.magnitude_caption(), "Velocity Magnitude");
  CScalarFieldContainer fields(grid.get());
  for (int a = 0; a < 3; ++a) {
    vel.components[static_cast<std::size_t>(a)] = &s[static_cast<std::size_t>(a)];
    auto* b = fields.AddField(&s[static_cast<std::size_t>(a)])->AddBlock(*grid);
    for (auto& x : b->values) x = static_cast<float>(a == 0 ? 3 : a == 1 ? 4 : 0);
  }
  CScalarField* m = fields.BuildMagnitudeField(vel, &s[3]);
  ASSERT_TRUE(m);
  fields.Finish();
  EXPECT_TRUE(m->blocks()[0]->mask.empty());
  EXPECT_EQ(m->min(), 5.0);
  EXPECT_EQ(m->max(), 5.0);
  EXPECT_EQ(fields.FindField(&s[3]), m);
}


// The range of a long field against a plain scan in node order (the first extreme wins, NaN is
// no value, infinities are values), with the extremes at and across the ends of the stretches
// the scan works in, ties between stretches, and stretches without any value.
TEST(ScalarField, RangeOfALongFieldIsThatOfAPlainScanInNodeOrder) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  auto grid = std::make_unique<CGrid>();
  std::vector<double> xs(101);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
  grid->SetAxis(0, xs);
  grid->SetAxis(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  grid->SetAxis(2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // 101 * 10 * 11 = 11110 nodes
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, float>> set;  // over a background of 1
    bool leading_nan;                                // the first 5000 nodes without value
  };
  const Case cases[] = {
      {"plain", {{7, -3}, {9000, 8}}, false},
      {"extremes at stretch ends", {{2047, -5}, {2048, 9}, {4095, 9}, {4096, -5}}, false},
      {"ties across stretches", {{100, -2}, {3000, -2}, {6000, 4}, {11109, 4}}, false},
      {"signed zeros", {{10, -0.0f}, {20, 0.0f}}, false},
      {"leading stretches without value", {{6000, -1}, {7000, 5}}, true},
      {"infinite values", {{3, kInf}, {4, -kInf}, {5000, kInf}}, false},
      {"last partial stretch", {{11100, -7}, {11109, 7}}, false},
  };
  for (const Case& c : cases) {
    CSVarDescriptor t;
    t.SetName("T", 14);
    CScalarFieldContainer fields(grid.get());
    CScalarField* f = fields.AddField(&t);
    CScalarFieldBlock* b = f->AddBlock(*grid);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->values.size(), 11110u);
    for (float& v : b->values) v = 1;
    if (c.leading_nan)
      for (std::size_t q = 0; q < 5000; ++q) b->values[q] = kNaN;
    for (const auto& [at, value] : c.set) b->values[at] = value;
    std::size_t lo = b->values.size(), hi = lo;
    for (std::size_t q = 0; q < b->values.size(); ++q) {
      const float x = b->values[q];
      if (std::isnan(x)) continue;
      if (lo == b->values.size() || x < b->values[lo]) lo = q;
      if (hi == b->values.size() || x > b->values[hi]) hi = q;
    }
    fields.Finish();
    const auto point = [](std::size_t q) {
      return Point3{static_cast<double>(q % 101), static_cast<double>(q / 101 % 10), static_cast<double>(q / 1010)};
    };
    EXPECT_EQ(f->min(), b->values[lo]) << c.name;
    EXPECT_EQ(f->max(), b->values[hi]) << c.name;
    EXPECT_EQ(std::signbit(f->min()), std::signbit(b->values[lo])) << c.name;
    EXPECT_EQ(f->min_at(), point(lo)) << c.name;
    EXPECT_EQ(f->max_at(), point(hi)) << c.name;
    EXPECT_EQ(b->mask.empty(), !c.leading_nan) << c.name;
  }
}

}  // namespace
}  // namespace viewer
