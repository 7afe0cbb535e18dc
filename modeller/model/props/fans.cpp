#include "modeller/model/props/fans.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {
template <class T>
common::Persistent* MakeFan() {
  return new T;
}

// Scales a flow value: constant and table values by `scale`, table arguments by `argument`.
void ScaleFlow(CDependentPropImpl& v, double scale, double argument) {
  CDependentPropImpl scaled;
  scaled.AssignScaled(v, scale, argument);
  // AssignScaled drops a table when the value factor is 0; keep the switch rules of the source.
  v = scaled;
}

double DensityFactor(IModelDocument* doc, double ambient_temperature) {
  if (doc == nullptr || !doc->HasGlobalSettings()) return 1.0;
  return doc->GetAmbientPressure() / 101325.0 * 293.15 / ambient_temperature;
}

// The perforated plate that stands for a failed fan of size a by b.
double FailedFanHoleDiameter(const CNodeObj* comp) {
  double size[3] = {0, 0, 0};
  if (comp != nullptr) comp->GetSize(size);
  return 0.66 * std::sqrt(size[0] * size[1]);
}
}  // namespace

const ClassInfo CProps_FANx::kClass{"CProps_FANx", &CModelProps::kClass, CProps_FANx::kSchema, true, &MakeFan<CProps_FANx>};
const ClassInfo CProps_FAN::kClass{"CProps_FAN", &CModelProps::kClass, CProps_FAN::kSchema, true, &MakeFan<CProps_FAN>};
const ClassInfo CProps_EFN::kClass{"CProps_EFN", &CModelProps::kClass, CProps_EFN::kSchema, true, &MakeFan<CProps_EFN>};
namespace {
const common::ClassRegistration reg_fanx(CProps_FANx::kClass), reg_fan(CProps_FAN::kClass), reg_efn(CProps_EFN::kClass);
}

void CProps_FANx::CopyFanPart(const CProps_FANx& o) {
  angularVelocity = o.angularVelocity;
  std::copy(o.flowDirection, o.flowDirection + 3, flowDirection);
  curveKind = o.curveKind;
  flowRate = o.flowRate;
  objectFlow = o.objectFlow;
  timeFlow = o.timeFlow;
  turbulentViscosity = o.turbulentViscosity;
  turbulenceLevel = o.turbulenceLevel;
  failedFan = o.failedFan;
  velocity = o.velocity;
  flowSpec = o.flowSpec;
  densityCorrection = o.densityCorrection;
  slipFactor = o.slipFactor;
  solarAbsorptivity = o.solarAbsorptivity;
  gaugeNames = o.gaugeNames;
}

void CProps_FANx::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_FANx*>(&other)) CopyFanPart(*o);
}

bool CProps_FANx::IsWorking() const {
  if (failedFan != 0) return false;
  if (flowSpec == 1) return std::fabs(velocity) > DBL_MIN;
  return flowSpec != 0 || !ActiveFlow().IsZero();
}

const CDependentPropImpl& CProps_FANx::ActiveFlow() const {
  if (curveKind == 2) return objectFlow;
  if (curveKind == 3) return timeFlow;
  return flowRate;
}

std::int32_t CProps_FANx::GetFlowDirection() const {
  if (flowSpec == 1) return velocity > 0 ? 1 : velocity < 0 ? -1 : 0;
  if (flowSpec == 2) return 0;
  const CDependentPropImpl& flow = ActiveFlow();
  const std::int32_t sign = flow.GetSign();
  return sign != 0 ? sign : flow.IsDependent() ? 1 : 0;
}

bool CProps_FANx::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_FANx*>(&other);
  return o != nullptr && gaugeNames == o->gaugeNames && densityCorrection == o->densityCorrection &&
         failedFan == o->failedFan && ActiveFlow().IsEqual(o->ActiveFlow()) && flowSpec == o->flowSpec &&
         velocity == o->velocity && angularVelocity == o->angularVelocity && slipFactor == o->slipFactor &&
         turbulentViscosity == o->turbulentViscosity && turbulenceLevel == o->turbulenceLevel &&
         std::equal(flowDirection, flowDirection + 3, o->flowDirection) && solarAbsorptivity == o->solarAbsorptivity;
}

