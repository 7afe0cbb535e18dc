#include "modeller/model/props/vent.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/loss_correlations.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

using common::ArchiveCause;

const ClassInfo CProps_EVT::kClass =
    common::ClassOf<CProps_EVT>("CProps_EVT", &CModelProps::kClass, CProps_EVT::kSchema);
namespace {
const common::ClassRegistration reg_evt(CProps_EVT::kClass);
}

// In the order of the record of schema 9; the older records are read below. Equality leaves out
// the gauge pressure, the reserved value, the slat angle, the solar switch and transmissivity.
PropFields CProps_EVT::Fields() {
  using K = CProps_EVT;
  namespace u = unit_categories;
  using namespace field_flags;
  constexpr FieldType d = FieldType::kF64, i = FieldType::kI32, table = FieldType::kDependent;
  static constexpr PropField kFields[] = {
      {.name = "Thickness", PROP_MEMBER(K, thickness), .type = d, .unit = u::kLength, .value = 0.001, .min = 0},
      // Answered as the conductivity parameters, never set by them.
      {.name = "Thermal Conductivity", PROP_MEMBER(K, conductivity), .type = d, .unit = u::kThermalConductivity,
       .value = 0.26, .min = 0, .param = param_ids::kConductivityX,
       .flags = kThreeAxes | field_flags::kAboveMin | kParamReadOnly},
      {.name = "Gauge pressure", PROP_MEMBER(K, gaugePressure), .type = table, .unit = u::kPressure,
       .param = param_ids::kAmbientPressure, .flags = kParamReadOnly | kComparedByKind,
       .param_name = "Ambient pressure"},
      {.name = "Ambient temperature", PROP_MEMBER(K, ambientTemperature), .type = table, .unit = u::kTemperature,
       .rule = default_rules::AmbientTemperature, .param = param_ids::kAmbientTemperature, .flags = kDocumentDefault},
      {.name = "Turbulent viscosity", PROP_MEMBER(K, turbulentViscosity), .type = d, .unit = u::kViscosityKinematic,
       .value = 1.5e-4, .min = 0},
      {.name = "Turbulence level", PROP_MEMBER(K, turbulenceLevel), .type = d, .value = 0.01, .min = 0},
      {.name = "Inertial resistance", PROP_MEMBER(K, inertialResistance), .type = d,
       .unit = u::kInertialResistanceFactor, .value = 1500, .min = 0},
      {.name = "Permeability", PROP_MEMBER(K, permeability), .type = d, .unit = u::kPermeabilityCoefficient,
       .value = 1e20, .min = 0},
      {.name = "Open ratio (first versions)", PROP_MEMBER(K, legacyOpenRatio), .type = d, .value = 0.5, .min = 0, .max = 1},
      {.name = "Emissivity", PROP_MEMBER(K, emissivity), .type = d, .value = 0.9, .min = 0, .max = 1,
       .flags = field_flags::kOpenRange},
      {.name = "Vent type", PROP_MEMBER(K, ventType), .type = i, .rule = default_rules::VentType, .min = kFilter,
       .max = kPorous, .first = 2, .flags = kDocumentDefault},
      {.name = "Porous open ratio", PROP_MEMBER(K, porousOpenRatio), .type = d, .value = 0.5, .min = 0, .max = 1,
       .first = 2},
      {.name = "Plate velocity", PROP_MEMBER(K, plateVelocity), .type = d, .unit = u::kVelocity, .value = 2.0, .first = 2},
      {.name = "Hole diameter", PROP_MEMBER(K, holeDiameter), .type = d, .unit = u::kLength, .value = 0.001, .min = 0,
       .first = 2},
      {.name = "Plate open ratio", PROP_MEMBER(K, plateOpenRatio), .type = d, .value = 0.5, .min = 0, .max = 1, .first = 2},
      {.name = "Flow given by", PROP_MEMBER(K, flowMode), .type = i, .first = 4},
      {.name = "Flow rate", PROP_MEMBER(K, flowRate), .type = table, .value = 0.02, .first = 4},
      {.name = "Approach velocity", PROP_MEMBER(K, approachVelocity), .type = d, .unit = u::kVelocity, .value = 2.0,
       .first = 2},
      {.name = "Pressure drop", PROP_MEMBER(K, pressureDrop), .type = d, .unit = u::kPressure, .value = 1.0, .first = 2},
      {.name = "Open ratio", PROP_MEMBER(K, customOpenRatio), .type = d, .value = 0.5, .min = 0, .max = 1, .first = 2},
      {.name = "Filter medium", PROP_MEMBER(K, catalogueIndex), .type = i, .min = 0, .max = kFilterMediaCount - 1,
       .first = 2},
      {.name = "Grille velocity", PROP_MEMBER(K, grilleVelocity), .type = d, .unit = u::kVelocity, .value = 2.0, .first = 2},
      {.name = "Slat thickness", PROP_MEMBER(K, slatThickness), .type = d, .unit = u::kLength, .value = 0.002, .min = 0,
       .first = 2},
      {.name = "Slat pitch", PROP_MEMBER(K, slatPitch), .type = d, .unit = u::kLength, .value = 0.01, .min = 0, .first = 2},
      {.name = "Filter rated velocity", PROP_MEMBER(K, filterVelocity), .type = d, .unit = u::kVelocity, .value = 1.524,
       .first = 2},
      {.name = "Filter rated pressure drop", PROP_MEMBER(K, filterPressureDrop), .type = d, .unit = u::kPressure,
       .value = 29.890668, .first = 2},
      {.name = "Filter open ratio", PROP_MEMBER(K, filterOpenRatio), .type = d, .value = 0.18, .min = 0, .max = 1,
       .first = 2},
      {.name = "Solar absorptivity", PROP_MEMBER(K, solarAbsorptivity), .type = d, .value = 0.9, .min = 0, .max = 1,
       .first = 3},
      {.name = "Reserved", PROP_MEMBER(K, reserved), .type = i, .first = 5, .flags = kComparedByKind},
      {.name = "Slat angle", PROP_MEMBER(K, slatAngle), .type = d, .unit = u::kAngle, .first = 6,
       .flags = kComparedByKind},
      {.name = "Solar heating", PROP_MEMBER(K, solarEnabled), .type = i, .value = 1, .min = 0, .max = 1, .first = 8,
       .flags = kComparedByKind},
      {.name = "Solar transmissivity", PROP_MEMBER(K, solarTransmissivity), .type = d, .min = 0, .max = 1, .first = 9,
       .flags = kComparedByKind},
      // Set on the solver copies of failed fans; copied, never stored.
      {.name = "Failed fan", PROP_MEMBER(K, failedFan), .type = i, .min = 0, .max = 1, .flags = kNotStored},
  };
  return kFields;
}

