#include "modeller/model/props/flow_source.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"

namespace modeller {

namespace {
common::Persistent* MakeFlowSource() { return new CProps_FSR; }
constexpr std::uint64_t kInletBytes = 16;
}  // namespace

const ClassInfo CProps_FSR::kClass{"CProps_FSR", &CModelProps::kClass, CProps_FSR::kSchema, true, &MakeFlowSource};
namespace {
const common::ClassRegistration reg_fsr(CProps_FSR::kClass);
}

void CProps_FSR::SetDefaults() {
  flowType = 1;
  sink = 0;
  massFlowRate = volumeFlowRate = 0.0;
  direction[0] = direction[1] = 0.0;
  direction[2] = 1.0;
  ambientTemperature = CDependentPropImpl(293.15);
  turbulentViscosity = 0.0005;
  turbulenceIntensity = 0.03;
  emissivity = 0.9;
  radiationEnabled = 1;
  legacyVolumeFlow = 0;
  solarAbsorptivity = 0.9;
  inlets.clear();
  returnAirTemperature = supplyAirTemperature = 293.15;
  controlSlope = 1.0;
  controlTemperature = 0.0;
}

void CProps_FSR::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_FSR*>(&other); o != nullptr && o != this) {
    const std::uint32_t keep = marks;
    *this = *o;
    marks = keep;
  }
}

bool CProps_FSR::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  // One emissivity on every face: both sides read and write the member.
  out = MakeSurfaceView(&emissivity, &emissivity);
  return true;
}

bool CProps_FSR::CreateSolverCopy(const CNodeObj*, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  Ref<CProps_FSR> copy(new CProps_FSR(*this));
  common::ApplyAxisRotation(direction, placement.Rot, copy->direction);
  copy->volumeFlowRate *= scale;
  copy->massFlowRate *= scale;
  out.reset(copy.get());
  return true;
}

std::int32_t CProps_FSR::GetMaxTableSize() const {
  return std::max(static_cast<std::int32_t>(inlets.size()), DependentTableSize(ambientTemperature));
}

bool CProps_FSR::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_FSR*>(&other);
  return o != nullptr && legacyVolumeFlow == o->legacyVolumeFlow && volumeFlowRate == o->volumeFlowRate &&
         massFlowRate == o->massFlowRate && turbulentViscosity == o->turbulentViscosity &&
         turbulenceIntensity == o->turbulenceIntensity && flowType == o->flowType &&
         direction[0] == o->direction[0] && direction[1] == o->direction[1] && direction[2] == o->direction[2] &&
         returnAirTemperature == o->returnAirTemperature && supplyAirTemperature == o->supplyAirTemperature &&
         controlSlope == o->controlSlope && controlTemperature == o->controlTemperature && sink == o->sink;
}

void CProps_FSR::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeF64(volumeFlowRate);
    for (double d : direction) ar.writeF64(d);
    ambientTemperature.WriteArchive(ar);
    ar.writeF64(turbulentViscosity);
    ar.writeF64(turbulenceIntensity);
    ar.writeF64(emissivity);
    ar.writeI32(radiationEnabled);
    ar.writeI32(flowType);
    for (double v : {massFlowRate, solarAbsorptivity, returnAirTemperature, supplyAirTemperature, controlSlope,
                     controlTemperature})
      ar.writeF64(v);
    ar.writeI32(static_cast<std::int32_t>(inlets.size()));
    for (const GUID& id : inlets) WriteGuid(ar, id);
    ar.writeI32(sink);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  SetDefaults();
  ReadBasePart(ar);
  volumeFlowRate = ar.readF64();
  for (double& d : direction) d = ar.readF64();
  ambientTemperature.ReadArchive(ar);
  turbulentViscosity = ar.readF64();
  turbulenceIntensity = ar.readF64();
  emissivity = ar.readF64();
  radiationEnabled = ar.readI32();
  if (s >= 1) {
    flowType = ar.readI32();
    massFlowRate = ar.readF64();
  } else {
    flowType = 0;
    massFlowRate = 0.0;
  }
  if (s <= 1 && flowType == 0) legacyVolumeFlow = 1;
  solarAbsorptivity = s >= 3 ? ar.readF64() : 0.9;
  if (s >= 4) {
    returnAirTemperature = ar.readF64();
    supplyAirTemperature = ar.readF64();
    controlSlope = ar.readF64();
    controlTemperature = ar.readF64();
    const std::int32_t count = ar.readI32();
    if (count < 0) ar.fail(common::ArchiveCause::Generic, "negative inlet count");
    // The count comes from the file: it must fit in what is left before anything is allocated.
    ar.checkCount(static_cast<std::uint64_t>(count), kInletBytes);
    inlets.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) inlets.push_back(ReadGuid(ar));
  }
  if (s <= 4) {
    const double given = flowType == 1 ? massFlowRate : volumeFlowRate;
    sink = given < 0.0 ? 1 : 0;
    massFlowRate = std::fabs(massFlowRate);
    volumeFlowRate = std::fabs(volumeFlowRate);
  } else {
    sink = ar.readI32();
  }
}

}  // namespace modeller