void CProps_FANx::TurnIntoPlacement(const CTransform& placement) {
  const int row = placement.InverseAxisIndex(2);
  angularVelocity *= placement.Rot.sign[row];
  double turned[3];
  common::ApplyAxisRotation(flowDirection, placement.Rot, turned);
  std::copy(turned, turned + 3, flowDirection);
}

bool CProps_FANx::FlowParam(std::int32_t id, double& out) const {
  switch (id) {
    case 8: out = flowRate.GetIndependentValue(); return true;
    case 9: out = angularVelocity; return true;
    case 62: out = velocity; return true;
    default: return false;
  }
}

bool CProps_FANx::SetFlowParam(std::int32_t id, double value) {
  switch (id) {
    case 8: flowRate.SetValue(value); return true;
    case 9: angularVelocity = value; return true;
    case 62:
      velocity = value;
      flowSpec = value != 0.0 ? 1 : 0;
      return true;
    default: return false;
  }
}

void CProps_FANx::serialize(Archive& ar) {
  SerializeFanPart(ar, ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema);
}

void CProps_FANx::SerializeFanPart(Archive& ar, std::uint32_t s) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeF64(angularVelocity);
    ar.writeF64(turbulentViscosity);
    ar.writeF64(turbulenceLevel);
    flowRate.WriteArchive(ar);
    for (double v : flowDirection) ar.writeF64(v);
    ar.writeI32(failedFan);
    ar.writeI32(flowSpec);
    ar.writeF64(velocity);
    ar.writeI32(densityCorrection);
    ar.writeF64(slipFactor);
    ar.writeF64(solarAbsorptivity);
    ar.writeI32(static_cast<std::int32_t>(gaugeNames.size()));
    for (const auto& n : gaugeNames) ar.writeString(n);
    ar.writeI32(curveKind);
    objectFlow.WriteArchive(ar);
    timeFlow.WriteArchive(ar);
    return;
  }
  CopyFanPart(CProps_FANx());
  if (s >= 1) ReadBasePart(ar);
  angularVelocity = ar.readF64();
  turbulentViscosity = ar.readF64();
  turbulenceLevel = ar.readF64();
  if (s == 0) {
    ReadDependentPropFromTable(ar, flowRate);
    curveKind = flowRate.IsDependent() ? 1 : 0;
    return;
  }
  flowRate.ReadArchive(ar);
  for (double& v : flowDirection) v = ar.readF64();
  const double length = std::sqrt(flowDirection[0] * flowDirection[0] + flowDirection[1] * flowDirection[1] +
                                  flowDirection[2] * flowDirection[2]);
  if (!(std::fabs(length - 1.0) <= 1e-5)) {
    const double z = flowDirection[2];
    flowDirection[0] = flowDirection[1] = 0.0;
    flowDirection[2] = z > 0 ? 1.0 : z < 0 ? -1.0 : 0.0;
  }
  if (s >= 2) failedFan = ar.readI32();
  if (s >= 3) {
    flowSpec = ar.readI32();
    velocity = ar.readF64();
  }
  if (s >= 4) densityCorrection = ar.readI32();
  if (s >= 5) slipFactor = ar.readF64();
  if (s >= 6) solarAbsorptivity = ar.readF64();
  if (s >= 7) {
    const std::uint32_t n = ar.readU32();
    ar.checkCount(n, 1);
    gaugeNames.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) gaugeNames.push_back(ar.readString());
  }
  if (s >= 8) {
    curveKind = ar.readI32();
    objectFlow.ReadArchive(ar);
    timeFlow.ReadArchive(ar);
  } else {
    curveKind = flowRate.IsDependent() ? 1 : 0;
  }
  if (flowSpec < 0 || flowSpec > 2) ar.fail(ArchiveCause::Generic, "fan flow kind " + std::to_string(flowSpec));
}

