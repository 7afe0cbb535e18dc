#include <gtest/gtest.h>

#include "conversion/converter_fields.hpp"
#include "conversion/formula.hpp"
#include "conversion/unit_names.hpp"
#include "table/default_units_table.hpp"

namespace unitra {
namespace fields_test {

// The built-in table at the first start: "Length" from "in" to "mm".
ActiveUnits FirstStart() {
  ActiveUnits units;
  LoadDefaultUnitsTable(units.table);
  units.current_quantity = units.table.FindQuantity("Length");
  TUnitQuantity& length = units.table.Quantity(units.current_quantity);
  length.SetSourceUnit(length.FindUnit("in"));
  length.SetTargetUnit(length.FindUnit("mm"));
  return units;
}

TEST(ConverterFields, TypingAndChoosingUnitsConvertTheOtherField) {
  ActiveUnits units = FirstStart();
  ConverterFields fields(units, EvaluateUnitraFormula);
  EXPECT_EQ(fields.Value1(), "0");
  fields.TypeValue1("1");
  EXPECT_EQ(fields.Value2(), "25.4");
  fields.TypeValue2("127");
  EXPECT_EQ(fields.Value1(), "5");
  EXPECT_EQ(fields.LastResult(), "5");
  // A new source unit ("m") recomputes value 1 from value 2; a new target unit ("ft") value 2.
  fields.ChooseSourceUnit(1);
  EXPECT_EQ(fields.Value1(), "0.127");
  EXPECT_EQ(fields.Value2(), "127");
  fields.ChooseTargetUnit(3);
  EXPECT_EQ(fields.Value1(), "0.127");
  EXPECT_EQ(fields.Value2(), "0.416667");
  EXPECT_EQ(units.table.Quantity(11).SourceUnit(), 1);
  EXPECT_EQ(units.table.Quantity(11).TargetUnit(), 3);
  // Another quantity: both "0", nothing converted.
  fields.ChooseQuantity(units.table.FindQuantity("Angle"));
  EXPECT_EQ(fields.Value1(), "0");
  EXPECT_EQ(fields.Value2(), "0");
  EXPECT_EQ(fields.LastResult(), std::nullopt);
  EXPECT_EQ(fields.Units(), (std::vector<ListItem>{{"deg", 0}, {"rad", 1}, {"grad", 2}}));
}

TEST(ConverterFields, ExpressionsAreTheSharedEvaluatorsWithExactNames) {
  ActiveUnits units = FirstStart();
  ConverterFields fields(units, EvaluateUnitraFormula);
  fields.ChooseQuantity(units.table.FindQuantity("Angle"));
  fields.ChooseSourceUnit(1);  // rad
  fields.ChooseTargetUnit(0);  // deg
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"2*pi", "360"}, Case{"sin(pi/2)*pi", "180"}, Case{"SIN(1)", "Error"},
                        Case{"Pi", "Error"}, Case{"1+", "Error"}, Case{"1/0", "Error"}, Case{"", "Error"}}) {
    fields.TypeValue1(c.typed);
    EXPECT_EQ(fields.Value2(), c.shown) << c.typed;
  }
}

TEST(ConverterFields, PrecisionIsTakenAtTheNextConversion) {
  ActiveUnits units = FirstStart();
  ConverterFields fields(units, EvaluateUnitraFormula);
  fields.ChooseSourceUnit(1);  // m
  fields.ChooseTargetUnit(0);  // mm
  fields.TypeValue1("1/3");
  EXPECT_EQ(fields.Value2(), "333.333");
  fields.SetPrecision(3);
  fields.TypeValue1("1/3");
  EXPECT_EQ(fields.Value2(), "333");
}

TEST(ConverterFields, ListsShowNamesAsUtf8AndQuantitiesByName) {
  ActiveUnits units;
  units.table.Reset("t");
  units.table.AddQuantity().Reset("length");
  units.table.Quantity(0).AddUnit().Set("\xB5m", 1e-6, 0);       // Windows-1252 micro sign
  units.table.Quantity(0).AddUnit().Set("\xC2\xB5in", 2.54e-8, 0);  // already UTF-8
  units.table.AddQuantity().Reset("Angle");
  units.table.AddQuantity().Reset("");
  units.current_quantity = 0;
  ConverterFields fields(units, EvaluateUnitraFormula);
  EXPECT_EQ(fields.Quantities(), (std::vector<ListItem>{{"", 2}, {"Angle", 1}, {"length", 0}}));
  EXPECT_EQ(fields.Units(), (std::vector<ListItem>{{"\xC2\xB5m", 0}, {"\xC2\xB5in", 1}}));
  // A table that changed under the window: the current quantity and units brought into range.
  units.current_quantity = 7;
  units.table.Quantity(0).SetSourceUnit(1);
  units.table.RemoveQuantity(0);
  fields.Refill();
  EXPECT_EQ(fields.CurrentQuantity(), 0);
  EXPECT_EQ(fields.SourceUnit(), -1);  // "Angle" has no units
  fields.TypeValue1("2+3");
  EXPECT_EQ(fields.Value2(), "5");
}

TEST(UnitNames, TypedNamesKeepTheFilesBytes) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  for (const Case& c : {Case{"mm", "mm"}, Case{"\xC2\xB5m", "\xB5m"}, Case{"\xC2\xB0" "C", "\xB0" "C"},
                        Case{"\xE2\x82\xAC", "\x80"},                    // the euro sign has a byte
                        Case{"\xCE\xA9m", "\xCE\xA9m"}}) {               // omega has none: UTF-8
    EXPECT_EQ(StoredName(c.typed), c.stored) << c.typed;
    EXPECT_EQ(ShownName(StoredName(c.typed)), c.typed) << c.typed;
  }
  for (const char* bad : {"\xB0", "\xC2", "\xE2\x82", "\xC0\x80", "\xED\xA0\x80", "\xF5\x80\x80\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << ::testing::PrintToString(bad);
  }
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80 \xE2\x82\xAC"));
}

}  // namespace fields_test
}  // namespace unitra
