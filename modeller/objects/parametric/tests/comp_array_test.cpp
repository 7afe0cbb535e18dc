// The components array: its copies for the defaults, the parameter rules, the stretch that
// widens the pitch, planar copies taking the array's thickness, and an old file's kind mark.
#include <gtest/gtest.h>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/tests/kind_test_support.hpp"

namespace modeller {
namespace {

Ref<CCompArrayObj> Array() {
  Ref<CCompArrayObj> array(new CCompArrayObj);
  array->ResetLayout(nullptr);
  return array;
}

double At(const CNodeObj* node, int axis) { return node->GetTransform().Trans[static_cast<std::size_t>(axis)]; }

TEST(CompArray, DefaultsAreTwoByTwoBlocksAtTheirPitch) {
  Ref<CCompArrayObj> empty(new CCompArrayObj);
  empty->Rebuild();
  EXPECT_EQ(empty->GetChildCount(), 0);  // no set and no counts until the defaults

  Ref<CCompArrayObj> array = Array();
  struct Copy {
    const char* name;
    double x, y;
  };
  const Copy copies[] = {{"z1-y1-x1", 0, 0}, {"z1-y1-x2", 0.015, 0}, {"z1-y2-x1", 0, 0.015}, {"z1-y2-x2", 0.015, 0.015}};
  ASSERT_EQ(array->GetGeneratedCount(), 4);
  for (int i = 0; i < 4; ++i) {
    CNodeObj* child = array->GetChildAt(i);
    EXPECT_EQ(child->GetName(), copies[i].name);
    EXPECT_DOUBLE_EQ(At(child, 0), copies[i].x);
    EXPECT_DOUBLE_EQ(At(child, 1), copies[i].y);
    double size[3];
    child->GetSize(size);
    EXPECT_DOUBLE_EQ(size[2], 0.004);
    // Each copy owns its set: a power given to one is not every copy's.
    EXPECT_NE(child->AsCompObj()->GetProps(), array->Layout()->elementProps.get());
  }
  double size[3];
  array->GetSize(size);
  EXPECT_NEAR(size[0], 0.025, 1e-15);
  EXPECT_EQ(array->GetTypeStringId(), 667);
}

TEST(CompArray, ParametersAcceptAndRefuseAsTheirRulesSay) {
  struct Case {
    std::int32_t id;
    double value;
    bool accepted;
    double after;
  };
  // In turn on one array: each row starts from what the rows before left.
  const Case cases[] = {
      {53, 3.7, true, 3},       {53, 0, false, 3},         {53, -1, false, 3},
      {56, 0.012, true, 0.012}, {56, 0.02, false, 0.012},   // wider than the pitch
      {59, 0.008, false, 0.015}, {59, 0.02, true, 0.02},    // a pitch below the size
      {55, 100, true, 100},     {54, 4e5, false, 2},        // a million copies at most: 3 x 4e5 are refused
  };
  Ref<CCompArrayObj> array = Array();
  for (const Case& c : cases) {
    EXPECT_EQ(array->SetParam(c.id, c.value) != 0, c.accepted) << c.id << " = " << c.value;
    double now = 0;
    ASSERT_TRUE(array->GetParam(c.id, now));
    EXPECT_DOUBLE_EQ(now, c.after) << c.id;
    if (c.id == 55) {
      ASSERT_TRUE(array->SetParam(55, 1));  // back to one layer
    }
  }
  EXPECT_EQ(array->GetGeneratedCount(), 3 * 2);
}

TEST(CompArray, StretchingARowWidensThePitchAndMovesTheCopies) {
  Ref<CCompArrayObj> array = Array();
  ASSERT_TRUE(array->SetParam(53, 3));
  ASSERT_TRUE(array->SetParam(54, 1));
  const double size[3] = {0.05, 0.0, 0.0};
  array->SetSize(size);
  EXPECT_NEAR(At(array->GetChildAt(1), 0), 0.02, 1e-15);
  EXPECT_NEAR(At(array->GetChildAt(2), 0), 0.04, 1e-15);
  EXPECT_NEAR(array->Layout()->pitch[0], 0.02, 1e-15);
  // A size below the copies' extent changes nothing.
  const double small[3] = {0.02, 0.0, 0.0};
  array->SetSize(small);
  EXPECT_NEAR(array->Layout()->pitch[0], 0.02, 1e-15);
  // A file's counts need not match its copies: none across is no stretch (it divided by zero).
  array->Layout()->countX = 0;
  array->SetSize(size);
  EXPECT_NEAR(array->Layout()->pitch[0], 0.02, 1e-15);
}

TEST(CompArray, PlanarCopiesTakeTheArraysThicknessAndTheArchiveKeepsThem) {
  Ref<CCompArrayObj> array = Array();
  array->Layout()->elementProps.reset(CreateModelProps(kPropsPLT));
  array->Layout()->elementGeomKind = kGeomRect;
  array->Layout()->elementSize[2] = 0.0016;
  array->ReleaseChildren();
  array->Rebuild();
  EXPECT_DOUBLE_EQ(static_cast<CProps_PLT*>(array->Layout()->elementProps.get())->thickness, 0.0016);
  EXPECT_DOUBLE_EQ(static_cast<CProps_PLT*>(array->GetChildAt(3)->AsCompObj()->GetProps())->thickness, 0.0016);

  ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(*array));
  // Counts whose product passes a million fail the read before anything is built.
  array->Layout()->countX = 1001;
  array->Layout()->countY = 1000;
  EXPECT_THROW(modeller::testing::Load<CCompArrayObj>(modeller::testing::Store(array.get())), common::ArchiveError);
  // Counts whose product passes any integer fail the same way (it overflowed before).
  array->Layout()->countX = array->Layout()->countY = array->Layout()->countZ = 2000000000;
  EXPECT_THROW(modeller::testing::Load<CCompArrayObj>(modeller::testing::Store(array.get())), common::ArchiveError);
}

}  // namespace
}  // namespace modeller