void CProps_FANx::SerializeKind(Archive& ar, std::uint32_t highest, std::uint32_t& s) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CProps_FANx::kClass);
    SerializeFanPart(ar, CProps_FANx::kSchema);
    s = highest;
    return;
  }
  s = common::CheckObjectSchema(ar, highest);
  if (s == 0) {
    SerializeFanPart(ar, 0);
    return;
  }
  const Archive::ClassTag tag = common::ReadClassTag(ar, CProps_FANx::kClass);
  if (tag.info != &CProps_FANx::kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CProps_FANx\" belongs");
  if (tag.schema > CProps_FANx::kSchema) ar.fail(ArchiveCause::BadSchema, "fan schema " + std::to_string(tag.schema));
  SerializeFanPart(ar, tag.schema);
}

// --- fan -------------------------------------------------------------------------------------

void CProps_FAN::CopyFrom(const CModelProps& other) {
  CProps_FANx::CopyFrom(other);
  if (const auto* o = dynamic_cast<const CProps_FAN*>(&other)) power = o->power;
}

bool CProps_FAN::GetPower(CDependentPropImpl*& out) {
  if (failedFan != 0) return None(out);
  out = &power;
  return true;
}

bool CProps_FAN::GetInnerProps(Ref<CModelProps>& out) {
  if (power.IsZero()) {
    out.reset();
    return false;
  }
  out.reset(new CProps_HS2(power));
  return true;
}

std::int32_t CProps_FAN::GetMaxTableSize() const {
  return std::max(DependentTableSize(power), DependentTableSize(flowRate));
}

bool CProps_FAN::IsEqual(const CModelProps& other) const { return CProps_FANx::IsEqual(other); }

double CProps_FAN::GetDensityFactor() const {
  IModelDocument* doc = GetDocument();
  return DensityFactor(doc, doc ? doc->GetAmbientTemperature() : 293.15);
}

bool CProps_FAN::CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  if (failedFan != 0) {
    Ref<CProps_PPR> plate(new CProps_PPR);
    plate->objectType = CProps_PPR::kPerforatedPlate;
    plate->thickness = 0.01;
    plate->plateVelocity = 1.0;
    plate->holeDiameter = FailedFanHoleDiameter(comp);
    plate->plateOpenRatio = 0.5;
    plate->fanFailed = 1;
    out.reset(plate.get());
    return true;
  }
  Ref<CProps_FAN> copy(new CProps_FAN(*this));
  copy->TurnIntoPlacement(placement);
  copy->power.Scale(scale);
  const double d = densityCorrection != 0 ? GetDensityFactor() : 1.0;
  ScaleFlow(copy->flowRate, scale, d);
  ScaleFlow(copy->timeFlow, scale, d);
  copy->objectFlow.Scale(scale);
  if (copy->objectFlow.GetFunction())
    for (auto& p : copy->objectFlow.GetFunction()->Points()) p.argument *= d;
  out.reset(copy.get());
  return true;
}

std::int32_t CProps_FAN::GetParam(std::int32_t id, double& out) const {
  if (id == param_ids::kPower) {
    out = power.GetIndependentValue();
    return 1;
  }
  return FlowParam(id, out) ? 1 : 0;
}

std::int32_t CProps_FAN::SetParam(std::int32_t id, double value) {
  if (id == param_ids::kPower) {
    power.SetValue(value);
    return 1;
  }
  return SetFlowParam(id, value) ? 1 : 0;
}

std::int32_t CProps_FAN::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  if (id != param_ids::kPower) return 0;
  out = power;
  return 1;
}

std::int32_t CProps_FAN::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  if (id != param_ids::kPower) return 0;
  power = value;
  return 1;
}

void CProps_FAN::serialize(Archive& ar) {
  std::uint32_t s = 0;
  SerializeKind(ar, kSchema, s);
  if (ar.isStoring()) {
    power.WriteArchive(ar);
    return;
  }
  power = CDependentPropImpl();
  if (s == 2) power.ReadArchive(ar);
}

// --- enclosure fan ---------------------------------------------------------------------------

void CProps_EFN::SetDefaults() {
  CProps_FANx::SetDefaults();
  IModelDocument* doc = GetDocument();
  gaugePressure = CDependentPropImpl(0.0);
  ambientTemperature = CDependentPropImpl(doc ? doc->GetAmbientTemperature() : 0.0);
  reserved = 0;
  solarEnabled = 1;
}

