#include "modeller/model/props/solid_block.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/materials/materials_container.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

using common::ArchiveCause;

const ClassInfo CProps_SBL::kClass =
    common::ClassOf<CProps_SBL>("CProps_SBL", &CModelProps::kClass, CProps_SBL::kSchema);
namespace {
const common::ClassRegistration reg_sbl(CProps_SBL::kClass);
}

double DependentValueAtZero(const CDependentPropImpl& value) {
  const CPieceLinearFunc* f = value.GetFunction();
  if (!value.IsDependent() || f == nullptr || f->GetCount() == 0) return value.GetIndependentValue();
  const auto& p = f->Points();
  if (0.0 <= p.front().argument) return p.front().value;
  if (0.0 >= p.back().argument) return p.back().value;
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (p[i].argument >= 0.0) {
      const double span = p[i].argument - p[i - 1].argument;
      if (span <= 0.0) return p[i].value;
      return p[i - 1].value + (p[i].value - p[i - 1].value) * (0.0 - p[i - 1].argument) / span;
    }
  }
  return p.back().value;
}

bool ConductivityView(double k[3], ScalarView& out, bool smallest_non_zero) {
  int pick = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (smallest_non_zero) {
      if (k[axis] != 0.0 && (pick < 0 || k[axis] <= k[pick])) pick = axis;
    } else if (pick < 0 || k[axis] >= k[pick]) {
      pick = axis;
    }
  }
  const bool all_zero = k[0] == 0.0 && k[1] == 0.0 && k[2] == 0.0;
  out = MakeScalarView(&k[all_zero || pick < 0 ? 0 : pick]);
  return !all_zero;
}

CProps_SBL::CProps_SBL() : heatSource(new CProps_HS3) { SetDefaults(); }

CProps_SBL::CProps_SBL(const CProps_SBL& other) : CPropsOfKind(other), heatSource(new CProps_HS3) { CopyFrom(other); }

