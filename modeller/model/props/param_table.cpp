#include "modeller/model/props/param_table.hpp"

#include <array>

#include "modeller/model/props/model_props.hpp"

namespace modeller {

namespace {

using namespace param_ids;
namespace u = unit_categories;

constexpr ParamRow kPowerRow{kPower, "Power", u::kPower};
constexpr ParamRow kConductivityRows[3] = {{kConductivityX, "Thermal Conductivity, x", u::kThermalConductivity},
                                           {kConductivityY, "Thermal Conductivity, y", u::kThermalConductivity},
                                           {kConductivityZ, "Thermal Conductivity, z", u::kThermalConductivity}};
constexpr ParamRow kFlowRows[3] = {{kFlowRate, "Flow Rate", u::kVolumetricFlowRate},
                                   {kAngularVelocity, "Angular Velocity", u::kAngularVelocity},
                                   {kVelocity, "Velocity", u::kVelocity}};
constexpr ParamRow kAmbientPressureRow{kAmbientPressure, "Ambient pressure", u::kPressure};
constexpr ParamRow kAmbientTemperatureRow{kAmbientTemperature, "Ambient temperature", u::kTemperature};

constexpr ParamRow kSolid[] = {kPowerRow, kConductivityRows[0], kConductivityRows[1], kConductivityRows[2]};
constexpr ParamRow kPowered[] = {kPowerRow};
constexpr ParamRow kConducting[] = {kConductivityRows[0], kConductivityRows[1], kConductivityRows[2]};
constexpr ParamRow kFan[] = {kPowerRow, kFlowRows[0], kFlowRows[1], kFlowRows[2]};
constexpr ParamRow kEnclosureFan[] = {kFlowRows[0], kFlowRows[1], kFlowRows[2], kAmbientPressureRow,
                                      kAmbientTemperatureRow};
constexpr ParamRow kAmbientSide[] = {kAmbientPressureRow, kAmbientTemperatureRow};
constexpr ParamRow kVent[] = {kConductivityRows[0], kConductivityRows[1], kConductivityRows[2], kAmbientPressureRow,
                              kAmbientTemperatureRow};
constexpr ParamRow kWallPatch[] = {kAmbientTemperatureRow,
                                   {kSpecifiedTemperature, "Specified temperature", u::kTemperature},
                                   {kSpecifiedHeatFlux, "Specified heat flux", u::kHeatFlux},
                                   {kSpecifiedPower, "Specified power", u::kPower},
                                   {kHeatTransferCoefficient, "Heat transfer coefficient", u::kHeatTransferCoefficient}};
constexpr ParamRow kCooler[] = {{kColdSideTemperature, "Cold Side Temperature", u::kTemperature},
                                {kCurrent, "Current", u::kCurrent}};
constexpr ParamRow kContact[] = {{kLeadsArea, "Leads/Pins/Balls Area", u::kArea},
                                 {kLeadsConductivity, "Thermal Conductivity, Leads", u::kThermalConductivity},
                                 {kSpecifiedResistivity, "Specified Resistivity", u::kResistivity},
                                 {kInterfaceConductivity, "Thermal Conductivity, Interface", u::kThermalConductivity}};
constexpr ParamRow kResistor[] = {kPowerRow,
                                  {kResistanceJB, "Resistance, J-B", u::kThermalResistance},
                                  {kResistanceJC, "Resistance, J-C", u::kThermalResistance}};

constexpr auto kTables = [] {
  std::array<std::span<const ParamRow>, kPropsKindCount> t{};
  t[kPropsSBL] = kSolid;
  t[kPropsPVR] = kPowered;
  t[kPropsHS3] = kPowered;
  t[kPropsPLT] = kSolid;
  t[kPropsPPR] = kPowered;
  t[kPropsFAN] = kFan;
  t[kPropsHS2] = kPowered;
  t[kPropsEWP] = kWallPatch;
  t[kPropsEVT] = kVent;
  t[kPropsEFN] = kEnclosureFan;
  t[kPropsEOP] = kAmbientSide;
  t[kPropsCLP] = kConducting;
  t[kPropsCTR] = kContact;
  t[kPropsTEC] = kCooler;
  t[kPropsRES] = kResistor;
  t[kPropsTHV] = kConducting;
  return t;
}();

}  // namespace

std::span<const ParamRow> GetKindParams(std::int32_t kind) {
  if (kind < 0 || kind >= kPropsKindCount) return {};
  return kTables[static_cast<std::size_t>(kind)];
}

const ParamRow* FindKindParam(std::int32_t kind, std::int32_t id) {
  for (const ParamRow& row : GetKindParams(kind))
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace modeller