void CProps_EFN::CopyFrom(const CModelProps& other) {
  CProps_FANx::CopyFrom(other);
  if (const auto* o = dynamic_cast<const CProps_EFN*>(&other)) {
    gaugePressure = o->gaugePressure;
    ambientTemperature = o->ambientTemperature;
    reserved = o->reserved;
    solarEnabled = o->solarEnabled;
  }
}

bool CProps_EFN::GetSurface(SurfaceView& out) {
  black_[0] = black_[1] = 1.0;
  out = MakeSurfaceView(&black_[0], &black_[1]);
  return true;
}

bool CProps_EFN::GetSolarAbsorptivity(ScalarView& out) {
  if (solarEnabled == 0) return None(out);
  out = MakeScalarView(&solarAbsorptivity);
  return true;
}

std::int32_t CProps_EFN::GetMaxTableSize() const {
  return std::max({DependentTableSize(gaugePressure), DependentTableSize(ambientTemperature), DependentTableSize(flowRate)});
}

double CProps_EFN::GetDensityFactor() const {
  return DensityFactor(GetDocument(), ambientTemperature.GetIndependentValue());
}

bool CProps_EFN::CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double, Ref<CModelProps>& out) {
  if (failedFan != 0) {
    Ref<CProps_EVT> vent(new CProps_EVT);
    vent->ventType = CProps_EVT::kPerforatedPlate;
    vent->thickness = 0.01;
    vent->plateVelocity = 1.0;
    vent->holeDiameter = FailedFanHoleDiameter(comp);
    vent->plateOpenRatio = 0.5;
    vent->turbulentViscosity = turbulentViscosity;
    vent->turbulenceLevel = turbulenceLevel;
    vent->ambientTemperature = ambientTemperature;
    vent->gaugePressure = gaugePressure;
    vent->reserved = reserved;
    vent->failedFan = 1;
    out.reset(vent.get());
    return true;
  }
  Ref<CProps_EFN> copy(new CProps_EFN(*this));
  copy->TurnIntoPlacement(placement);
  const double d = densityCorrection != 0 ? GetDensityFactor() : 1.0;
  if (copy->flowRate.GetFunction())
    for (auto& p : copy->flowRate.GetFunction()->Points()) p.argument *= d;
  out.reset(copy.get());
  return true;
}

void CProps_EFN::InitForDocument(IModelDocument& doc) {
  ambientTemperature = CDependentPropImpl(doc.GetAmbientTemperature());
  // A new fan drives air into the box, as the new project's own fan does; a fan without a flow
  // is one the solver has nothing to do with.
  if (!IsWorking() && failedFan == 0) {
    flowSpec = 1;
    velocity = kNewFanVelocity;
  }
}

std::int32_t CProps_EFN::GetParam(std::int32_t id, double& out) const {
  if (GetAmbientParam(*this, ambientTemperature, gaugePressure, id, out) != 0) return 1;
  return FlowParam(id, out) ? 1 : 0;
}

std::int32_t CProps_EFN::SetParam(std::int32_t id, double value) {
  if (SetAmbientParam(ambientTemperature, id, value) != 0) return 1;
  return SetFlowParam(id, value) ? 1 : 0;
}

void CProps_EFN::serialize(Archive& ar) {
  std::uint32_t s = 0;
  SerializeKind(ar, kSchema, s);
  if (ar.isStoring()) {
    gaugePressure.WriteArchive(ar);
    ambientTemperature.WriteArchive(ar);
    ar.writeI32(reserved);
    ar.writeI32(solarEnabled);
    return;
  }
  if (s == 0) {
    ReadDependentPropFromDouble(ar, gaugePressure);
    ReadDependentPropFromDouble(ar, ambientTemperature);
  } else {
    gaugePressure.ReadArchive(ar);
    ambientTemperature.ReadArchive(ar);
  }
  reserved = s >= 2 ? ar.readI32() : 0;
  solarEnabled = s >= 4 ? ar.readI32() : 1;
}

}  // namespace modeller
