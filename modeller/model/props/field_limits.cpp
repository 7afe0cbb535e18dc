#include "modeller/model/props/field_limits.hpp"

#include <algorithm>
#include <limits>

#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

struct CategoryLimit {
  std::int32_t unit;
  double magnitude;  // SI; the value lies within -magnitude .. magnitude
};

namespace u = unit_categories;
// Beyond each of these no electronics model is built; they stop 1e300 and its kin, not engineers.
constexpr CategoryLimit kCategoryLimits[] = {
    {u::kAngle, 1.0e3},                 // rad
    {u::kAngularVelocity, 1.0e6},       // rad/s
    {u::kArea, 1.0e8},                  // m2, the square of the model's length
    {u::kDensity, 1.0e5},               // kg/m3
    {u::kHeatCapacity, 1.0e6},          // J/(kg K)
    {u::kHeatFlux, 1.0e10},             // W/m2
    {u::kHeatTransferCoefficient, 1.0e8},
    {u::kLength, common::kMaxModelLength},
    {u::kMassFlowRate, 1.0e5},          // kg/s
    {u::kPower, 1.0e9},                 // W
    {u::kPressure, 1.0e9},              // Pa
    {u::kResistivity, 1.0e20},          // flow resistance of porous media
    {u::kTemperature, 1.0e5},           // K
    {u::kThermalConductivity, 1.0e7},   // W/(m K), heat pipes' effective values included
    {u::kThermalResistance, 1.0e12},    // K/W
    {u::kTime, 1.0e10},                 // s
    {u::kVelocity, 1.0e4},              // m/s
    {u::kVolumetricFlowRate, 1.0e4},    // m3/s
    {u::kElectricalResistivity, 1.0e10},
    {u::kSeebeck, 1.0},                 // V/K
    {u::kCurrent, 1.0e6},               // A
    {u::kVoltage, 1.0e7},               // V
    {u::kLatentHeat, 1.0e8},            // J/kg
};
constexpr double kUncategorised = 1.0e30;  // a permeability of 1e20 stands for "none"

double Magnitude(std::int32_t unit) {
  for (const CategoryLimit& c : kCategoryLimits)
    if (c.unit == unit) return c.magnitude;
  return kUncategorised;
}

}  // namespace

common::ValueRange FieldLoadRange(const PropField& field) {
  double m = Magnitude(field.unit);
  // A whole number is kept in 32 bits: a count of 1e20 has no value there.
  if (field.type == FieldType::kI32 || field.type == FieldType::kFlagByte)
    m = std::min(m, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  return {field.name, std::max(field.min, -m), std::min(field.max, m)};
}

}  // namespace modeller
