#include "modeller/model/props/plate.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/materials/materials_container.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

const ClassInfo CProps_PLT::kClass =
    common::ClassOf<CProps_PLT>("CProps_PLT", &CModelProps::kClass, CProps_PLT::kSchema);
namespace {
const common::ClassRegistration reg_plt(CProps_PLT::kClass);
}

CProps_PLT::CProps_PLT() : heatSource(new CProps_HS2) { SetDefaults(); }

CProps_PLT::CProps_PLT(const CProps_PLT& other) : CPropsOfKind(other), heatSource(new CProps_HS2) { CopyFrom(other); }

// In the order of the record of schema 7; the older records are read below.
PropFields CProps_PLT::Fields() {
  using K = CProps_PLT;
  namespace u = unit_categories;
  namespace r = default_rules;
  constexpr FieldType d = FieldType::kF64, i = FieldType::kI32;
  static constexpr PropField kFields[] = {
      {.name = "Thickness", PROP_MEMBER(K, thickness), .type = d, .unit = u::kLength, .value = 0.001, .min = 0},
      {.name = "Thermal model", PROP_MEMBER(K, thermalModel), .type = i, .value = kConjugate,
       .min = kSpecifiedTemperature, .max = kColdPlate},
      {.name = "Specified temperature", PROP_MEMBER(K, specifiedTemperature), .type = FieldType::kDependent,
       .unit = u::kTemperature, .value = 293.15, .above = 0},
      {.name = "Thermal Conductivity, x", PROP_MEMBER(K, conductivity[0]), .type = d, .unit = u::kThermalConductivity,
       .rule = r::Conductivity, .min = 0, .param = param_ids::kConductivityX},
      // Stored, but a load takes x's value: x and y are the one in-plane conductivity.
      {.name = "Thermal Conductivity, y", PROP_MEMBER(K, conductivity[1]), .type = d, .unit = u::kThermalConductivity,
       .rule = r::Conductivity, .min = 0, .param = param_ids::kConductivityY, .flags = field_flags::kNotLoaded},
      {.name = "Thermal Conductivity, z", PROP_MEMBER(K, conductivity[2]), .type = d, .unit = u::kThermalConductivity,
       .rule = r::Conductivity, .min = 0, .param = param_ids::kConductivityZ},
      {.name = "Inlet temperature", PROP_MEMBER(K, inletTemperature), .type = d, .unit = u::kTemperature,
       .value = 293.15, .first = 3, .above = 0},
      {.name = "Thermal resistance", PROP_MEMBER(K, thermalResistance), .type = d, .unit = u::kThermalResistance,
       .value = 0.05, .first = 3, .above = 0},
      {.name = "Flow rate", PROP_MEMBER(K, flowRate), .type = d, .unit = u::kVolumetricFlowRate, .value = 5e-6,
       .first = 5, .above = 0},
      {.name = "Emissivity, + side", PROP_MEMBER(K, emissivityPlus), .type = d, .rule = r::Emissivity, .min = 0, .max = 1,
       .flags = field_flags::kOpenRange},
      {.name = "Emissivity, - side", PROP_MEMBER(K, emissivityMinus), .type = d, .rule = r::Emissivity, .min = 0,
       .max = 1, .flags = field_flags::kOpenRange},
      {.name = "Roughness, + side", PROP_MEMBER(K, roughnessPlus), .type = d, .unit = u::kLength, .value = 0.001,
       .min = 0},
      {.name = "Roughness, - side", PROP_MEMBER(K, roughnessMinus), .type = d, .unit = u::kLength, .value = 0.001,
       .min = 0},
      {.name = "Radiation", PROP_MEMBER(K, radiationEnabled), .type = i, .value = 1, .min = 0, .max = 1, .first = 1},
      {.name = "Solar absorptivity", PROP_MEMBER(K, solarAbsorptivity), .type = d, .rule = r::SolarAbsorptivity,
       .min = 0, .max = 1, .first = 4},
      {.name = "Power", PROP_MEMBER(K, heatSource), .type = FieldType::kHeatSource, .unit = u::kPower, .first = 7,
       .param = param_ids::kPower},
  };
  return kFields;
}

