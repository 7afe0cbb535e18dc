#include "modeller/model/props/cooling_contact.hpp"

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {
template <class T>
common::Persistent* MakeScalarKind() {
  return new T;
}
}  // namespace

const ClassInfo CProps_CLP::kClass{"CProps_CLP", &CModelProps::kClass, CProps_CLP::kSchema, true, &MakeScalarKind<CProps_CLP>};
const ClassInfo CProps_CPL::kClass{"CProps_CPL", &CModelProps::kClass, CProps_CPL::kSchema, true, &MakeScalarKind<CProps_CPL>};
const ClassInfo CProps_CTR::kClass{"CProps_CTR", &CModelProps::kClass, CProps_CTR::kSchema, true, &MakeScalarKind<CProps_CTR>};
namespace {
const common::ClassRegistration reg_clp(CProps_CLP::kClass), reg_cpl(CProps_CPL::kClass), reg_ctr(CProps_CTR::kClass);
}

namespace u = unit_categories;
using field_flags::kThreeAxes;
using field_flags::kParamReadOnly;

// ---- cooling pipe ----

PropFields CProps_CLP::Fields() {
  using K = CProps_CLP;
  static constexpr PropField kFields[] = {
      {.name = "Density", PROP_MEMBER(K, density), .type = FieldType::kF64, .unit = u::kDensity,
       .rule = default_rules::Density, .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Heat Capacity", PROP_MEMBER(K, heatCapacity), .type = FieldType::kF64, .unit = u::kHeatCapacity,
       .rule = default_rules::HeatCapacity, .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Thermal Conductivity", PROP_MEMBER(K, conductivity), .type = FieldType::kF64,
       .unit = u::kThermalConductivity, .value = 0.074, .min = 0, .param = param_ids::kConductivityX,
       .flags = kThreeAxes | field_flags::kAboveMin | kParamReadOnly},  // answered when asked, never offered to a study
      {.name = "Flow Rate", PROP_MEMBER(K, flowRate), .type = FieldType::kF64, .unit = u::kVolumetricFlowRate, .value = 1.0},
      {.name = "Inlet Temperature", PROP_MEMBER(K, inletTemperature), .type = FieldType::kF64, .unit = u::kTemperature,
       .value = 293.15, .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Outlet Temperature", PROP_MEMBER(K, outletTemperature), .type = FieldType::kF64, .unit = u::kTemperature,
       .value = 293.15, .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Inlet Temperature Given", PROP_MEMBER(K, inletGiven), .type = FieldType::kI32, .value = 1, .min = 0, .max = 1},
      {.name = "Outlet Temperature Given", PROP_MEMBER(K, outletGiven), .type = FieldType::kI32, .value = 1, .min = 0, .max = 1},
  };
  return kFields;
}

// ---- cold plate ----

PropFields CProps_CPL::Fields() {
  using K = CProps_CPL;
  static constexpr PropField kFields[] = {
      {.name = "Thermal Resistivity", PROP_MEMBER(K, thermalResistivity), .type = FieldType::kF64, .unit = u::kResistivity,
       .value = 0.0008, .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Density", PROP_MEMBER(K, density), .type = FieldType::kF64, .unit = u::kDensity, .value = 1000.0,
       .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Heat Capacity", PROP_MEMBER(K, heatCapacity), .type = FieldType::kF64, .unit = u::kHeatCapacity,
       .value = 4200.0, .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Flow Rate", PROP_MEMBER(K, flowRate), .type = FieldType::kF64, .unit = u::kVolumetricFlowRate,
       .value = 0.00012618, .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Inlet Temperature", PROP_MEMBER(K, inletTemperature), .type = FieldType::kF64, .unit = u::kTemperature,
       .value = 293.15, .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Coolant", PROP_MEMBER(K, coolant), .type = FieldType::kI32, .value = kWater, .min = kWater, .max = kCustom},
  };
  return kFields;
}

void CProps_CPL::GetCoolantProperties(std::int32_t coolant_kind, double& d, double& c) {
  if (coolant_kind == kWater) {
    d = 1000.0;
    c = 4200.0;
  } else if (coolant_kind == kGlycol) {
    d = 1100.0;
    c = 2400.0;
  }
}

// ---- contact resistance ----

// Negative areas and conductivities are refused; a specified resistivity is taken as given.
PropFields CProps_CTR::Fields() {
  using K = CProps_CTR;
  static constexpr PropField kFields[] = {
      {.name = "Contact Type", PROP_MEMBER(K, contactType), .type = FieldType::kI32, .value = kLeads, .min = kLeads, .max = kAirGap},
      {.name = "Leads/Pins/Balls Area", PROP_MEMBER(K, leadsArea), .type = FieldType::kF64, .unit = u::kArea,
       .value = 0.0001, .min = 0, .param = param_ids::kLeadsArea},
      {.name = "Specified Resistivity", PROP_MEMBER(K, resistivity), .type = FieldType::kF64, .unit = u::kResistivity,
       .value = 0.026, .param = param_ids::kSpecifiedResistivity},
      {.name = "Thermal Conductivity, Leads", PROP_MEMBER(K, leadsConductivity), .type = FieldType::kF64,
       .unit = u::kThermalConductivity, .rule = default_rules::Conductivity, .min = 0, .param = param_ids::kLeadsConductivity},
      {.name = "Thermal Conductivity, Interface", PROP_MEMBER(K, interfaceConductivity), .type = FieldType::kF64,
       .unit = u::kThermalConductivity, .rule = default_rules::Conductivity, .min = 0, .param = param_ids::kInterfaceConductivity},
      {.name = "Thickness", PROP_MEMBER(K, thickness), .type = FieldType::kF64, .unit = u::kLength, .value = 0.001, .min = 0},
  };
  return kFields;
}

bool CProps_CTR::GetConductivity(ScalarView& out, bool) {
  if (contactType == kLeads) out = MakeScalarView(&leadsConductivity);
  else if (contactType == kInterface) out = MakeScalarView(&interfaceConductivity);
  else return None(out);
  return true;
}

bool CProps_CTR::IsConductivityZero() const {
  if (contactType == kLeads) return leadsConductivity == 0.0;
  if (contactType == kInterface) return interfaceConductivity == 0.0;
  return false;
}

double CProps_CTR::GetFaceValue(IModelDocument* doc, const TBox3D& box, std::int32_t axis) const {
  const double kf = doc != nullptr ? doc->GetFluidConductivity() : 0.0;
  const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
  const double area = (box.max(a1) - box.min(a1)) * (box.max(a2) - box.min(a2));
  switch (contactType) {
    case kLeads:
      if (leadsArea >= area) return leadsConductivity;
      return (leadsConductivity - kf) * leadsArea / area + kf;
    case kInterface: return interfaceConductivity;
    case kResistivity: return resistivity != 0.0 ? thickness / resistivity : 0.0;
    case kAirGap: return kf;
    default: return 0.0;
  }
}

}  // namespace modeller
