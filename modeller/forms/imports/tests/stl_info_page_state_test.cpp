// The part page without its window: extents and automatic steps in metres from the file's unit,
// the step check, what Store writes into a part, and which controls each kind enables.
#include <gtest/gtest.h>

#include "common/units/units_table.hpp"
#include "modeller/forms/imports/stl_info_page_state.hpp"

namespace modeller {
namespace stl_info_page_state_test {

struct PageFixture : ::testing::Test {
  PageFixture() {
    units.SetDefaults();
    part.bounds.Extend({0, 0, 0});
    part.bounds.Extend({250, 40, 8});
  }
  common::CUnitsTable units;
  CStlObject part;
  CStlInfoPageState page;
};

TEST_F(PageFixture, ExtentsAreInMetresFromTheFileUnitAndAutomaticStepsAreOnePercent) {
  struct Case {
    std::int32_t unit;
    double extentX;
  };
  for (const Case& c : {Case{0, 0.25}, Case{2, 250.0}, Case{4, 6.35}}) {  // mm, m, in
    page.ShowPart(part, units, c.unit, true);
    EXPECT_NEAR(page.Extent(0), c.extentX, 1e-12 * c.extentX) << c.unit;
    EXPECT_NEAR(page.Step(0), 0.01 * c.extentX, 1e-14 * c.extentX) << c.unit;
  }
  // A given step is shown as the part holds it; unchecking an automatic box keeps the 1 % value.
  part.stepMode[1] = 0;
  part.step[1] = 0.002;
  page.ShowPart(part, units, 0, true);
  EXPECT_DOUBLE_EQ(page.Step(1), 0.002);
  EXPECT_TRUE(page.StepEnabled(1));
  EXPECT_FALSE(page.StepEnabled(0));
  page.SetAutomatic(2, false);
  EXPECT_DOUBLE_EQ(page.Step(2), 0.00008);
  page.SetAutomatic(1, true);
  EXPECT_DOUBLE_EQ(page.Step(1), 0.0004);
  // A part without bounds has no extent.
  CStlObject empty;
  page.ShowPart(empty, units, 0, true);
  EXPECT_EQ(page.Extent(0), 0.0);
}

TEST_F(PageFixture, AGivenStepOfZeroIsRefusedAndThePartKeepsItsValues) {
  part.importKind = stl_kind::kDetailedSolid;
  part.colour = 0x123456;
  page.ShowPart(part, units, 0, true);
  page.SetAutomatic(0, false);
  page.SetStep(0, 0.0);
  page.SetColour(0xFF0000);
  const Check refused = page.StorePart(part, units);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, form_messages::kAbove);
  EXPECT_NE(refused->text.find("greater than"), std::string::npos) << refused->text;
  EXPECT_EQ(refused->control, kStlStepEdit);
  EXPECT_EQ(part.colour, 0x123456u);
  EXPECT_EQ(part.stepMode[0], 1);
  // Just above the limit passes: the given step and the flags are stored, the automatic axes'
  // steps are left as the part held them.
  page.SetStep(0, 2e-8);
  part.step[1] = 0.5;
  EXPECT_FALSE(page.StorePart(part, units));
  EXPECT_EQ(part.colour, 0xFF0000u);
  EXPECT_EQ(part.stepMode[0], 0);
  EXPECT_DOUBLE_EQ(part.step[0], 2e-8);
  EXPECT_EQ(part.stepMode[1], 1);
  EXPECT_DOUBLE_EQ(part.step[1], 0.5);
}

TEST_F(PageFixture, KindsWithoutBlocksGreyTheResolutionAndPassWhateverTheSteps) {
  page.ShowPart(part, units, 0, true);
  page.SetAutomatic(0, false);
  page.SetStep(0, 0.0);
  for (std::int32_t kind = 0; kind < kStlImportKindCount; ++kind) {
    page.SetKind(kind);
    const bool detailed = kind <= stl_kind::kDetailedBoard;
    EXPECT_EQ(page.ResolutionEnabled(), detailed) << kind;
    EXPECT_EQ(page.StepEnabled(0), detailed) << kind;
    EXPECT_EQ(page.Validate(units).has_value(), detailed) << kind;
    EXPECT_EQ(page.EditEnabled(), kind != stl_kind::kDetailedBoard && kind != stl_kind::kLed) << kind;
  }
}

TEST_F(PageFixture, MixedKindsGreyEditUntilAKindIsChosen) {
  part.importKind = stl_kind::kSolidBlock;
  page.ShowPart(part, units, 0, false);
  EXPECT_FALSE(page.EditEnabled());
  page.SetKind(7);
  EXPECT_TRUE(page.EditEnabled());
  CStlObject other;
  EXPECT_FALSE(page.StorePart(other, units));
  EXPECT_EQ(other.importKind, 7);
  page.SetKind(kStlImportKindCount);  // no such kind: kept
  EXPECT_EQ(page.Kind(), 7);
}

}  // namespace stl_info_page_state_test
}  // namespace modeller