bool CProps_EVT::GetSolarAbsorptivity(ScalarView& out) {
  if (solarEnabled == 0) return None(out);
  return ExposeScalar(out, &solarAbsorptivity);
}

std::int32_t CProps_EVT::GetMaxTableSize() const {
  std::int32_t n = std::max(DependentTableSize(gaugePressure), DependentTableSize(ambientTemperature));
  if (ventType == kCustomFilter) n = std::max(n, DependentTableSize(flowRate));
  return n;
}

bool CProps_EVT::GetFreeAreaRatio(IModelDocument* doc, double& out) const {
  if (ventType != kGrille || doc == nullptr) return false;
  out = (slatPitch - slatThickness) / slatPitch;
  return true;
}

bool CProps_EVT::GetSolverValueType2(IModelDocument* doc, double& out) const {
  if (ventType != kPerforatedPlate || doc == nullptr) return false;
  out = PerforatedPlateLoss(plateOpenRatio, holeDiameter * plateVelocity / doc->GetKinematicViscosity(), thickness);
  return true;
}

bool CProps_EVT::GetSolverValueType3(IModelDocument* doc, double extent_x, double& out) const {
  if (ventType != kGrille || doc == nullptr) return false;
  out = GrilleLoss(slatPitch, slatThickness, slatAngle, thickness, extent_x);
  return true;
}

void CProps_EVT::serialize(Archive& ar) {
  const auto older = SerializeCurrentFields(ar, kSchema);
  if (ar.isStoring()) return;
  if (older) {
    // Older records end early; before schema 2 the vent was a porous layer.
    const std::uint32_t s = *older;
    SetDefaults();
    if (s >= 1) ReadBasePart(ar);
    const PropFields fields = Fields();
    if (s == 0) {
      ReadFields(fields.first(2), *this, ar, s);
      ReadDependentPropFromDouble(ar, gaugePressure);
      ReadDependentPropFromDouble(ar, ambientTemperature);
      ReadFields(fields.subspan(4), *this, ar, s);
    } else {
      ReadFields(fields, *this, ar, s);
    }
    if (s < 2) {
      ventType = kPorous;
      porousOpenRatio = legacyOpenRatio;
    } else if (s < 4) {
      flowMode = 1;  // schemas 2 and 3 stored no flow mode: mode 1 stands for them
    }
  }
  if (ventType < kFilter || ventType > kPorous) ar.fail(ArchiveCause::Generic, "vent type " + std::to_string(ventType));
  if (catalogueIndex < 0 || catalogueIndex >= kFilterMediaCount)
    ar.fail(ArchiveCause::Generic, "filter medium " + std::to_string(catalogueIndex));
}

}  // namespace modeller
