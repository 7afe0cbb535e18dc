#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "table/default_units_table.hpp"

namespace unitra {
namespace {

TUnitsTable BuiltInTable() {
  TUnitsTable t;
  LoadDefaultUnitsTable(t);
  return t;
}

TEST(DefaultUnitsTable, HoldsTheTwentySixQuantitiesWithCaseSensitiveSearch) {
  TUnitsTable t = BuiltInTable();
  EXPECT_EQ(t.Name(), "Default units table");
  EXPECT_EQ(t.QuantityCount(), 26);
  EXPECT_EQ(t.FindQuantity("Length"), 11);
  EXPECT_EQ(t.FindQuantity("length"), -1);
  EXPECT_EQ(t.Quantity(0).Name(), "Acceleration");
  EXPECT_EQ(t.Quantity(25).Name(), "Volumetric Flow Rate");
  for (int q = 0; q < t.QuantityCount(); ++q) {
    EXPECT_EQ(t.Quantity(q).SourceUnit(), 0) << t.Quantity(q).Name();
    EXPECT_EQ(t.Quantity(q).TargetUnit(), 0) << t.Quantity(q).Name();
  }
}

TEST(DefaultUnitsTable, TemperatureUnitsKeepTheAnsiDegreeByte) {
  const TUnitsTable table = BuiltInTable();
  const TUnitQuantity& t = table.Quantity(17);
  ASSERT_EQ(t.Name(), "Temperature");
  EXPECT_EQ(t.FindUnit("\xB0K"), 0);
  EXPECT_EQ(t.FindUnit("\xB0" "C"), 1);
  EXPECT_EQ(t.FindUnit("\xB0" "F"), 2);
  EXPECT_EQ(t.Unit(1).offset, 273.15);
}

TEST(DefaultUnitsTable, TheFootIsTheDoubleFilesHaveAlwaysHeld) {
  // One unit in the last place below the double nearest 0.3048: a "cleaned" value would
  // change every file written from the built-in table.
  const double foot = BuiltInTable().Quantity(11).Unit(3).scale;
  EXPECT_EQ(foot, 0.30479999999999996);
  EXPECT_EQ(foot, std::nextafter(0.3048, 0.0));
}

// Every unit against its definition in SI. The pound-force (4.4482225959255 N) and the gallon
// (0.00378541184 m^3) are the table's own roundings of 4.4482216152605 N and 0.003785411784 m^3;
// they are taken as the table holds them, and the units derived from the pound-force are
// checked against it.
TEST(DefaultUnitsTable, EveryUnitMatchesItsDefinition) {
  constexpr double pi = std::numbers::pi;
  constexpr double in = 0.0254, ft = 0.3048, yd = 0.9144, mi = 1609.344;
  constexpr double lb = 0.45359237, g = 9.80665, btu = 1055.05585262, hr = 3600.0;
  constexpr double rankine = 5.0 / 9.0;  // one Fahrenheit degree in kelvin
  constexpr double lbf = 4.4482225959255, mm_hg = 133.32;
  struct Case {
    const char* quantity;
    const char* unit;
    double scale;
    double offset = 0.0;
  };
  const Case cases[] = {
      {"Acceleration", "m/sec^2", 1.0}, {"Acceleration", "ft/sec^2", ft}, {"Acceleration", "g", g},
      {"Angle", "deg", pi / 180}, {"Angle", "rad", 1.0}, {"Angle", "grad", pi / 200},
      {"Angular Velocity", "rpm", 2 * pi / 60}, {"Angular Velocity", "rad/sec", 1.0},
      {"Area", "m^2", 1.0}, {"Area", "mm^2", 1e-6}, {"Area", "cm^2", 1e-4}, {"Area", "km^2", 1e6},
      {"Area", "in^2", in * in}, {"Area", "ft^2", ft * ft}, {"Area", "yd^2", yd * yd},
      {"Area", "mi^2", mi * mi}, {"Area", "acre", 43560 * ft * ft}, {"Area", "hectare", 1e4},
      {"Density", "kg/m^3", 1.0}, {"Density", "lb/ft^3", lb / (ft * ft * ft)},
      {"Energy", "J", 1.0}, {"Energy", "BTU", btu}, {"Energy", "cal", 4.1868},
      {"Force", "N", 1.0}, {"Force", "kgf", g}, {"Force", "lbf", lbf},
      {"Heat Capacity", "J/kg*K", 1.0}, {"Heat Capacity", "BTU/lb*F", btu / (lb * rankine)},
      {"Heat Flux", "W/m^2", 1.0}, {"Heat Flux", "W/in^2", 1 / (in * in)},
      {"Heat Flux", "BTU/sec*m^2", btu}, {"Heat Flux", "BTU/sec*in^2", btu / (in * in)},
      {"Heat Transfer Coefficient", "W/m^2*K", 1.0},
      {"Heat Transfer Coefficient", "BTU/ft^2*hr*F", btu / (ft * ft * hr * rankine)},
      {"Inertial Resistance Factor", "1/m", 1.0}, {"Inertial Resistance Factor", "1/in", 1 / in},
      {"Inertial Resistance Factor", "1/ft", 1 / ft},
      {"Length", "mm", 1e-3}, {"Length", "m", 1.0}, {"Length", "in", in}, {"Length", "ft", ft},
      {"Length", "yd", yd}, {"Length", "km", 1e3}, {"Length", "mi", mi},
      {"Mass", "kg", 1.0}, {"Mass", "lb", lb}, {"Mass", "oz", lb / 16},
      {"Molecular Mass", "kg/mole", 1.0}, {"Molecular Mass", "lb/mole", lb},
      {"Permeability Coefficient", "m^2", 1.0}, {"Permeability Coefficient", "ft^2", ft * ft},
      {"Power", "W", 1.0}, {"Power", "BTU/sec", btu}, {"Power", "BTU/min", btu / 60},
      {"Pressure", "Pa", 1.0}, {"Pressure", "lbf/ft^2", lbf / (ft * ft)},
      {"Pressure", "lbf/in^2", lbf / (in * in)}, {"Pressure", "mm Hg", mm_hg},
      {"Pressure", "in Hg", 25.4 * mm_hg}, {"Pressure", "mm H2O", g}, {"Pressure", "in H2O", 25.4 * g},
      {"Pressure", "atm", 101325.0},
      {"Temperature", "\xB0K", 1.0}, {"Temperature", "\xB0" "C", 1.0, 273.15},
      {"Temperature", "\xB0" "F", rankine, 273.15 - 32 * rankine},
      {"Thermal Conductivity", "W/m*K", 1.0},
      {"Thermal Conductivity", "BTU/hr*ft*F", btu / (hr * ft * rankine)},
      {"Thermal Expansion Coefficient", "1/K", 1.0}, {"Thermal Expansion Coefficient", "1/F", 1 / rankine},
      {"Time", "sec", 1.0}, {"Time", "min", 60.0}, {"Time", "hr", hr}, {"Time", "yr", 365.2422 * 86400},
      {"Velocity", "m/sec", 1.0}, {"Velocity", "ft/min", ft / 60}, {"Velocity", "ft/sec", ft},
      {"Velocity", "kmh", 1000 / hr}, {"Velocity", "mph", mi / hr},
      {"Viscosity Dynamic", "Pa*sec", 1.0}, {"Viscosity Dynamic", "lbf*sec/ft^2", lbf / (ft * ft)},
      {"Viscosity Kinematic", "m^2/sec", 1.0}, {"Viscosity Kinematic", "ft^2/hr", ft * ft / hr},
      {"Volume", "m^3", 1.0}, {"Volume", "mm^3", 1e-9}, {"Volume", "cm^3", 1e-6}, {"Volume", "km^3", 1e9},
      {"Volume", "in^3", in * in * in}, {"Volume", "ft^3", ft * ft * ft}, {"Volume", "yd^3", yd * yd * yd},
      {"Volume", "mi^3", mi * mi * mi}, {"Volume", "gal", 0.00378541184},
      {"Volumetric Flow Rate", "m^3/sec", 1.0}, {"Volumetric Flow Rate", "ft^3/sec", ft * ft * ft},
      {"Volumetric Flow Rate", "ft^3/min", ft * ft * ft / 60},
  };
  const TUnitsTable t = BuiltInTable();
  int units = 0;
  for (int q = 0; q < t.QuantityCount(); ++q) units += t.Quantity(q).UnitCount();
  EXPECT_EQ(units, static_cast<int>(std::size(cases)));  // every unit of the table is listed

  for (const Case& c : cases) {
    const int q = t.FindQuantity(c.quantity);
    ASSERT_GE(q, 0) << c.quantity;
    const int u = t.Quantity(q).FindUnit(c.unit);
    ASSERT_GE(u, 0) << c.quantity << " / " << c.unit;
    const TUnitEntry& unit = t.Quantity(q).Unit(u);
    // A few units in the last place: the table's doubles were computed from the definitions.
    EXPECT_NEAR(unit.scale, c.scale, 1e-14 * c.scale) << c.quantity << " / " << c.unit;
    EXPECT_NEAR(unit.offset, c.offset, 1e-14 * (c.offset + 1)) << c.quantity << " / " << c.unit;
  }
}

}  // namespace
}  // namespace unitra
