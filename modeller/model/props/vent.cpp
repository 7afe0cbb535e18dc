#include "modeller/model/props/vent.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/loss_correlations.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {
common::Persistent* MakeEVT() { return new CProps_EVT; }
}  // namespace

const ClassInfo CProps_EVT::kClass{"CProps_EVT", &CModelProps::kClass, CProps_EVT::kSchema, true, &MakeEVT};
namespace {
const common::ClassRegistration reg_evt(CProps_EVT::kClass);
}

void CProps_EVT::ApplyDocumentDefaults(IModelDocument* doc) {
  ventType = doc != nullptr && doc->HasRoomSettings() ? kGrille : kFilter;
  ambientTemperature = CDependentPropImpl(doc ? doc->GetAmbientTemperature() : 0.0);
}

void CProps_EVT::SetDefaults() {
  const std::uint32_t keep = marks;
  const CProps_EVT fresh;
  *this = fresh;
  marks = keep;
}

void CProps_EVT::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_EVT*>(&other)) {
    const std::uint32_t keep = marks;
    *this = CProps_EVT(*o);
    marks = keep;
  }
}

bool CProps_EVT::GetSolarAbsorptivity(ScalarView& out) {
  if (solarEnabled == 0) return None(out);
  out = MakeScalarView(&solarAbsorptivity);
  return true;
}

std::int32_t CProps_EVT::GetMaxTableSize() const {
  std::int32_t n = std::max(DependentTableSize(gaugePressure), DependentTableSize(ambientTemperature));
  if (ventType == kCustomFilter) n = std::max(n, DependentTableSize(flowRate));
  return n;
}

bool CProps_EVT::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_EVT*>(&other);
  return o != nullptr && ventType == o->ventType && flowMode == o->flowMode && flowRate.IsEqual(o->flowRate) &&
         approachVelocity == o->approachVelocity && grilleVelocity == o->grilleVelocity &&
         filterVelocity == o->filterVelocity && plateVelocity == o->plateVelocity && holeDiameter == o->holeDiameter &&
         catalogueIndex == o->catalogueIndex && inertialResistance == o->inertialResistance &&
         permeability == o->permeability && legacyOpenRatio == o->legacyOpenRatio &&
         customOpenRatio == o->customOpenRatio && porousOpenRatio == o->porousOpenRatio &&
         filterOpenRatio == o->filterOpenRatio && plateOpenRatio == o->plateOpenRatio &&
         pressureDrop == o->pressureDrop && filterPressureDrop == o->filterPressureDrop && slatPitch == o->slatPitch &&
         slatThickness == o->slatThickness && turbulentViscosity == o->turbulentViscosity &&
         turbulenceLevel == o->turbulenceLevel;
}

std::int32_t CProps_EVT::GetParam(std::int32_t id, double& out) const {
  if (id >= param_ids::kConductivityX && id <= param_ids::kConductivityZ) {
    out = conductivity;
    return 1;
  }
  return GetAmbientParam(*this, ambientTemperature, gaugePressure, id, out);
}

std::int32_t CProps_EVT::SetParam(std::int32_t id, double value) { return SetAmbientParam(ambientTemperature, id, value); }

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
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeF64(thickness);
    ar.writeF64(conductivity);
    gaugePressure.WriteArchive(ar);
    ambientTemperature.WriteArchive(ar);
    for (double v : {turbulentViscosity, turbulenceLevel, inertialResistance, permeability, legacyOpenRatio, emissivity})
      ar.writeF64(v);
    ar.writeI32(ventType);
    for (double v : {porousOpenRatio, plateVelocity, holeDiameter, plateOpenRatio}) ar.writeF64(v);
    ar.writeI32(flowMode);
    flowRate.WriteArchive(ar);
    for (double v : {approachVelocity, pressureDrop, customOpenRatio}) ar.writeF64(v);
    ar.writeI32(catalogueIndex);
    for (double v : {grilleVelocity, slatThickness, slatPitch, filterVelocity, filterPressureDrop, filterOpenRatio,
                     solarAbsorptivity})
      ar.writeF64(v);
    ar.writeI32(reserved);
    ar.writeF64(slatAngle);
    ar.writeI32(solarEnabled);
    ar.writeF64(solarTransmissivity);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  if (s >= 1) ReadBasePart(ar);
  thickness = ar.readF64();
  conductivity = ar.readF64();
  if (s == 0) {
    ReadDependentPropFromDouble(ar, gaugePressure);
    ReadDependentPropFromDouble(ar, ambientTemperature);
  } else {
    gaugePressure.ReadArchive(ar);
    ambientTemperature.ReadArchive(ar);
  }
  turbulentViscosity = ar.readF64();
  turbulenceLevel = ar.readF64();
  inertialResistance = ar.readF64();
  permeability = ar.readF64();
  legacyOpenRatio = ar.readF64();
  emissivity = ar.readF64();
  solarAbsorptivity = 0.9;
  slatAngle = 0.0;
  solarEnabled = 1;
  solarTransmissivity = 0.0;
  if (s < 2) {
    ventType = kPorous;
    porousOpenRatio = legacyOpenRatio;
    return;
  }
  ventType = ar.readI32();
  porousOpenRatio = ar.readF64();
  plateVelocity = ar.readF64();
  holeDiameter = ar.readF64();
  plateOpenRatio = ar.readF64();
  if (s >= 4) {
    flowMode = ar.readI32();
    flowRate.ReadArchive(ar);
  } else {
    flowMode = 1;
  }
  approachVelocity = ar.readF64();
  pressureDrop = ar.readF64();
  customOpenRatio = ar.readF64();
  catalogueIndex = ar.readI32();
  grilleVelocity = ar.readF64();
  slatThickness = ar.readF64();
  slatPitch = ar.readF64();
  filterVelocity = ar.readF64();
  filterPressureDrop = ar.readF64();
  filterOpenRatio = ar.readF64();
  if (ventType < kFilter || ventType > kPorous) ar.fail(ArchiveCause::Generic, "vent type " + std::to_string(ventType));
  if (catalogueIndex < 0 || catalogueIndex >= kFilterMediaCount)
    ar.fail(ArchiveCause::Generic, "filter medium " + std::to_string(catalogueIndex));
  if (s == 2) return;
  solarAbsorptivity = ar.readF64();
  if (s >= 5) reserved = ar.readI32();
  if (s < 6) return;
  slatAngle = ar.readF64();
  if (s < 8) return;
  solarEnabled = ar.readI32();
  if (s == 9) solarTransmissivity = ar.readF64();
}

}  // namespace modeller
