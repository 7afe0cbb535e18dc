#include <gtest/gtest.h>

#include "table/units_table.hpp"

namespace unitra {
namespace {

TUnitsTable ThreeQuantities() {
  TUnitsTable t;
  t.Reset("mine");
  for (const char* name : {"beta", "Alpha", "gamma"}) {
    TUnitQuantity& q = t.AddQuantity();
    q.Reset(name);
    q.AddUnit().Set(std::string(name) + "-unit", 2.0, 0.5);
  }
  return t;
}

TEST(UnitsTable, TheDimensionlessEntryIsHiddenFromCountsAndSearch) {
  TUnitsTable t;
  t.Reset("x");
  EXPECT_EQ(t.QuantityCount(), 0);
  EXPECT_EQ(t.FindQuantity("Dimensionless"), -1);
  EXPECT_EQ(t.Dimensionless().Name(), "Dimensionless");
  ASSERT_EQ(t.Dimensionless().UnitCount(), 1);
  EXPECT_EQ(t.Dimensionless().Unit(0).name, "");
  EXPECT_EQ(t.Dimensionless().Unit(0).scale, 1.0);
  EXPECT_EQ(t.Dimensionless().Unit(0).offset, 0.0);
  EXPECT_THROW(t.Quantity(0), std::out_of_range);
  EXPECT_THROW(t.Quantity(-1), std::out_of_range);
}

TEST(UnitsTable, QuantityIndicesCountTheRealQuantities) {
  TUnitsTable t = ThreeQuantities();
  EXPECT_EQ(t.QuantityCount(), 3);
  EXPECT_EQ(t.Quantity(0).Name(), "beta");
  EXPECT_EQ(t.FindQuantity("gamma"), 2);
  EXPECT_EQ(t.FindQuantity("alpha"), -1);

  EXPECT_TRUE(t.RemoveQuantity(0));
  EXPECT_EQ(t.FindQuantity("gamma"), 1);
  EXPECT_FALSE(t.RemoveQuantity(2));
  EXPECT_FALSE(t.RemoveQuantity(-1));
  EXPECT_EQ(t.QuantityCount(), 2);
  EXPECT_EQ(t.Dimensionless().Name(), "Dimensionless");
}

TEST(UnitsTable, CopyFromIsDeepAndReplacesEverything) {
  TUnitsTable source = ThreeQuantities();
  source.Quantity(1).AddUnit().Set("second", 3.0, 0.0);
  source.Quantity(1).SetSourceUnit(1);

  TUnitsTable copy;
  copy.Reset("old");
  copy.AddQuantity().Reset("dropped");
  copy.CopyFrom(source);
  source.Quantity(1).Unit(1).Set("changed", 9.0, 9.0);
  source.Quantity(1).SetName("renamed");

  EXPECT_EQ(copy.Name(), "mine");
  ASSERT_EQ(copy.QuantityCount(), 3);
  EXPECT_EQ(copy.Quantity(1).Name(), "Alpha");
  EXPECT_EQ(copy.Quantity(1).Unit(1).name, "second");
  EXPECT_EQ(copy.Quantity(1).Unit(1).scale, 3.0);
  EXPECT_EQ(copy.Quantity(1).SourceUnit(), 1);
  EXPECT_EQ(copy.FindQuantity("dropped"), -1);

  copy.CopyFrom(copy);  // copying onto itself keeps the table
  EXPECT_EQ(copy.QuantityCount(), 3);
}

TEST(UnitsTable, QuantitiesByNameSortsIgnoringCaseAndKeepsTableOrderForEqualNames) {
  TUnitsTable t = ThreeQuantities();  // beta, Alpha, gamma
  t.AddQuantity().Reset("BETA");
  t.AddQuantity().Reset("");
  EXPECT_EQ(QuantitiesByName(t), (std::vector<int>{4, 1, 0, 3, 2}));
}

}  // namespace
}  // namespace unitra
