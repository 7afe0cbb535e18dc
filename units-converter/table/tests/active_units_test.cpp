#include <gtest/gtest.h>

#include "table/active_units.hpp"
#include "table/default_units_table.hpp"

namespace unitra {
namespace {

TEST(ActiveUnits, TheCurrentQuantityIsBroughtIntoRange) {
  struct Case {
    bool built_in;
    int index;
    int expected;
  };
  const Case cases[] = {{true, 11, 11}, {true, 25, 25}, {true, 26, 0}, {true, -1, 0}, {true, 1 << 30, 0},
                        {false, 0, -1}, {false, 3, -1}};
  for (const Case& c : cases) {
    ActiveUnits active;
    if (c.built_in) LoadDefaultUnitsTable(active.table);
    active.current_quantity = c.index;
    active.BringIntoRange();
    EXPECT_EQ(active.current_quantity, c.expected) << c.built_in << " " << c.index;
    EXPECT_EQ(active.CurrentQuantity() != nullptr, c.expected >= 0);
  }
}

TEST(ActiveUnits, UnitChoicesOfEveryQuantityAreBroughtIntoRange) {
  ActiveUnits active;
  active.table.Reset("t");
  TUnitQuantity& two = active.table.AddQuantity();
  two.AddUnit();
  two.AddUnit();
  active.table.AddQuantity();  // no units
  active.current_quantity = 1;
  active.BringIntoRange();
  EXPECT_EQ(active.table.Quantity(0).SourceUnit(), 0);
  EXPECT_EQ(active.table.Quantity(1).SourceUnit(), -1);
  EXPECT_EQ(active.table.Quantity(1).TargetUnit(), -1);
  EXPECT_EQ(active.CurrentQuantity(), &active.table.Quantity(1));
}

}  // namespace
}  // namespace unitra
