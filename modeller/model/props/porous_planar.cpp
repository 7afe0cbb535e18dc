#include "modeller/model/props/porous_planar.hpp"

#include <algorithm>
#include <array>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/loss_correlations.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {

constexpr std::array<TFilterMedium, kFilterMediaCount> kFilterMedia{{
    {975, "1/4'' Thick Foam Media, 60 PPI", 29.890668, 0.18, 0.00635},
    {976, "1/4'' Quadrafoam Media, 45 PPI", 17.436223, 0.2, 0.00635},
    {977, "1/4'' Thick Foam Media, 45 PPI", 12.454445, 0.23, 0.00635},
    {978, "1/4'' Thick Foam Media, 25 PPI", 7.472667, 0.37, 0.00635},
    {979, "1/4'' Thick Foam Media, 10 PPI", 2.490889, 0.62, 0.00635},
    {980, "1/2'' Thick Foam Media, 60 PPI", 62.272225, 0.09, 0.0127},
    {981, "1/2'' Thick Foam Media, 45 PPI", 39.854224, 0.09, 0.0127},
    {982, "1/2'' Thick Foam Media, 25 PPI", 19.927112, 0.17, 0.0127},
    {983, "1/2'' Thick Foam Media, 10 PPI", 7.472667, 0.37, 0.0127},
    {984, "Polyester Media, UFM-100, 1'' Thick", 34.872446, 0.11, 0.0254},
    {985, "Polyester Media, UFM-50, 0.5'' Thick", 24.90889, 0.2, 0.0127},
    {986, "Polyester Media, UFP-50, 0.5'' Thick", 27.399779, 0.14, 0.0127},
    {987, "UPR-Rigid Pad, 0.62'' Thick", 24.90889, 0.175, 0.015748},
}};
}  // namespace

const ClassInfo CProps_PPR::kClass =
    common::ClassOf<CProps_PPR>("CProps_PPR", &CModelProps::kClass, CProps_PPR::kSchema);
namespace {
const common::ClassRegistration reg_ppr(CProps_PPR::kClass);
}

const TFilterMedium& GetFilterMedium(int row) { return kFilterMedia[row]; }

CProps_PPR::CProps_PPR(const CProps_PPR& other) : CPropsOfKind(other) {
  SetDefaults();
  CopyFrom(other);
}

