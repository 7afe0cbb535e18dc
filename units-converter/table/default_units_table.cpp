#include "table/default_units_table.hpp"

#include <initializer_list>

namespace unitra {

namespace {

struct UnitRow {
  const char* name;
  double scale;
  double offset = 0.0;
};

void AddQuantity(TUnitsTable& table, const char* name, std::initializer_list<UnitRow> units) {
  TUnitQuantity& quantity = table.AddQuantity();
  quantity.Reset(name);
  for (const UnitRow& unit : units) quantity.AddUnit().Set(unit.name, unit.scale, unit.offset);
}

}  // namespace

// The temperature units begin with the degree sign of the Windows ANSI code page.
#define DEGREE "\xB0"

void LoadDefaultUnitsTable(TUnitsTable& table) {
  table.Reset(kDefaultUnitsTableName);
  AddQuantity(table, "Acceleration", {{"m/sec^2", 1.0}, {"ft/sec^2", 0.30479999999999996}, {"g", 9.80665}});
  AddQuantity(table, "Angle", {{"deg", 0.017453292519943295}, {"rad", 1.0}, {"grad", 0.015707963267948967}});
  AddQuantity(table, "Angular Velocity", {{"rpm", 0.10471975511965977}, {"rad/sec", 1.0}});
  AddQuantity(table, "Area",
              {{"m^2", 1.0}, {"mm^2", 1e-06}, {"cm^2", 0.0001}, {"km^2", 1000000.0}, {"in^2", 0.00064516},
               {"ft^2", 0.09290303999999998}, {"yd^2", 0.8361273599999998}, {"mi^2", 2589988.1103359996},
               {"acre", 4046.8564224}, {"hectare", 10000.0}});
  AddQuantity(table, "Density", {{"kg/m^3", 1.0}, {"lb/ft^3", 16.018463373960145}});
  AddQuantity(table, "Energy", {{"J", 1.0}, {"BTU", 1055.05585262}, {"cal", 4.1868}});
  AddQuantity(table, "Force", {{"N", 1.0}, {"kgf", 9.80665}, {"lbf", 4.4482225959255}});
  AddQuantity(table, "Heat Capacity", {{"J/kg*K", 1.0}, {"BTU/lb*F", 4186.799999999999}});
  AddQuantity(table, "Heat Flux",
              {{"W/m^2", 1.0}, {"W/in^2", 1550.0031000062002}, {"BTU/sec*m^2", 1055.05585262},
               {"BTU/sec*in^2", 1635339.8422406844}});
  AddQuantity(table, "Heat Transfer Coefficient", {{"W/m^2*K", 1.0}, {"BTU/ft^2*hr*F", 5.678263341113488}});
  AddQuantity(table, "Inertial Resistance Factor", {{"1/m", 1.0}, {"1/in", 39.37007874015748}, {"1/ft", 3.280839895013124}});
  AddQuantity(table, "Length",
              {{"mm", 0.001}, {"m", 1.0}, {"in", 0.0254}, {"ft", 0.30479999999999996}, {"yd", 0.9143999999999999},
               {"km", 1000.0}, {"mi", 1609.3439999999998}});
  AddQuantity(table, "Mass", {{"kg", 1.0}, {"lb", 0.45359237}, {"oz", 0.028349523125}});
  AddQuantity(table, "Molecular Mass", {{"kg/mole", 1.0}, {"lb/mole", 0.45359237}});
  AddQuantity(table, "Permeability Coefficient", {{"m^2", 1.0}, {"ft^2", 0.09290303999999998}});
  AddQuantity(table, "Power", {{"W", 1.0}, {"BTU/sec", 1055.05585262}, {"BTU/min", 17.584264210333334}});
  AddQuantity(table, "Pressure",
              {{"Pa", 1.0}, {"lbf/ft^2", 47.880269536126065}, {"lbf/in^2", 6894.758813202152}, {"mm Hg", 133.32},
               {"in Hg", 3386.3279999999995}, {"mm H2O", 9.80665}, {"in H2O", 249.08890999999997}, {"atm", 101325.0}});
  AddQuantity(table, "Temperature",
              {{DEGREE "K", 1.0}, {DEGREE "C", 1.0, 273.15}, {DEGREE "F", 0.5555555555555556, 255.3722222222222}});
  AddQuantity(table, "Thermal Conductivity", {{"W/m*K", 1.0}, {"BTU/hr*ft*F", 1.7307346663713914}});
  AddQuantity(table, "Thermal Expansion Coefficient", {{"1/K", 1.0}, {"1/F", 1.7999999999999998}});
  AddQuantity(table, "Time", {{"sec", 1.0}, {"min", 60.0}, {"hr", 3600.0}, {"yr", 31556926.08}});
  AddQuantity(table, "Velocity",
              {{"m/sec", 1.0}, {"ft/min", 0.0050799999999999994}, {"ft/sec", 0.30479999999999996},
               {"kmh", 0.2777777777777778}, {"mph", 0.44703999999999994}});
  AddQuantity(table, "Viscosity Dynamic", {{"Pa*sec", 1.0}, {"lbf*sec/ft^2", 47.880269536126065}});
  AddQuantity(table, "Viscosity Kinematic", {{"m^2/sec", 1.0}, {"ft^2/hr", 2.5806399999999994e-05}});
  AddQuantity(table, "Volume",
              {{"m^3", 1.0}, {"mm^3", 1e-09}, {"cm^3", 1.0000000000000002e-06}, {"km^3", 1000000000.0},
               {"in^3", 1.6387064e-05}, {"ft^3", 0.02831684659199999}, {"yd^3", 0.7645548579839997},
               {"mi^3", 4168181825.4405785}, {"gal", 0.00378541184}});
  AddQuantity(table, "Volumetric Flow Rate",
              {{"m^3/sec", 1.0}, {"ft^3/sec", 0.02831684659199999}, {"ft^3/min", 0.0004719474431999998}});
}

#undef DEGREE

}  // namespace unitra
