// The built-in units. Factors are the exact doubles the stored tables of earlier versions carry
// (for example 0.30479999999999996 for a foot), so that merging and comparing stay bit-equal.
#include "common/units/units_table.hpp"

namespace common {

namespace {
struct UnitRow {
  const char* name;
  double factor;
  double offset;
};
struct CategoryRow {
  const char* name;
  std::vector<UnitRow> units;
};

const std::vector<CategoryRow>& Rows() {
  static const std::vector<CategoryRow> rows = {
      {"Acceleration", {{"m/sec^2", 1.0, 0}, {"ft/sec^2", 0.30479999999999996, 0}}},
      {"Angle", {{"deg", 0.017453292519943295, 0}, {"rad", 1.0, 0}, {"grad", 0.015707963267948967, 0}}},
      {"Angular Velocity", {{"rpm", 0.10471975511965977, 0}, {"rad/sec", 1.0, 0}}},
      {"Area",
       {{"m^2", 1.0, 0}, {"mm^2", 1e-06, 0}, {"cm^2", 0.0001, 0}, {"in^2", 0.00064516, 0},
        {"ft^2", 0.09290303999999998, 0}, {"yd^2", 0.8361273599999998, 0}}},
      {"Density", {{"kg/m^3", 1.0, 0}, {"lb/ft^3", 16.018463373960145, 0}}},
      {"Heat Capacity", {{"J/kg*K", 1.0, 0}, {"BTU/lb*F", 4186.799999999999, 0}}},
      {"Heat Flux", {{"W/m^2", 1.0, 0}, {"BTU/sec*m^2", 1055.05585262, 0}, {"BTU/sec*in^2", 1635339.8422406844, 0}}},
      {"Heat Transfer Coefficient", {{"W/m^2*K", 1.0, 0}, {"BTU/ft^2*hr*F", 5.678263341113488, 0}}},
      {"Inertial Resistance Factor", {{"1/m", 1.0, 0}, {"1/in", 39.37007874015748, 0}, {"1/ft", 3.280839895013124, 0}}},
      {"Length",
       {{"mm", 0.001, 0}, {"cm", 0.01, 0}, {"m", 1.0, 0}, {"km", 1000.0, 0}, {"in", 0.0254, 0},
        {"ft", 0.30479999999999996, 0}, {"yd", 0.9143999999999999, 0}, {"mi", 1609.3439999999998, 0},
        {"thou", 2.54e-05, 0}, {"mil", 2.54e-05, 0}, {"U", 0.044449999999999996, 0}}},
      {"Mass", {{"kg", 1.0, 0}, {"lb", 0.45359237, 0}}},
      {"Mass Flow Rate",
       {{"kg/sec", 1.0, 0}, {"kg/min", 0.016666666666666666, 0}, {"lb/sec", 0.45359237, 0},
        {"lb/min", 0.007559872833333333, 0}}},
      {"Molecular Mass", {{"g/mole", 1.0, 0}, {"lb/mole", 0.45359237, 0}}},
      {"Permeability Coefficient", {{"m^2", 1.0, 0}, {"ft^2", 0.09290303999999998, 0}}},
      {"Power",
       {{"W", 1.0, 0}, {"BTU/sec", 1055.05585262, 0}, {"BTU/min", 17.584264210333334, 0}, {"kW", 1000.0, 0},
        {"Ton", 3516.852842067, 0}}},
      {"Pressure",
       {{"Pa", 1.0, 0}, {"lbf/ft^2", 47.880269536126065, 0}, {"lbf/in^2", 6894.758813202152, 0},
        {"mm Hg", 133.32, 0}, {"in Hg", 3386.3279999999995, 0}, {"mm H2O", 9.80665, 0}, {"atm", 101325.0, 0},
        {"in H2O", 249.08890999999997, 0}}},
      {"Pressure Gradient",
       {{"Pa/m", 1.0, 0}, {"lbf/ft^3", 157.08749847810392, 0}, {"lbf/in^3", 271447.19737016346, 0}}},
      {"Resistivity", {{"K*m^2/W", 1.0, 0}, {"K*mm^2/W", 1e-06, 0}, {"K*in^2/W", 0.00064516, 0}}},
      {"Surface Roughness", {{"mm", 0.001, 0}, {"m", 1.0, 0}, {"in", 0.0254, 0}, {"ft", 0.30479999999999996, 0}}},
      {"Temperature", {{"K", 1.0, 0}, {"C", 1.0, 273.15}, {"F", 0.5555555555555556, 255.3722222222222}}},
      {"Thermal Conductivity", {{"W/m*K", 1.0, 0}, {"BTU/hr*ft*F", 1.7307346663713914, 0}}},
      {"Thermal Expansion Coefficient", {{"1/K", 1.0, 0}, {"1/F", 1.7999999999999998, 0}}},
      {"Thermal Resistance", {{"C/W", 1.0, 0}}},
      {"Time", {{"sec", 1.0, 0}, {"msec", 0.001, 0}, {"min", 60.0, 0}, {"hour", 3600.0, 0}}},
      {"Turbulence Kinetic Energy", {{"m^2/s^2", 1.0, 0}}},
      {"Velocity", {{"m/sec", 1.0, 0}, {"ft/min", 0.0050799999999999994, 0}, {"ft/sec", 0.30479999999999996, 0}}},
      {"Viscosity Dynamic", {{"Pa*sec", 1.0, 0}, {"lbf*sec/ft^2", 47.880269536126065, 0}}},
      {"Viscosity Kinematic", {{"m^2/sec", 1.0, 0}, {"ft^2/hr", 2.5806399999999994e-05, 0}}},
      {"Volumetric Flow Rate",
       {{"m^3/sec", 1.0, 0}, {"ft^3/sec", 0.02831684659199999, 0}, {"ft^3/min", 0.0004719474431999998, 0},
        {"L/min", 1.6666666666666667e-05, 0}, {"Gal/min", 6.309019733333333e-05, 0}}},
      {"Electrical Resistivity", {{"Ohm*m", 1.0, 0}}},
      {"Seebeck Coefficient", {{"Volt/K", 1.0, 0}}},
      {"Current", {{"Amps", 1.0, 0}}},
      {"Voltage", {{"Volt", 1.0, 0}}},
      {"Volume",
       {{"cm^3", 1.0000000000000002e-06, 0}, {"m^3", 1.0, 0}, {"mm^3", 1e-09, 0}, {"in^3", 1.6387064e-05, 0},
        {"ft^3", 0.02831684659199999, 0}, {"yd^3", 0.7645548579839997, 0}}},
      {"Latent Heat", {{"J/kg", 1.0, 0}, {"BTU/lb", 2326.0, 0}}},
  };
  return rows;
}
}  // namespace

std::vector<CUnitsCategory> BuiltInUnitCategories() {
  std::vector<CUnitsCategory> out;
  for (const CategoryRow& row : Rows()) {
    CUnitsCategory c;
    c.name = row.name;
    for (const UnitRow& u : row.units) c.units.push_back({u.name, "", u.factor, u.offset});
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace common