// In the order of the record of schema 9; the older records are read below.
PropFields CProps_PPR::Fields() {
  using K = CProps_PPR;
  namespace u = unit_categories;
  constexpr FieldType d = FieldType::kF64, i = FieldType::kI32;
  static constexpr PropField kFields[] = {
      {.name = "Thickness", PROP_MEMBER(K, thickness), .type = d, .unit = u::kLength, .value = 0.001, .min = 0},
      {.name = "Thermal conductivity", PROP_MEMBER(K, conductivity), .type = d, .unit = u::kThermalConductivity,
       .value = 0.26, .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Emissivity", PROP_MEMBER(K, emissivity), .type = d, .value = 0.9, .min = 0, .max = 1,
       .flags = field_flags::kOpenRange},
      {.name = "Inertial resistance", PROP_MEMBER(K, inertialResistance), .type = d,
       .unit = u::kInertialResistanceFactor, .value = 1500, .min = 0},
      {.name = "Permeability", PROP_MEMBER(K, permeability), .type = d, .unit = u::kPermeabilityCoefficient,
       .value = 1e20, .min = 0},
      {.name = "Open ratio (first versions)", PROP_MEMBER(K, legacyOpenRatio), .type = d, .value = 0.5, .min = 0, .max = 1},
      {.name = "Radiation", PROP_MEMBER(K, radiationEnabled), .type = i, .value = 1, .min = 0, .max = 1, .first = 1},
      {.name = "Air filter", PROP_MEMBER(K, airFilter), .type = i, .min = 0, .max = 1, .first = 2},
      {.name = "Object type", PROP_MEMBER(K, objectType), .type = i, .value = kLibraryFilter, .min = kLibraryFilter,
       .max = kCustom, .first = 4},
      {.name = "Open ratio", PROP_MEMBER(K, customOpenRatio), .type = d, .value = 0.5, .min = 0, .max = 1, .first = 4},
      {.name = "Plate velocity", PROP_MEMBER(K, plateVelocity), .type = d, .unit = u::kVelocity, .value = 2.0, .first = 4},
      {.name = "Hole diameter", PROP_MEMBER(K, holeDiameter), .type = d, .unit = u::kLength, .value = 0.001, .min = 0,
       .first = 4},
      {.name = "Plate open ratio", PROP_MEMBER(K, plateOpenRatio), .type = d, .value = 0.5, .min = 0, .max = 1, .first = 4},
      {.name = "Loss given by", PROP_MEMBER(K, flowSpec), .type = i, .first = 6},
      {.name = "Pressure drop table", PROP_MEMBER(K, pressureDropTable), .type = FieldType::kDependent,
       .unit = u::kPressure, .value = 0.02, .first = 6, .flags = field_flags::kSortedByValue},
      {.name = "Custom filter velocity", PROP_MEMBER(K, customFilterVelocity), .type = d, .unit = u::kVelocity,
       .value = 2.0, .first = 4},
      {.name = "Custom filter pressure drop", PROP_MEMBER(K, customFilterPressureDrop), .type = d, .unit = u::kPressure,
       .value = 1.0, .first = 4},
      {.name = "Custom filter open ratio", PROP_MEMBER(K, customFilterOpenRatio), .type = d, .value = 0.5, .min = 0,
       .max = 1, .first = 4},
      {.name = "Library filter", PROP_MEMBER(K, libraryFilter), .type = i, .min = 0, .max = kFilterMediaCount - 1,
       .first = 4},
      {.name = "Grille velocity", PROP_MEMBER(K, grilleVelocity), .type = d, .unit = u::kVelocity, .value = 2.0,
       .first = 4},
      {.name = "Slat thickness", PROP_MEMBER(K, slatThickness), .type = d, .unit = u::kLength, .value = 0.002, .min = 0,
       .first = 4},
      {.name = "Slat pitch", PROP_MEMBER(K, slatPitch), .type = d, .unit = u::kLength, .value = 0.01, .min = 0,
       .first = 4},
      {.name = "Filter rated velocity", PROP_MEMBER(K, filterRatedVelocity), .type = d, .unit = u::kVelocity,
       .value = 1.524, .first = 4},
      {.name = "Filter rated pressure drop", PROP_MEMBER(K, filterRatedPressureDrop), .type = d, .unit = u::kPressure,
       .value = 29.890668, .first = 4},
      {.name = "Filter open ratio", PROP_MEMBER(K, filterOpenRatio), .type = d, .value = 0.18, .min = 0, .max = 1,
       .first = 4},
      {.name = "Solar absorptivity", PROP_MEMBER(K, solarAbsorptivity), .type = d, .value = 0.9, .min = 0, .max = 1,
       .first = 5},
      // Not compared: two sheets differing only in their slat angle are equal.
      {.name = "Slat angle", PROP_MEMBER(K, slatAngle), .type = d, .unit = u::kAngle, .first = 8,
       .flags = field_flags::kComparedByKind},
      {.name = "Power", PROP_MEMBER(K, heatSource), .type = FieldType::kHeatSource2D, .unit = u::kPower, .first = 9,
       .param = param_ids::kPower},
      // Set on the solver copies of failed fans; copied, never stored.
      {.name = "Failed fan", PROP_MEMBER(K, fanFailed), .type = i, .min = 0, .max = 1, .flags = field_flags::kNotStored},
  };
  return kFields;
}

void CProps_PPR::SetDefaults() {
  if (!heatSource) heatSource.reset(new CProps_HS2);
  CModelProps::SetDefaults();
}

bool CProps_PPR::GetThickness(ScalarView& out) { return ExposeScalar(out, &thickness); }

bool CProps_PPR::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  return ExposeSurface(out, &emissivity, &emissivity);
}

bool CProps_PPR::GetConductivity(ScalarView& out, bool) { return ExposeScalar(out, &conductivity); }

bool CProps_PPR::GetSolarAbsorptivity(ScalarView& out) { return ExposeScalar(out, &solarAbsorptivity); }

