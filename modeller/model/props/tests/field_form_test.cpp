// A form's field bound by its row: shown in the current unit, a typed value stored in SI, and
// text outside the field's range or no number refused with the reason, the value unchanged.
#include <gtest/gtest.h>

#include "common/units/units_table.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/resistor.hpp"

namespace modeller {
namespace {

void UseUnit(common::CUnitsTable& units, int category, const char* name) {
  common::CUnitsCategory& c = units.Category(category);
  for (std::size_t i = 0; i < c.units.size(); ++i)
    if (c.units[i].name == name) c.current = static_cast<std::int32_t>(i);
  ASSERT_EQ(c.CurrentUnit().name, name);
}

struct FieldFormTest : ::testing::Test {
  FieldFormTest() {
    units.SetDefaults();
    UseUnit(units, unit_categories::kLength, "mm");
    UseUnit(units, unit_categories::kTemperature, "C");
  }
  const PropField& Row(const CModelProps& set, const char* member) {
    const PropField* f = FindField(set.GetFields(), member);
    EXPECT_NE(f, nullptr) << member;
    return *f;
  }
  common::CUnitsTable units;
};

TEST_F(FieldFormTest, ShownInTheCurrentUnitAndStoredInSI) {
  CProps_CTR contact;
  const PropField& thickness = Row(contact, "thickness");
  EXPECT_EQ(FieldUnitName(thickness, units), "mm");
  EXPECT_EQ(FieldText(thickness, contact, units), "1");
  EXPECT_TRUE(StoreFieldText(thickness, contact, " 2.5 ", units).stored);
  EXPECT_DOUBLE_EQ(contact.thickness, 0.0025);
  // A temperature's unit has an offset: 25 C is 298.15 K.
  CProps_RES resistor;
  const PropField& initial = Row(resistor, "initialTemperature");
  EXPECT_TRUE(StoreFieldText(initial, resistor, "25", units).stored);
  EXPECT_DOUBLE_EQ(resistor.initialTemperature, 298.15);
  EXPECT_EQ(FieldText(initial, resistor, units), "25");
  // A whole-number field shows no decimals and a field without a unit none.
  const PropField& type = Row(contact, "contactType");
  EXPECT_EQ(FieldUnitName(type, units), "");
  EXPECT_TRUE(StoreFieldText(type, contact, "2", units).stored);
  EXPECT_EQ(FieldText(type, contact, units), "2");
}

TEST_F(FieldFormTest, RefusedTextLeavesTheValueAndSaysWhy) {
  CProps_CTR contact;
  CProps_RES resistor;
  const struct {
    CModelProps* set;
    const char* member;
    const char* text;
    const char* message;
  } cases[] = {
      {&contact, "thickness", "-1", "Please enter a number greater than or equal to 0."},
      {&contact, "thickness", "thin", "Please enter a number."},
      {&contact, "thickness", "", "Please enter a number."},
      {&contact, "thickness", "2 mm", "Please enter a number."},
      {&contact, "thickness", "inf", "Please enter a number."},
      {&contact, "contactType", "4", "Please enter a number less than or equal to 3."},
      {&contact, "contactType", "1.5", "Please enter a whole number."},
      // Below absolute zero, the limit said in the unit shown.
      {&resistor, "initialTemperature", "-300", "Please enter a number greater than or equal to -273.15."},
      // An emissivity the dialogs take strictly between 0 and 1.
      {&resistor, "emissivity", "1.2", "Please enter a number less than 1."},
      {&resistor, "emissivity", "0", "Please enter a number greater than 0."},
      {&resistor, "heatSource", "3", "Power is edited in a dialog of its own."},
  };
  for (const auto& c : cases) {
    const PropField& f = Row(*c.set, c.member);
    const std::string before = FieldText(f, *c.set, units);
    const FieldEdit edit = StoreFieldText(f, *c.set, c.text, units);
    EXPECT_FALSE(edit.stored) << c.member << " " << c.text;
    EXPECT_EQ(edit.message, c.message);
    EXPECT_EQ(FieldText(f, *c.set, units), before) << c.member;
  }
}

}  // namespace
}  // namespace modeller
