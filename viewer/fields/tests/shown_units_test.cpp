#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fields/shown_units.hpp"
#include "fields/variables.hpp"

namespace viewer {
namespace {

// Dimensionless (kept by the table), then temperature in K and degrees C, then pressure whose current unit the
// test damages.
common::CUnitsTable SmallUnits() {
  common::CUnitsTable units;
  units.RemoveAllCategories();
  common::CUnitsCategory temperature{"Temperature", 1, {{"K", "", 1, 0}, {"C", "", 1, 273.15}}};
  common::CUnitsCategory pressure{"Pressure", 0, {{"Pa", "", 1, 0}, {"kPa", "", 1000, 0}}};
  units.AddCategory(temperature);
  units.AddCategory(pressure);
  return units;
}

TEST(ShownUnits, ConvertsToTheCurrentUnitOrFallsBackToSI) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    int category;
    int pressure_current;  // the damage done to category 1
    double pressure_factor;
    double si, shown;
    const char* unit;
  };
  const Case cases[] = {
      {"temperature in C", 0, 1, 1000, 300.0, 300.0 - 273.15, "C"},
      {"pressure in kPa", 1, 1, 1000, 2500.0, 2.5, "kPa"},
      {"pressure in Pa", 1, 0, 1000, 2500.0, 2500.0, "Pa"},
      {"category past the table", 2, 1, 1000, 7.0, 7.0, ""},
      {"negative category", -1, 1, 1000, 7.0, 7.0, ""},
      {"current unit past the list", 1, 5, 1000, 2500.0, 2500.0, ""},
      {"negative current unit", 1, -1, 1000, 2500.0, 2500.0, ""},
      {"zero factor", 1, 1, 0, 2500.0, 2500.0, ""},
      {"factor not a number", 1, 1, kNaN, 2500.0, 2500.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    common::CUnitsTable units = SmallUnits();
    units.Category(1).current = c.pressure_current;
    units.Category(1).units[1].factor = c.pressure_factor;
    EXPECT_NEAR(ShownValue(&units, c.category, c.si), c.shown, 1e-9);
    EXPECT_EQ(ShownUnitName(&units, c.category), c.unit);
    // The way back gives the SI value again.
    EXPECT_NEAR(SIOfShown(&units, c.category, c.shown), c.si, 1e-9);
  }
  // Without a table everything stays in SI.
  EXPECT_EQ(ShownValue(nullptr, 0, 300.0), 300.0);
  EXPECT_EQ(ShownUnitName(nullptr, 0), "");
}

TEST(ShownUnits, UsesTheVariablesCategory) {
  common::CUnitsTable units = SmallUnits();
  CSVarDescriptor v;
  v.set_unit_category(0);
  EXPECT_NEAR(ShownValue(&units, v, 373.15), 100.0, 1e-9);
  EXPECT_EQ(ShownUnitName(&units, v), "C");
  v.set_unit_category(-1);
  EXPECT_EQ(ShownValue(&units, v, 373.15), 373.15);
  EXPECT_EQ(ShownUnitName(&units, v), "");
}

}  // namespace
}  // namespace viewer