bool CProps_PPR::CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  if (scale == 1.0) {
    out.reset(this);
    return false;
  }
  Ref<CProps_PPR> copy(new CProps_PPR(*this));
  Ref<CModelProps> inner;
  heatSource->CreateSolverCopy(comp, placement, scale, inner);
  copy->heatSource.reset(static_cast<CProps_HS2*>(inner.get()));
  out.reset(copy.get());
  return true;
}

bool CProps_PPR::GetInnerProps(Ref<CModelProps>& out) {
  out.reset(heatSource.get());
  return true;
}

std::int32_t CProps_PPR::GetMaxTableSize() const {
  std::int32_t n = heatSource->GetMaxTableSize();
  if (objectType == kCustomFilter && pressureDropTable.IsDependent() && pressureDropTable.GetFunction())
    n = std::max(n, pressureDropTable.GetFunction()->GetCount());
  return n;
}

bool CProps_PPR::GetFreeAreaRatio(IModelDocument*, double& out) const {
  if (objectType != kGrille) return false;
  out = (slatPitch - slatThickness) / slatPitch;
  return true;
}

bool CProps_PPR::GetSolverValueType2(IModelDocument* doc, double& out) const {
  if (objectType != kPerforatedPlate || doc == nullptr) return false;
  const double re = holeDiameter * plateVelocity / doc->GetKinematicViscosity();
  out = PerforatedPlateLoss(plateOpenRatio, re, thickness);
  return true;
}

bool CProps_PPR::GetSolverValueType3(IModelDocument* doc, double extent_x, double& out) const {
  if (objectType != kGrille || doc == nullptr) return false;
  out = GrilleLoss(slatPitch, slatThickness, slatAngle, thickness, extent_x);
  return true;
}

void CProps_PPR::serialize(Archive& ar) {
  const auto older = SerializeCurrentFields(ar, kSchema);
  if (ar.isStoring()) return;
  if (older) ReadOldRecord(ar, *older);
  if (objectType < kLibraryFilter || objectType > kCustom) ar.fail(ArchiveCause::Generic, "porous sheet type " + std::to_string(objectType));
  if (libraryFilter < 0 || libraryFilter >= kFilterMediaCount) ar.fail(ArchiveCause::Generic, "filter medium " + std::to_string(libraryFilter));
}

void CProps_PPR::ReadOldRecord(Archive& ar, std::uint32_t s) {
  SetDefaults();
  if (s < 3) {
    thickness = ar.readF64();
    conductivity = ar.readF64();
    ReadDependentPropFromDouble(ar, heatSource->timePower);
  } else {
    ReadBasePart(ar);
    thickness = ar.readF64();
    conductivity = ar.readF64();
    heatSource->timePower.ReadArchive(ar);
  }
  emissivity = ar.readF64();
  inertialResistance = ar.readF64();
  permeability = ar.readF64();
  legacyOpenRatio = ar.readF64();
  if (s <= 3) {
    radiationEnabled = s >= 1 ? ar.readI32() : 1;
    airFilter = s >= 2 ? ar.readI32() : 1;
    objectType = kCustom;
    customOpenRatio = legacyOpenRatio;
    solarAbsorptivity = 0.9;
  } else {
    radiationEnabled = ar.readI32();
    airFilter = ar.readI32();
    objectType = ar.readI32();
    customOpenRatio = ar.readF64();
    plateVelocity = ar.readF64();
    holeDiameter = ar.readF64();
    plateOpenRatio = ar.readF64();
    Filter().Read(ar, s >= 6);
    libraryFilter = ar.readI32();
    grilleVelocity = ar.readF64();
    slatThickness = ar.readF64();
    slatPitch = ar.readF64();
    filterRatedVelocity = ar.readF64();
    filterRatedPressureDrop = ar.readF64();
    filterOpenRatio = ar.readF64();
    solarAbsorptivity = s >= 5 ? ar.readF64() : 0.9;
  }
  CProps_HS2& hs = *heatSource;
  hs.ReadOldPowerMode(ar, s == 7 || s == 8);
  slatAngle = s >= 8 ? ar.readF64() : 0.0;
}

}  // namespace modeller
