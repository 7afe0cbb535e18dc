#include "modeller/model/props/porous_volume.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

const ClassInfo CProps_PVR::kClass =
    common::ClassOf<CProps_PVR>("CProps_PVR", &CModelProps::kClass, CProps_PVR::kSchema);
namespace {
const common::ClassRegistration reg_pvr(CProps_PVR::kClass);
}

CProps_PVR::CProps_PVR() : heatSource(new CProps_HS3) { SetDefaults(); }

CProps_PVR::CProps_PVR(const CProps_PVR& other) : CPropsOfKind(other), heatSource(new CProps_HS3) { CopyFrom(other); }

// In the order of the record of schema 10; the older records are read below.
PropFields CProps_PVR::Fields() {
  using K = CProps_PVR;
  namespace u = unit_categories;
  namespace r = default_rules;
  constexpr FieldType d = FieldType::kF64, i = FieldType::kI32, table = FieldType::kDependent;
  static constexpr PropField kFields[] = {
      {.name = "Thermal model", PROP_MEMBER(K, thermalModel), .type = i, .value = 1},
      {.name = "Specified temperature", PROP_MEMBER(K, specifiedTemperature), .type = table, .unit = u::kTemperature,
       .value = 293.15},
      {.name = "Thermal Conductivity, x", PROP_MEMBER(K, conductivity[0]), .type = d, .unit = u::kThermalConductivity,
       .value = 0.26, .min = 0},
      {.name = "Thermal Conductivity, y", PROP_MEMBER(K, conductivity[1]), .type = d, .unit = u::kThermalConductivity,
       .value = 0.26, .min = 0},
      {.name = "Thermal Conductivity, z", PROP_MEMBER(K, conductivity[2]), .type = d, .unit = u::kThermalConductivity,
       .value = 0.26, .min = 0},
      {.name = "Initial temperature", PROP_MEMBER(K, initialTemperature), .type = d, .unit = u::kTemperature,
       .value = 293.15, .min = 0},
      {.name = "Density", PROP_MEMBER(K, density), .type = table, .unit = u::kDensity, .rule = r::Density, .min = 0},
      {.name = "Heat capacity", PROP_MEMBER(K, heatCapacity), .type = table, .unit = u::kHeatCapacity,
       .rule = r::HeatCapacity, .min = 0},
      {.name = "Emissivity", PROP_MEMBER(K, emissivity), .type = d, .rule = r::Emissivity, .min = 0, .max = 1,
       .flags = field_flags::kOpenRange},
      {.name = "Inertial resistance", PROP_MEMBER(K, inertialResistance), .type = d,
       .unit = u::kInertialResistanceFactor, .value = 10.0, .min = 0},
      {.name = "Permeability", PROP_MEMBER(K, permeability), .type = d, .unit = u::kPermeabilityCoefficient,
       .value = 1e20, .min = 0},
      {.name = "Open ratio (first versions)", PROP_MEMBER(K, legacyOpenRatio), .type = d, .value = 0.5, .min = 0, .max = 1},
      {.name = "Radiation", PROP_MEMBER(K, radiationEnabled), .type = i, .value = 1, .min = 0, .max = 1, .first = 1},
      {.name = "Object type", PROP_MEMBER(K, objectType), .type = i, .value = kCustom, .min = kLibraryFilter,
       .max = kCustom, .first = 3},
      {.name = "Open ratio", PROP_MEMBER(K, customOpenRatio), .type = d, .value = 0.5, .min = 0, .max = 1, .first = 3},
      {.name = "Filter rated velocity", PROP_MEMBER(K, filterRatedVelocity), .type = d, .unit = u::kVelocity,
       .value = 1.524, .first = 3},
      {.name = "Filter rated pressure drop", PROP_MEMBER(K, filterRatedPressureDrop), .type = d, .unit = u::kPressure,
       .value = 29.890668, .first = 3},
      {.name = "Filter open ratio", PROP_MEMBER(K, filterOpenRatio), .type = d, .value = 0.18, .min = 0, .max = 1,
       .first = 3},
      {.name = "Library filter", PROP_MEMBER(K, libraryFilter), .type = i, .first = 3},
      {.name = "Library flow direction", PROP_MEMBER(K, libraryFlowDirection), .type = i, .first = 3},
      {.name = "Loss given by", PROP_MEMBER(K, flowSpec), .type = i, .first = 7},
      {.name = "Pressure drop table", PROP_MEMBER(K, pressureDropTable), .type = table, .unit = u::kPressure,
       .value = 0.02, .first = 7, .flags = field_flags::kSortedByValue},
      {.name = "Custom filter velocity", PROP_MEMBER(K, customFilterVelocity), .type = d, .unit = u::kVelocity,
       .value = 2.0, .first = 3},
      {.name = "Custom filter pressure drop", PROP_MEMBER(K, customFilterPressureDrop), .type = d, .unit = u::kPressure,
       .value = 1.0, .first = 3},
      {.name = "Custom filter open ratio", PROP_MEMBER(K, customFilterOpenRatio), .type = d, .value = 0.5, .min = 0,
       .max = 1, .first = 3},
      {.name = "Flow direction", PROP_MEMBER(K, flowDirection), .type = i, .first = 3},
      {.name = "Conductivity (table)", PROP_MEMBER(K, conductivityTable), .type = table, .unit = u::kThermalConductivity,
       .value = 0.26, .min = 0, .first = 4},
      {.name = "Pin-fin model", PROP_MEMBER(K, pinFinModel), .type = i, .first = 5},
      {.name = "Pin fins in a single row", PROP_MEMBER(K, pinFinSingleRow), .type = i, .min = 0, .max = 1, .first = 5},
      {.name = "Pins across", PROP_MEMBER(K, pinCountW), .type = i, .min = 0, .first = 5},
      {.name = "Pins along", PROP_MEMBER(K, pinCountL), .type = i, .min = 0, .first = 5},
      {.name = "Pin size across", PROP_MEMBER(K, pinSizeW), .type = d, .unit = u::kLength, .min = 0, .first = 5},
      {.name = "Pin size along", PROP_MEMBER(K, pinSizeL), .type = d, .unit = u::kLength, .min = 0, .first = 5},
      {.name = "Pin offset across", PROP_MEMBER(K, pinOffsetW), .type = d, .unit = u::kLength, .first = 5},
      {.name = "Pin offset along", PROP_MEMBER(K, pinOffsetL), .type = d, .unit = u::kLength, .first = 5},
      {.name = "Solar absorptivity", PROP_MEMBER(K, solarAbsorptivity), .type = d, .rule = r::SolarAbsorptivity,
       .min = 0, .max = 1, .first = 6},
      {.name = "Power", PROP_MEMBER(K, heatSource), .type = FieldType::kHeatSource, .unit = u::kPower, .first = 9,
       .param = param_ids::kPower},
  };
  return kFields;
}

