// The parameters each property-set kind answers through IParamProperty, one table a kind: the
// identifier, the name the parameter lists show and the units category its value is shown in.
// Dialogs, studies, importers and the scripted run read them here; they come from the rows of
// the kinds' fields that have a parameter. A set's own IsParamSupported says which of its rows
// are in force for its present choices (a wall patch's type, an isotropic plate).
#pragma once

#include <cstdint>
#include <span>

#include "modeller/model/context/param_ids.hpp"

namespace modeller {

// Category indexes of the program's units table.
namespace unit_categories {
inline constexpr std::int32_t kNone = -1, kAngle = 1, kAngularVelocity = 2, kArea = 3, kDensity = 4, kHeatCapacity = 5,
                              kHeatFlux = 6, kHeatTransferCoefficient = 7, kInertialResistanceFactor = 8, kLength = 9,
                              kMassFlowRate = 11, kMolecularMass = 12, kPermeabilityCoefficient = 13, kPower = 14,
                              kPressure = 15, kResistivity = 17, kTemperature = 19, kThermalConductivity = 20,
                              kThermalExpansionCoefficient = 21, kThermalResistance = 22, kTime = 23, kVelocity = 25,
                              kViscosityDynamic = 26, kViscosityKinematic = 27, kVolumetricFlowRate = 28,
                              kElectricalResistivity = 29, kSeebeck = 30, kCurrent = 31, kVoltage = 32,
                              kLatentHeat = 34;
}  // namespace unit_categories

struct ParamRow {
  std::int32_t id;
  const char* name;
  std::int32_t unit;  // units-table category, unit_categories::kNone without one
};

// The rows of a kind (0..28), in identifier order; empty for a kind without parameters or an
// unknown kind.
std::span<const ParamRow> GetKindParams(std::int32_t kind);
// The row of an identifier among a kind's; null when the kind has no such parameter.
const ParamRow* FindKindParam(std::int32_t kind, std::int32_t id);

}  // namespace modeller
