#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "modeller/commands/package_mode_bar.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/mates.hpp"

namespace modeller {
namespace {

struct PackageModeBarTest : ::testing::Test {
  PackageModeBarTest() {
    f.doc.InitNewDocument();
    interior = f.doc.GetRoot()->GetInterior();
    common::CUnitsCategory& length = f.app.Units().Category(9);
    for (std::size_t i = 0; i < length.units.size(); ++i)
      if (length.units[i].name == "m") length.current = static_cast<std::int32_t>(i);
  }
  CCompObj* Add(CGroupObj& parent, std::int32_t props, std::int32_t geom, const char* name) {
    CCompObj* comp = CreateCompObj(props, geom);
    comp->SetName(name);
    parent.AddChild(comp);
    comp->Release();  // made with its maker's reference
    return comp;
  }
  PackageModeBarView Show(CNodeObj* node) {
    EXPECT_TRUE(f.doc.SetCurrentObject(node, true, true, true));
    return fields.Refresh();
  }
  doc_testing::DocFixture f;
  CGroupObj* interior = nullptr;
  PackageModeBarFields fields{[this] { return &f.doc; }, f.app.Units()};
};

using Turns = std::array<std::array<bool, 3>, 3>;
constexpr std::array<bool, 3> kAll{true, true, true}, kHalfOnly{false, true, false}, kNone{false, false, false};

TEST_F(PackageModeBarTest, WhatTheBarShowsFollowsTheObjectsKindPlaceAndLocks) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("Plain");
  interior->AddChild(group.get());
  const PackageModeBarView plain = Show(group.get());
  EXPECT_EQ(plain.page.kind, kNoSizePage);  // groups are made with their size fixed
  EXPECT_TRUE(plain.apply_enabled);
  EXPECT_EQ(plain.side, -1);
  EXPECT_EQ(plain.side_state, 2);
  EXPECT_EQ(plain.turns, (Turns{kAll, kAll, kAll}));

  // On the X max side: "X max", the half turns and the quarter turns about X only, the X row
  // fixed.
  CCompObj* patch = Add(*f.doc.GetRoot()->GetEnclosure()->GetSideOf(0, 1), kPropsEWP, kGeomRect, "Patch");
  const PackageModeBarView side = Show(patch);
  EXPECT_EQ(side.side, 1);
  EXPECT_EQ(side.side_state, 0);
  EXPECT_EQ(side.turns, (Turns{kAll, kHalfOnly, kHalfOnly}));
  EXPECT_EQ(side.position_state, (std::array<int, 3>{1, 0, 0}));

