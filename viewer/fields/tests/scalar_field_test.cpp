#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace viewer