// In the order of the record of schema 14; the older records are read below.
PropFields CProps_SBL::Fields() {
  using K = CProps_SBL;
  namespace u = unit_categories;
  namespace r = default_rules;
  constexpr FieldType d = FieldType::kF64, i = FieldType::kI32, table = FieldType::kDependent;
  static constexpr PropField kFields[] = {
      {.name = "Block type", PROP_MEMBER(K, blockType), .type = i, .value = kConducting, .min = kSpecifiedTemperature,
       .max = kLiquidCooled},
      {.name = "Specified temperature", PROP_MEMBER(K, specifiedTemperature), .type = table, .unit = u::kTemperature,
       .value = 293.15, .above = 0},
      {.name = "Thermal Conductivity, x", PROP_MEMBER(K, conductivity[0]), .type = d, .unit = u::kThermalConductivity,
       .rule = r::Conductivity, .min = 0, .param = param_ids::kConductivityX},
      {.name = "Thermal Conductivity, y", PROP_MEMBER(K, conductivity[1]), .type = d, .unit = u::kThermalConductivity,
       .rule = r::Conductivity, .min = 0, .param = param_ids::kConductivityY},
      {.name = "Thermal Conductivity, z", PROP_MEMBER(K, conductivity[2]), .type = d, .unit = u::kThermalConductivity,
       .rule = r::Conductivity, .min = 0, .param = param_ids::kConductivityZ},
      {.name = "Initial temperature", PROP_MEMBER(K, initialTemperature), .type = d, .unit = u::kTemperature,
       .value = 293.15, .min = 0, .first = 2},
      {.name = "Density", PROP_MEMBER(K, density), .type = table, .unit = u::kDensity, .rule = r::Density, .min = 0},
      {.name = "Heat capacity", PROP_MEMBER(K, heatCapacity), .type = table, .unit = u::kHeatCapacity,
       .rule = r::HeatCapacity, .min = 0},
      {.name = "Inlet temperature", PROP_MEMBER(K, inletTemperature), .type = d, .unit = u::kTemperature,
       .value = 293.15, .first = 3, .above = 0},
      {.name = "Thermal resistance", PROP_MEMBER(K, thermalResistance), .type = d, .unit = u::kThermalResistance,
       .value = 0.05, .first = 3, .above = 0},
      {.name = "Liquid flow rate", PROP_MEMBER(K, liquidFlowRate), .type = d, .unit = u::kVolumetricFlowRate,
       .value = 1e-4, .first = 8, .above = 0},
      {.name = "Emissivity", PROP_MEMBER(K, emissivity), .type = d, .rule = r::Emissivity, .min = 0, .max = 1,
       .flags = field_flags::kOpenRange},
      {.name = "Radiation", PROP_MEMBER(K, radiationEnabled), .type = i, .value = 1, .min = 0, .max = 1, .first = 1},
      {.name = "Conductivity (table)", PROP_MEMBER(K, conductivityCurve), .type = table, .unit = u::kThermalConductivity,
       .rule = r::Conductivity, .min = 0, .first = 4},
      {.name = "Resistor type", PROP_MEMBER(K, resistorType), .type = i, .value = -1, .first = 5},
      {.name = "Resistor orientation", PROP_MEMBER(K, resistorOrientation), .type = i, .first = 5},
      {.name = "Resistance, J-B", PROP_MEMBER(K, junctionBoard), .type = d, .unit = u::kThermalResistance, .first = 6},
      {.name = "Resistance, J-C", PROP_MEMBER(K, junctionCase), .type = d, .unit = u::kThermalResistance, .first = 6},
      {.name = "Solar absorptivity", PROP_MEMBER(K, solarAbsorptivity), .type = d, .rule = r::SolarAbsorptivity,
       .min = 0, .max = 1, .first = 7},
      {.name = "Resistance, J-S", PROP_MEMBER(K, junctionSide), .type = d, .unit = u::kThermalResistance, .first = 9},
      {.name = "Maximum temperature", PROP_MEMBER(K, maxTemperature), .type = d, .unit = u::kTemperature,
       .value = 573.15, .first = 11},
      {.name = "Power", PROP_MEMBER(K, heatSource), .type = FieldType::kHeatSource, .unit = u::kPower, .first = 12,
       .param = param_ids::kPower},
      {.name = "Extra switch", PROP_MEMBER(K, extraSwitch), .type = i, .first = 13, .flags = field_flags::kNotLoaded},
      {.name = "Extra value", PROP_MEMBER(K, extraValue), .type = i, .value = 27135, .first = 13},
  };
  return kFields;
}

void CProps_SBL::InitForDocument(IModelDocument& doc) {
  if (doc.HasGlobalSettings()) initialTemperature = doc.GetAmbientTemperature();
}

bool CProps_SBL::GetPower(CDependentPropImpl*& out) {
  return InnerSourcePower(blockType == kConducting, *heatSource, out);
}

bool CProps_SBL::GetInnerProps(Ref<CModelProps>& out) {
  if (blockType != kConducting) {
    out.reset();
    return false;
  }
  out.reset(heatSource.get());
  return true;
}

bool CProps_SBL::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  return ExposeSurface(out, &emissivity, &emissivity);
}

bool CProps_SBL::CanDisableRadiation() const {
  switch (blockType) {
    case kConducting: return !(IsConductivityZero() && !conductivityCurve.IsDependent());
    case kLiquidCooled: return true;
    default: return false;
  }
}

bool CProps_SBL::CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  out.reset(ConductingSolverCopy(*this, comp, placement, scale).get());
  return true;
}

std::int32_t CProps_SBL::GetMaxTableSize() const {
  return std::max({heatSource->GetMaxTableSize(), DependentTableSize(heatCapacity), DependentTableSize(density),
                   DependentTableSize(conductivityCurve), DependentTableSize(specifiedTemperature)});
}

std::string CProps_SBL::GetMaterialName() const {
  double k[3] = {conductivity[0], conductivity[1], conductivity[2]};
  if (conductivityCurve.IsDependent()) k[0] = k[1] = k[2] = DependentValueAtZero(conductivityCurve);
  std::string name =
      DescribeSolidMaterial(k[0], k[1], k[2], DependentValueAtZero(density), DependentValueAtZero(heatCapacity));
  return name.empty() ? "Unknown" : name;
}