  // Position fixed: every row and the side shown but disabled, no turns; Apply stays for the name.
  patch->SetFlags(0x40, 0);
  const PackageModeBarView fixed = Show(patch);
  EXPECT_EQ(fixed.position_state, (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(fixed.side_state, 1);
  EXPECT_EQ(fixed.turns, (Turns{kNone, kNone, kNone}));
  EXPECT_TRUE(fixed.apply_enabled);

  // A point: no page and no turns.
  const PackageModeBarView point = Show(Add(*interior, kPropsHS3, kGeomPoint, "Dot"));
  EXPECT_EQ(point.page.kind, kNoSizePage);
  EXPECT_EQ(point.turns, (Turns{kNone, kNone, kNone}));

  // Without a current object everything is empty and off.
  ASSERT_TRUE(f.doc.SetCurrentObject(nullptr, true, false, true));
  const PackageModeBarView none = fields.Refresh();
  EXPECT_FALSE(none.has_object);
  EXPECT_FALSE(none.apply_enabled);
  EXPECT_EQ(none.position_state, (std::array<int, 3>{2, 2, 2}));
}

TEST_F(PackageModeBarTest, SizeLabelsNameTheContainerAxisTheObjectsAxisLiesOn) {
  CCompObj* box = Add(*interior, kPropsSBL, kGeomBox, "Box");
  CTransform turned = box->GetTransform();
  // A quarter turn about y: the box's x axis lies along the container's -Z, its z along +X.
  turned.RotateQuarterTurns(1, 1);
  box->SetTransform(turned);
  const PackageModeBarView view = Show(box);
  EXPECT_EQ(view.page.kind, kBoxPage);
  EXPECT_EQ(view.page.labels, (std::array<std::string, 3>{"dx, -Z =", "dy, +Y =", "dz, +X ="}));
}

TEST_F(PackageModeBarTest, ABaffleShowsItsLengthInItsPlaneAndKeepsItsSlantWhenResized) {
  CCompObj* baffle = Add(*interior, kPropsPLT, kGeomBaffle, "Baffle");
  const double size[3] = {0.1, 0.03, 0.04};
  baffle->SetSize(size);
  const PackageModeBarView view = Show(baffle);
  ASSERT_TRUE(view.page.kind == kRectPage || view.page.kind == kRectThickPage);
  EXPECT_EQ(view.page.values[0], "0.1");
  EXPECT_EQ(view.page.values[1], "0.05");
  PackageModeBarInput input{view.name, view.nameplate, view.position, {"0.1", "0.1", "0"}, view.page.thickness};
  EXPECT_EQ(fields.Apply(input), std::nullopt);
  double now[3] = {0, 0, 0};
  baffle->GetSize(now);
  EXPECT_NEAR(now[0], 0.1, 1e-12);
  EXPECT_NEAR(now[1], 0.06, 1e-12);
  EXPECT_NEAR(now[2], 0.08, 1e-12);
  const std::array<double, 3> sent = BaffleSizes({0.1, 0.1, 0}, 0.03, 0.04);
  EXPECT_NEAR(sent[1], 0.06, 1e-15);
  EXPECT_NEAR(sent[2], 0.08, 1e-15);
}

TEST_F(PackageModeBarTest, ApplyWritesNamePositionAndSizeInOneStepAndRefusedSizesKeepTheSize) {
  CCompObj* box = Add(*interior, kPropsSBL, kGeomBox, "Box");
  PackageModeBarView view = Show(box);
  const std::int32_t steps = f.doc.UndoPosition();
  PackageModeBarInput input{"Lid", "Plate 7", {"0.01", "0.02", "0.03"}, {"0.05", "0.06", "2*0.035"}, ""};
  EXPECT_EQ(fields.Apply(input), std::nullopt);
  EXPECT_EQ(box->GetName(), "Lid");
  EXPECT_EQ(box->GetLabel(), "Plate 7");
  double s[3] = {0, 0, 0};
  box->GetSize(s);
  EXPECT_NEAR(s[2], 0.07, 1e-12);
  view = fields.Refresh();
  EXPECT_EQ(view.position, (std::array<std::string, 3>{"0.01", "0.02", "0.03"}));
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);  // one step for all of it

  // -1 is refused with its message; the name still goes in, the size stays.
  input.name = "Lid 2";
  input.size = {"-1", "0.06", "0.07"};
  EXPECT_EQ(fields.Apply(input), std::optional<std::string>("Please enter a number greater than or equal to 0."));
  EXPECT_EQ(box->GetName(), "Lid 2");
  box->GetSize(s);
  EXPECT_NEAR(s[0], 0.05, 1e-12);
}

TEST_F(PackageModeBarTest, AThickRectangleRefusesAThicknessOfZero) {
  CCompObj* plate = Add(*interior, kPropsPLT, kGeomRect, "Plate");
  const PackageModeBarView view = Show(plate);
  ASSERT_EQ(view.page.kind, kRectThickPage);
  PackageModeBarInput input{view.name, view.nameplate, view.position, {"0.1", "0.1", ""}, "0"};
  EXPECT_EQ(fields.Apply(input), std::optional<std::string>("Please enter a number greater than 0."));
}

TEST_F(PackageModeBarTest, TheInclinedBlockPageTypedInDegreesAndMillimetres) {
  common::CUnitsCategory& length = f.app.Units().Category(9);
  for (std::size_t i = 0; i < length.units.size(); ++i)
    if (length.units[i].name == "mm") length.current = static_cast<std::int32_t>(i);
  EXPECT_EQ(fields.SizesOfSlopeTexts("50", "36.8699", 0.04), (std::array<std::string, 2>{"40", "70"}));
  EXPECT_EQ(fields.SlopeOfSizeTexts("30", "80", 0.04), (std::array<std::string, 2>{"50", "53.1301"}));
  EXPECT_EQ(fields.SlopeOfSizeTexts("30", "", 0.04), std::nullopt);
}

TEST_F(PackageModeBarTest, TheOriginAnchorsMatesAreListedAndDeleteRemovesTheSelectedOrResetsTheAnchor) {
  CCompObj* base = Add(*interior, kPropsSBL, kGeomBox, "Base");
  CCompObj* lid = Add(*interior, kPropsSBL, kGeomBox, "Lid");
  CCompObj* pin = Add(*interior, kPropsSBL, kGeomBox, "Pin");
  CMateAnchor& anchor = *f.doc.GetPendingMate();
  anchor.Init(base, 0, 1, 0.0);
  for (CCompObj* other : {lid, pin}) {
    Ref<CMateObj> mate(new CMateObj);
    mate->Init(other, 0, -1, 0.0);
    anchor.AddMate(mate.get());
  }
  PackageModeBarView view = fields.Refresh();
  EXPECT_EQ(view.anchor, "Base");
  EXPECT_EQ(view.mates, (std::vector<std::string>{"Lid", "Pin"}));
  fields.DeleteMate(-1);  // none selected: nothing goes
  EXPECT_EQ(fields.Refresh().mates.size(), 2u);
  fields.DeleteMate(0);
  EXPECT_EQ(fields.Refresh().mates, (std::vector<std::string>{"Pin"}));
  fields.DeleteMate(0);
  view = fields.Refresh();
  EXPECT_TRUE(view.mates.empty());
  EXPECT_EQ(view.anchor, "Base");
  fields.DeleteMate(-1);  // no mates left: the anchor itself is reset
  EXPECT_EQ(fields.Refresh().anchor, "");
}

TEST(SizePages, TheInclinedBlocksSlopeAndItsSizesGoBothWays) {
  double dy = 0, dz = 0, length = 0, angle = 0;
  SizesOfSlope(0.05, 36.8699 * std::numbers::pi / 180, 0.04, dy, dz);
  EXPECT_NEAR(dy, 0.04, 1e-6);
  EXPECT_NEAR(dz, 0.07, 1e-6);
  SlopeOfSizes(0.03, 0.08, 0.04, length, angle);
  EXPECT_NEAR(length, 0.05, 1e-12);
  EXPECT_NEAR(angle * 180 / std::numbers::pi, 53.1301, 1e-4);
}

}  // namespace
}  // namespace modeller
