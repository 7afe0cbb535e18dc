#include <gtest/gtest.h>

#include "table/unit_quantity.hpp"

namespace unitra {
namespace {

// mm, m, km against the metre.
TUnitQuantity Lengths() {
  TUnitQuantity q;
  q.Reset("Length");
  q.AddUnit().Set("mm", 0.001, 0.0);
  q.AddUnit().Set("m", 1.0, 0.0);
  q.AddUnit().Set("km", 1000.0, 0.0);
  return q;
}

TEST(UnitQuantity, ConvertsThroughTheBaseUnitBothWays) {
  TUnitQuantity q = Lengths();
  q.SetSourceUnit(2);
  q.SetTargetUnit(0);
  EXPECT_DOUBLE_EQ(q.ToTarget(1.5), 1.5e6);
  EXPECT_DOUBLE_EQ(q.ToSource(250.0), 2.5e-4);
}

TEST(UnitQuantity, OffsetsApplyOnBothSides) {
  // Celsius and Fahrenheit against kelvin: -40 is the same in both.
  TUnitQuantity q;
  q.AddUnit().Set("C", 1.0, 273.15);
  q.AddUnit().Set("F", 5.0 / 9.0, 273.15 - 32.0 * 5.0 / 9.0);
  q.SetSourceUnit(0);
  q.SetTargetUnit(1);
  EXPECT_NEAR(q.ToTarget(-40.0), -40.0, 1e-12);
  EXPECT_NEAR(q.ToTarget(100.0), 212.0, 1e-12);
  EXPECT_NEAR(q.ToSource(32.0), 0.0, 1e-12);
}

TEST(UnitQuantity, RemovingTheChosenLastUnitMovesBothChoicesToTheNewLast) {
  TUnitQuantity q = Lengths();
  q.SetSourceUnit(2);
  q.SetTargetUnit(2);
  ASSERT_TRUE(q.RemoveUnit(2));
  EXPECT_EQ(q.SourceUnit(), 1);
  EXPECT_EQ(q.TargetUnit(), 1);

  ASSERT_TRUE(q.RemoveUnit(0));
  ASSERT_TRUE(q.RemoveUnit(0));
  EXPECT_EQ(q.UnitCount(), 0);
  EXPECT_EQ(q.SourceUnit(), -1);
  EXPECT_EQ(q.TargetUnit(), -1);
  EXPECT_EQ(q.ToTarget(12.5), 12.5);
  EXPECT_EQ(q.ToSource(-3.0), -3.0);
}

TEST(UnitQuantity, RemovingAnEarlierUnitKeepsChoicesThatStillNameAUnit) {
  TUnitQuantity q = Lengths();
  q.SetSourceUnit(1);
  q.SetTargetUnit(2);
  ASSERT_TRUE(q.RemoveUnit(0));
  EXPECT_EQ(q.SourceUnit(), 1);  // now "km": the index stays, as the list closes the gap
  EXPECT_EQ(q.TargetUnit(), 1);
  EXPECT_FALSE(q.RemoveUnit(2));
  EXPECT_FALSE(q.RemoveUnit(-1));
  EXPECT_EQ(q.UnitCount(), 2);
}

TEST(UnitQuantity, AUnitAddedAfterAllWereRemovedBecomesTheChoice) {
  TUnitQuantity q = Lengths();
  for (int i = 0; i < 3; ++i) q.RemoveUnit(0);
  q.AddUnit().Set("ft", 0.3048, 0.0);
  EXPECT_EQ(q.SourceUnit(), 0);
  EXPECT_EQ(q.TargetUnit(), 0);
  EXPECT_DOUBLE_EQ(q.ToTarget(7.0), 7.0);
}

TEST(UnitQuantity, IndicesAreBroughtIntoRange) {
  struct Case {
    int units;
    int index;
    int expected;
  };
  const Case cases[] = {{3, 0, 0}, {3, 2, 2}, {3, 3, 0}, {3, -1, 0}, {3, 1000000, 0}, {0, 0, -1}, {0, 5, -1}};
  for (const Case& c : cases) {
    TUnitQuantity q;
    for (int i = 0; i < c.units; ++i) q.AddUnit();
    q.SetSourceUnit(c.index);
    q.SetTargetUnit(c.index);
    EXPECT_EQ(q.SourceUnit(), c.expected) << c.units << " units, index " << c.index;
    EXPECT_EQ(q.TargetUnit(), c.expected) << c.units << " units, index " << c.index;
  }
  TUnitQuantity empty;  // a new quantity starts at 0 even without units
  EXPECT_EQ(empty.SourceUnit(), 0);
  empty.BringIntoRange();
  EXPECT_EQ(empty.SourceUnit(), -1);
  EXPECT_EQ(empty.TargetUnit(), -1);
}

TEST(UnitQuantity, FindUnitIsExactAndTakesTheFirstMatch) {
  TUnitQuantity q = Lengths();
  q.AddUnit().Set("m", 2.0, 0.0);
  EXPECT_EQ(q.FindUnit("m"), 1);
  EXPECT_EQ(q.FindUnit("M"), -1);
  EXPECT_EQ(q.FindUnit("m "), -1);
  EXPECT_EQ(q.FindUnit(""), -1);
  EXPECT_THROW(q.Unit(4), std::out_of_range);
}

TEST(UnitQuantity, ResetEmptiesAndCopyIsDeep) {
  TUnitQuantity q = Lengths();
  q.SetSourceUnit(2);
  q.SetTargetUnit(1);
  TUnitQuantity copy;
  copy.CopyFrom(q);
  q.Unit(0).Set("changed", 5.0, 1.0);
  EXPECT_EQ(copy.Unit(0).name, "mm");
  EXPECT_EQ(copy.SourceUnit(), 2);
  EXPECT_EQ(copy.TargetUnit(), 1);

  q.Reset("Other");
  EXPECT_EQ(q.Name(), "Other");
  EXPECT_EQ(q.UnitCount(), 0);
  EXPECT_EQ(q.SourceUnit(), 0);
  EXPECT_EQ(q.TargetUnit(), 0);
}

}  // namespace
}  // namespace unitra