bool CProps_PLT::GetPower(CDependentPropImpl*& out) {
  return InnerSourcePower(thermalModel == kConjugate, *heatSource, out);
}

bool CProps_PLT::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  return ExposeSurface(out, &emissivityMinus, &emissivityPlus);
}

bool CProps_PLT::GetConductivity(ScalarView& out, bool smallest_non_zero) {
  const bool any = ConductivityView(conductivity, out, smallest_non_zero);
  return smallest_non_zero ? any : true;
}

bool CProps_PLT::CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  Ref<CProps_PLT> copy = ConductingSolverCopy(*this, comp, placement, scale);
  const double normal[3] = {0.0, 0.0, 1.0};
  double n[3];
  common::ApplyAxisRotation(normal, placement.Rot, n);
  if (n[0] + n[1] + n[2] < 0.0) {
    // Mounted upside down: the + side now faces -z.
    std::swap(copy->roughnessPlus, copy->roughnessMinus);
    std::swap(copy->emissivityPlus, copy->emissivityMinus);
  }
  out.reset(copy.get());
  return true;
}

bool CProps_PLT::GetInnerProps(Ref<CModelProps>& out) {
  if (thermalModel != kConjugate) {
    out.reset();
    return false;
  }
  out.reset(heatSource.get());
  return true;
}

std::int32_t CProps_PLT::GetMaxTableSize() const {
  return std::max(heatSource->GetMaxTableSize(), DependentTableSize(specifiedTemperature));
}

std::string CProps_PLT::GetMaterialName() const {
  if (thermalModel != kConjugate) return {};
  return DescribeSolidMaterial(conductivity[0], conductivity[1], conductivity[2], 0.0, 0.0);
}

bool CProps_PLT::IsParamSupported(std::int32_t id) const { return ConductingParamSupported(conductivity, id); }

std::int32_t CProps_PLT::SetParam(std::int32_t id, double value) {
  if (id == param_ids::kPower) return heatSource->SetParam(id, value);
  if (id < param_ids::kConductivityX || id > param_ids::kConductivityZ || !(value >= 0.0)) return 0;
  const bool isotropic = conductivity[0] == conductivity[1] && conductivity[1] == conductivity[2];
  if (id == param_ids::kConductivityZ) {
    conductivity[2] = value;
  } else {
    conductivity[0] = conductivity[1] = value;
    if (id == param_ids::kConductivityX && isotropic) conductivity[2] = value;
  }
  return 1;
}

void CProps_PLT::serialize(Archive& ar) {
  const auto older = SerializeCurrentFields(ar, kSchema);
  if (!older) {
    if (ar.isLoading()) conductivity[1] = conductivity[0];
    return;
  }
  const std::uint32_t s = *older;
  // Older records: the power in the set itself, between its other values.
  SetDefaults();
  if (s >= 2) ReadBasePart(ar);
  CProps_HSx& hs = *heatSource;
  thickness = ar.readF64();
  thermalModel = ar.readI32();
  if (s < 2) ReadDependentPropFromDouble(ar, specifiedTemperature);
  else specifiedTemperature.ReadArchive(ar);
  for (double& k : conductivity) k = ar.readF64();
  conductivity[1] = conductivity[0];
  if (s < 2) {
    ReadDependentPropFromDouble(ar, hs.timePower);
  } else if (s <= 6) {
    hs.timePower.ReadArchive(ar);
    if (s >= 3) {
      inletTemperature = ar.readF64();
      thermalResistance = ar.readF64();
    }
    if (s >= 5) flowRate = ar.readF64();
  } else {
    inletTemperature = ar.readF64();
    thermalResistance = ar.readF64();
    flowRate = ar.readF64();
  }
  emissivityPlus = ar.readF64();
  emissivityMinus = ar.readF64();
  roughnessPlus = ar.readF64();
  roughnessMinus = ar.readF64();
  radiationEnabled = s >= 1 ? ar.readI32() : 1;
  solarAbsorptivity = s >= 4 ? ar.readF64() : 0.9;
  hs.ReadOldPowerMode(ar, s == 6);
}

}  // namespace modeller
