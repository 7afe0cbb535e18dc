// The size dialog's three modes: which boxes and fields are offered, what is refused, and what
// goes back to the caller (values in metres, the check-box bits) on OK and not on Cancel.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "common/units/units_table.hpp"
#include "modeller/forms/tools/object_size_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace object_size_dlg_form_test {

namespace s = size_controls;

struct World {
  World() {
    units.SetDefaults();
    common::CUnitsCategory& length = units.Category(unit_categories::kLength);
    for (std::size_t i = 0; i < length.units.size(); ++i)
      if (length.units[i].name == "mm") length.current = static_cast<std::int32_t>(i);
  }
  std::unique_ptr<CObjectSizeDlgForm> Open(ObjectSizeModes modes, std::uint8_t bits) {
    FormHost host;
    host.units = &units;
    auto form = std::make_unique<CObjectSizeDlgForm>(host, values, modes, bits);
    form->Open();
    return form;
  }
  common::CUnitsTable units;
  std::array<double, 3> values{0.01, 0.02, 0.03};
};

TEST(ObjectSizeDlgFormTest, SizesOutsideTheirRangesAreRefusedAtTheirFieldAndNothingGoesBack) {
  const struct {
    const char* what;
    ObjectSizeModes modes;
    int field;
    const char* text;
    int refused_at;  // 0: taken
  } cases[] = {
      {"negative x", {}, s::kX, "-1", s::kX},
      {"negative y", {}, s::kY, "-0.5", s::kY},
      {"negative z", {}, s::kZ, "-1", s::kZ},
      {"zero z", {}, s::kZ, "0", 0},
      {"zero x of a planar object", {.thickness = true}, s::kX, "0", 0},
      {"zero thickness", {.thickness = true}, s::kZ, "0", s::kZ},
      {"negative shift", {.move = true}, s::kZ, "-7", 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    World w;
    auto form = w.Open(k.modes, 7);
    ASSERT_TRUE(form->SetText(k.field, k.text));
    const PressOutcome out = form->Press(form_buttons::kOk);
    if (k.refused_at == 0) {
      ASSERT_FALSE(out.refusal) << out.refusal->text;
      EXPECT_TRUE(out.closed);
      continue;
    }
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, form_messages::kGreaterThanZero);
    EXPECT_EQ(out.refusal->text, "Please enter a number greater than 0");
    EXPECT_EQ(out.refusal->control, k.refused_at);
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(w.values, (std::array<double, 3>{0.01, 0.02, 0.03}));
  }
}

TEST(ObjectSizeDlgFormTest, ARestrictedAxisStaysClosedWhateverTheBitsSayAndLeavesTheReturnedBits) {
  World w;
  auto form = w.Open({.restricted = true, .allowed = 0b101}, 0b111);
  EXPECT_FALSE(form->Control(s::kCheckY)->enabled);
  EXPECT_FALSE(form->Control(s::kY)->enabled);
  EXPECT_EQ(form->Control(s::kCheckY)->value, 0);
  EXPECT_FALSE(form->SetText(s::kY, "5"));
  EXPECT_TRUE(form->Control(s::kX)->enabled);
  // A box cleared closes its field; checked again, it opens.
  EXPECT_FALSE(form->SetCheck(s::kCheckZ, false));
  EXPECT_FALSE(form->Control(s::kZ)->enabled);
  EXPECT_FALSE(form->SetCheck(s::kCheckZ, true));
  ASSERT_TRUE(form->SetText(s::kZ, "40"));
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(form->GetCheckBits(), 0b101);
  EXPECT_DOUBLE_EQ(w.values[2], 0.04);
  EXPECT_EQ(w.values[1], 0.02);
}

TEST(ObjectSizeDlgFormTest, MoveModeHasItsCaptionAndLabelsNoBoxesAndReturnsTheShiftInMetres) {
  World w;
  w.values = {0, 0, 0};
  auto form = w.Open({.thickness = true, .move = true}, 0b111);
  EXPECT_EQ(form->Caption(), "Move Object");
  EXPECT_EQ(std::string(form->Labels()[0]), "&Shift (%s)");
  EXPECT_EQ(std::string(form->Labels()[3]), "Z:");  // over the thickness label
  for (int id : {s::kCheckX, s::kCheckY, s::kCheckZ}) {
    EXPECT_FALSE(form->Control(id)->shown) << id;
    EXPECT_FALSE(form->Control(id)->enabled) << id;
  }
  ASSERT_TRUE(form->SetText(s::kX, "-5"));
  ASSERT_TRUE(form->SetText(s::kY, "2.5"));
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_DOUBLE_EQ(w.values[0], -0.005);
  EXPECT_DOUBLE_EQ(w.values[1], 0.0025);
  EXPECT_EQ(form->GetCheckBits(), 0);
}

TEST(ObjectSizeDlgFormTest, CancelLeavesTheCallersValuesAndTheSizeModeNamesItsThickness) {
  World w;
  auto form = w.Open({.thickness = true}, 0b001);
  EXPECT_EQ(form->Caption(), "Object Size");
  EXPECT_EQ(std::string(form->Labels()[3]), "Thick.:");
  EXPECT_EQ(form->Control(s::kX)->text, "10");
  EXPECT_FALSE(form->Control(s::kY)->enabled);  // its box is clear
  ASSERT_TRUE(form->SetText(s::kX, "99"));
  EXPECT_TRUE(form->Press(form_buttons::kCancel).closed);
  EXPECT_FALSE(form->Accepted());
  EXPECT_EQ(w.values, (std::array<double, 3>{0.01, 0.02, 0.03}));
}

}  // namespace object_size_dlg_form_test
}  // namespace modeller