bool CProps_SBL::IsParamSupported(std::int32_t id) const { return ConductingParamSupported(conductivity, id); }

std::int32_t CProps_SBL::SetParam(std::int32_t id, double value) {
  if (id == param_ids::kPower) return heatSource->SetParam(id, value);
  if (id < param_ids::kConductivityX || id > param_ids::kConductivityZ || !(value >= 0.0)) return 0;
  if (id == param_ids::kConductivityX && conductivity[0] == conductivity[1] && conductivity[1] == conductivity[2]) {
    conductivity[0] = conductivity[1] = conductivity[2] = value;
  } else {
    conductivity[id - 10] = value;
  }
  return 1;
}

void CProps_SBL::SetConductivity(double kx, double ky, double kz) {
  conductivity[0] = kx;
  conductivity[1] = ky;
  conductivity[2] = kz;
  conductivityCurve.SetIndependentValue(kx);
}

void CProps_SBL::SetDefaultMaterial() {
  SetConductivity(2.0);
  density = CDependentPropImpl(1900.0);
  heatCapacity = CDependentPropImpl(2500.0);
}

bool CProps_SBL::IsDefaultMaterial() const {
  return conductivity[0] == 2.0 && conductivity[1] == 2.0 && conductivity[2] == 2.0 && !density.IsDependent() &&
         density.GetIndependentValue() == 1900.0 && !heatCapacity.IsDependent() &&
         heatCapacity.GetIndependentValue() == 2500.0;
}

void CProps_SBL::serialize(Archive& ar) {
  const auto older = SerializeCurrentFields(ar, kSchema);
  if (!older) return;
  const std::uint32_t s = *older;
  // Older records: the power in the set itself, between its other values, and the density and
  // heat capacity as plain numbers.
  SetDefaults();
  if (s >= 2) ReadBasePart(ar);
  CProps_HSx& hs = *heatSource;
  blockType = ar.readI32();
  if (s < 2) ReadDependentPropFromDouble(ar, specifiedTemperature);
  else specifiedTemperature.ReadArchive(ar);
  for (double& k : conductivity) k = ar.readF64();
  if (s < 2) ReadDependentPropFromDouble(ar, hs.timePower);
  else if (s < 12) hs.timePower.ReadArchive(ar);
  if (s >= 2) initialTemperature = ar.readF64();
  ReadDependentPropFromDouble(ar, density);
  ReadDependentPropFromDouble(ar, heatCapacity);
  if (s >= 3) {
    inletTemperature = ar.readF64();
    thermalResistance = ar.readF64();
  }
  liquidFlowRate = s >= 8 ? ar.readF64() : 1e-4;
  emissivity = ar.readF64();
  radiationEnabled = s >= 1 ? ar.readI32() : 1;
  if (s >= 4) conductivityCurve.ReadArchive(ar);
  else conductivityCurve = CDependentPropImpl(conductivity[0]);
  if (s >= 5) {
    resistorType = ar.readI32();
    resistorOrientation = ar.readI32();
  }
  if (s >= 6) {
    junctionBoard = ar.readF64();
    junctionCase = ar.readF64();
  }
  solarAbsorptivity = s >= 7 ? ar.readF64() : 0.9;
  junctionSide = s >= 9 ? ar.readF64() : 0.0;
  if (s < 12) hs.ReadOldPowerMode(ar, s == 10 || s == 11);
  maxTemperature = s >= 11 ? ar.readF64() : 573.15;
  if (s >= 12) {
    Ref<CProps_HSx> inner;
    ReadCounted(ar, inner);
    if (!inner) ar.fail(ArchiveCause::Generic, "a solid block without its heat source");
    heatSource = inner;
  }
  if (s >= 13) {
    ar.readI32();  // the first trailing member is reset by every load
    extraValue = ar.readI32();
  }
  extraSwitch = 0;
}

}  // namespace modeller
