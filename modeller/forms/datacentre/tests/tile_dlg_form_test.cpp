#include <gtest/gtest.h>

#include "modeller/forms/datacentre/tests/dc_form_world.hpp"
#include "modeller/forms/datacentre/tile_dlg_form.hpp"
#include "modeller/objects/datacentre/tile.hpp"

namespace modeller {
namespace tile_dlg_form_test {

using dc_form_world::World;
namespace c = tile_controls;

TEST(TileDlgForm, ThePlacementFollowsTheRoom) {
  struct Row {
    int raised, ceiling, placement;
    bool choosable;
  } rows[] = {{1, 0, 0, false}, {0, 1, 1, false}, {0, 0, -1, false}, {1, 1, 1, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.raised) + std::to_string(row.ceiling));
    World<CTile> w;
    w.unit->Layout()->placement = 1;
    w.f.doc.GetRoomSettings()->raisedFloor = row.raised;
    w.f.doc.GetRoomSettings()->dropCeiling = row.ceiling;
    auto form = w.Open();
    EXPECT_EQ(form->Control(c::kPlacement)->value, row.placement);
    EXPECT_EQ(form->Control(c::kPlacement)->enabled, row.choosable);
    ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
    EXPECT_EQ(w.Layout().placement, row.placement);
  }
}

TEST(TileDlgForm, ChecksTheValuesOfTheChosenTypeOnly) {
  struct Row {
    const char* what;
    int type;
    bool damper;
    int control;
    const char* text;
    int message;  // 0: accepted
  } rows[] = {
      {"damper 101 with the damper", tile_types::kPerforated, true, c::kDamperOpen, "101", form_messages::kNotAbove},
      {"percent open -1", tile_types::kPerforated, false, c::kPercentOpen, "-1", form_messages::kNotBelow},
      {"cutout area 0", tile_types::kCutout, false, c::kCutoutArea, "0", form_messages::kAbove},
      {"custom flow 0", tile_types::kCustom, false, c::kFlow, "0", form_messages::kAbove},
      {"custom pressure drop 0", tile_types::kCustom, false, c::kPressureDrop, "0", form_messages::kAbove},
      // A flow that is no number was dropped without a word.
      {"custom flow not a number", tile_types::kCustom, false, c::kFlow, "fast", form_messages::kNotANumber},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    World<CTile> w;
    auto form = w.Open();
    ASSERT_FALSE(form->Choose(c::kType, row.type));
    if (row.damper) form->SetCheck(c::kDamper, true);
    ASSERT_TRUE(form->SetText(row.control, row.text));
    const PressOutcome out = form->Press(form_buttons::kOk);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, row.message);
    EXPECT_EQ(out.refusal->control, row.control);
  }
  // The damper's value is not checked while the damper is off; a missing tile checks nothing.
  World<CTile> w;
  auto form = w.Open();
  form->SetCheck(c::kDamper, true);
  ASSERT_TRUE(form->SetText(c::kDamperOpen, "101"));
  form->SetCheck(c::kDamper, false);
  EXPECT_FALSE(form->Control(c::kDamperOpen)->enabled);
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  form->Choose(c::kType, tile_types::kMissing);
  EXPECT_FALSE(form->Control(c::kPercentOpen)->enabled || form->Control(c::kDamper)->enabled);
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Layout().tileType, tile_types::kMissing);
}

TEST(TileDlgForm, ACurveIsCheckedOnItsSmallestFlowAndTheConstantIsStoredBeside) {
  World<CTile> w;
  auto form = w.Open();
  form->Choose(c::kType, tile_types::kCustom);
  ASSERT_TRUE(form->SetText(c::kFlow, "0.3"));
  ASSERT_FALSE(form->SetTable(c::kFlow, {0.0, 0.0, 0.5, 20.0}).refusal);
  EXPECT_EQ(form->Control(c::kType)->value, tile_types::kCustom);  // the table keeps the choice
  EXPECT_FALSE(form->Control(c::kPressureDrop)->enabled);
  const PressOutcome refused = form->Press(form_buttons::kOk);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->control, c::kFlow);
  ASSERT_FALSE(form->SetTable(c::kFlow, {0.1, 5.0, 0.5, 20.0}).refusal);
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_TRUE(w.Layout().tileFlow.IsDependent());
  EXPECT_DOUBLE_EQ(w.Layout().flowRate, 0.3);
}

}  // namespace tile_dlg_form_test
}  // namespace modeller
