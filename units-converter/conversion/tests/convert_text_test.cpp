#include <gtest/gtest.h>

#include <numbers>

#include "conversion/convert_text.hpp"
#include "table/default_units_table.hpp"
#include "testing/decimal_evaluator.hpp"

namespace unitra {
namespace {

const Evaluator kDecimal = testing::EvaluateDecimal;

// The built-in table with the given quantity's source and target units chosen.
ActiveUnits Choose(const char* quantity, const char* source, const char* target) {
  ActiveUnits units;
  LoadDefaultUnitsTable(units.table);
  units.current_quantity = units.table.FindQuantity(quantity);
  TUnitQuantity* q = units.CurrentQuantity();
  EXPECT_NE(q, nullptr) << quantity;
  if (q) {
    EXPECT_GE(q->FindUnit(source), 0) << source;
    EXPECT_GE(q->FindUnit(target), 0) << target;
    q->SetSourceUnit(q->FindUnit(source));
    q->SetTargetUnit(q->FindUnit(target));
  }
  return units;
}

// Known factors, typed into the source field and into the target field, at the default 6 digits.
TEST(ConvertText, MatchesKnownFactorsBothWays) {
  struct Case {
    const char* quantity;
    const char* source;
    const char* target;
    const char* typed_source;
    const char* shown_target;
    const char* typed_target;
    const char* shown_source;
  };
  const Case cases[] = {
      {"Length", "in", "mm", "1", "25.4", "25.4", "1"},
      {"Temperature", "\xB0" "F", "\xB0" "C", "20", "-6.66667", "100", "212"},  // (F - 32) * 5/9
      {"Pressure", "atm", "Pa", "1", "101325", "101325", "1"},
      {"Length", "mi", "km", "1", "1.60934", "1.609344", "1"},
      {"Energy", "BTU", "J", "1", "1055.06", "1055.05585262", "1"},
      {"Time", "hr", "sec", "1", "3600", "5400", "1.5"},
      {"Mass", "lb", "oz", "2", "32", "8", "0.5"},
      {"Angle", "rad", "deg", "3.141592653589793", "180", "90", "1.5708"},
  };
  for (const Case& c : cases) {
    const ActiveUnits units = Choose(c.quantity, c.source, c.target);
    EXPECT_EQ(ConvertText(units, c.typed_source, Direction::kToTarget, 6, kDecimal), c.shown_target)
        << c.typed_source << " " << c.source << " in " << c.target;
    EXPECT_EQ(ConvertText(units, c.typed_target, Direction::kToSource, 6, kDecimal), c.shown_source)
        << c.typed_target << " " << c.target << " in " << c.source;
  }
}

TEST(ConvertText, ThePrecisionIsTheNumberOfSignificantDigits) {
  const ActiveUnits units = Choose("Length", "mi", "km");
  EXPECT_EQ(ConvertText(units, "1", Direction::kToTarget, 3, kDecimal), "1.61");
  EXPECT_EQ(ConvertText(units, "1", Direction::kToTarget, 12, kDecimal), "1.609344");
  EXPECT_EQ(ConvertText(units, "1000000", Direction::kToTarget, 3, kDecimal), "1.61e+06");
}

TEST(ConvertText, TheTextGoesToTheEvaluatorAsTyped) {
  // An evaluator that knows one expression stands in for the shared one.
  const Evaluator two_pi = [](std::string_view text) -> std::optional<double> {
    if (text == "2*pi") return 2 * std::numbers::pi;
    return std::nullopt;
  };
  const ActiveUnits units = Choose("Angle", "rad", "deg");
  EXPECT_EQ(ConvertText(units, "2*pi", Direction::kToTarget, 6, two_pi), "360");
  EXPECT_EQ(ConvertText(units, "2*PI", Direction::kToTarget, 6, two_pi), "Error");
}

TEST(ConvertText, ARefusedTextGivesError) {
  const ActiveUnits units = Choose("Length", "in", "mm");
  for (const char* text : {"", "abc", "1,5", "SIN(1)", "2 3", "--1"}) {
    EXPECT_EQ(ConvertText(units, text, Direction::kToTarget, 6, kDecimal), "Error") << text;
    EXPECT_EQ(ConvertText(units, text, Direction::kToSource, 6, kDecimal), "Error") << text;
  }
  EXPECT_EQ(ConvertText(units, "1", Direction::kToTarget, 6, Evaluator()), "Error");
}

TEST(ConvertText, WithoutUnitsOrQuantityTheValueIsShownUnchanged) {
  TUnitQuantity bare;
  bare.Reset("bare");
  EXPECT_EQ(ConvertText(bare, "12.5", Direction::kToTarget, 6, kDecimal), "12.5");
  EXPECT_EQ(ConvertText(bare, "1.23456789", Direction::kToSource, 6, kDecimal), "1.23457");

  ActiveUnits none;  // a table without quantities: no current quantity
  none.BringIntoRange();
  ASSERT_EQ(none.current_quantity, -1);
  EXPECT_EQ(ConvertText(none, " 7 ", Direction::kToTarget, 6, kDecimal), "7");
}

TEST(ConvertText, AZeroScaleGivesAnInfiniteValueNotAnError) {
  TUnitQuantity q;
  q.AddUnit().Set("a", 1.0, 0.0);
  q.AddUnit().Set("zero", 0.0, 0.0);
  q.SetSourceUnit(0);
  q.SetTargetUnit(1);
  EXPECT_EQ(ConvertText(q, "2", Direction::kToTarget, 6, kDecimal), "inf");
  EXPECT_EQ(ConvertText(q, "2", Direction::kToSource, 6, kDecimal), "0");
}

}  // namespace
}  // namespace unitra