void CProps_PVR::InitForDocument(IModelDocument& doc) {
  if (doc.HasGlobalSettings()) initialTemperature = doc.GetAmbientTemperature();
}

bool CProps_PVR::GetPower(CDependentPropImpl*& out) {
  return InnerSourcePower(thermalModel == 1, *heatSource, out);
}

bool CProps_PVR::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  return ExposeSurface(out, &emissivity, &emissivity);
}

bool CProps_PVR::GetConductivity(ScalarView& out, bool smallest_non_zero) {
  const bool any = ConductivityView(conductivity, out, smallest_non_zero);
  return smallest_non_zero ? any : true;
}

bool CProps_PVR::CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  out.reset(ConductingSolverCopy(*this, comp, placement, scale).get());
  return true;
}

bool CProps_PVR::GetInnerProps(Ref<CModelProps>& out) {
  if (thermalModel != 1) {
    out.reset();
    return false;
  }
  out.reset(heatSource.get());
  return true;
}

std::int32_t CProps_PVR::GetMaxTableSize() const {
  std::int32_t n = std::max({heatSource->GetMaxTableSize(), DependentTableSize(specifiedTemperature),
                             DependentTableSize(conductivityTable), DependentTableSize(density),
                             DependentTableSize(heatCapacity)});
  if (objectType == kCustomFilter) n = std::max(n, DependentTableSize(pressureDropTable));
  return n;
}

void CProps_PVR::serialize(Archive& ar) {
  const auto older = SerializeCurrentFields(ar, kSchema);
  if (!older) return;
  const std::uint32_t s = *older;
  // Older records: the power in the set itself, between its other values, and the density and
  // heat capacity as plain numbers.
  SetDefaults();
  if (s >= 2) ReadBasePart(ar);
  CProps_HSx& hs = *heatSource;
  thermalModel = ar.readI32();
  if (s < 2) ReadDependentPropFromDouble(ar, specifiedTemperature);
  else specifiedTemperature.ReadArchive(ar);
  for (double& k : conductivity) k = ar.readF64();
  if (s < 2) {
    ReadDependentPropFromDouble(ar, hs.timePower);
  } else if (s <= 8) {
    hs.timePower.ReadArchive(ar);
    initialTemperature = ar.readF64();
  } else {
    initialTemperature = ar.readF64();
  }
  ReadDependentPropFromDouble(ar, density);
  ReadDependentPropFromDouble(ar, heatCapacity);
  emissivity = ar.readF64();
  inertialResistance = ar.readF64();
  permeability = ar.readF64();
  legacyOpenRatio = ar.readF64();
  radiationEnabled = s >= 1 ? ar.readI32() : 1;
  if (s <= 2) {
    objectType = kCustom;
    customOpenRatio = legacyOpenRatio;
  } else {
    objectType = ar.readI32();
    customOpenRatio = ar.readF64();
    filterRatedVelocity = ar.readF64();
    filterRatedPressureDrop = ar.readF64();
    filterOpenRatio = ar.readF64();
    libraryFilter = ar.readI32();
    libraryFlowDirection = ar.readI32();
    Filter().Read(ar, s >= 7);
    flowDirection = ar.readI32();
  }
  if (s <= 3) {
    conductivityTable = CDependentPropImpl(conductivity[0]);
  } else {
    conductivityTable.ReadArchive(ar);
    if (s >= 5) {
      pinFinModel = ar.readI32();
      pinFinSingleRow = ar.readI32();
      pinCountW = ar.readI32();
      pinCountL = ar.readI32();
      pinSizeW = ar.readF64();
      pinSizeL = ar.readF64();
      pinOffsetW = ar.readF64();
      pinOffsetL = ar.readF64();
    }
    solarAbsorptivity = s >= 6 ? ar.readF64() : 0.9;
  }
  if (s <= 3) solarAbsorptivity = 0.9;
  if (s < 9) {
    hs.ReadOldPowerMode(ar, s == 8);
  } else {
    // Schema 9: the power as an inner set, the density and heat capacity still plain numbers.
    Ref<CProps_HSx> inner;
    ReadCounted(ar, inner);
    if (!inner) ar.fail(common::ArchiveCause::Generic, "a porous volume without its heat source");
    heatSource = inner;
  }
}

}  // namespace modeller
