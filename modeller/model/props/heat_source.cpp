#include "modeller/model/props/heat_source.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {
template <class T>
common::Persistent* Make() {
  return new T;
}

bool IsTransientCase(const IDocumentMember& set) {
  IModelDocument* doc = set.GetDocument();
  return doc != nullptr && doc->IsTransient();
}
}  // namespace

const ClassInfo CProps_HSx::kClass{"CProps_HSx", &CModelProps::kClass, CProps_HSx::kSchema, true, &Make<CProps_HSx>};
const ClassInfo CProps_HS2::kClass{"CProps_HS2", &CProps_HSx::kClass, CProps_HS2::kSchema, true, &Make<CProps_HS2>};
const ClassInfo CProps_HS3::kClass{"CProps_HS3", &CProps_HSx::kClass, CProps_HS3::kSchema, true, &Make<CProps_HS3>};
namespace {
const common::ClassRegistration reg_hsx(CProps_HSx::kClass), reg_hs2(CProps_HS2::kClass), reg_hs3(CProps_HS3::kClass);
}

CProps_HSx::CProps_HSx(const CDependentPropImpl& power) {
  SetDefaults();
  if (const auto* obj = dynamic_cast<const CDependentPropObjImpl*>(&power)) {
    timePower.SetValue(obj->GetIndependentValue());
    tempPower = *obj;
    powerMode = tempPower.IsDependent() ? kTemperature : kConstant;
  } else {
    timePower = power;
    tempPower.SetFunction(nullptr);
    tempPower.SetValue(power.GetIndependentValue());
    powerMode = timePower.IsDependent() ? kTime : kConstant;
  }
}

void CProps_HSx::SetDefaults() {
  timePower = CDependentPropImpl();
  tempPower = CDependentPropObjImpl();
  powerMode = kConstant;
  current = 0.0;
  resistivity = 1.68e-8;
  resistivityCoefficient = 0.003862;
  referenceTemperature = 293.15;
  beginTemperature = 100.0;
  endTemperature = 1350.0;
  currentAxis = 0;
}

void CProps_HSx::SetPower(double power) {
  powerMode = kConstant;
  timePower.SetFunction(nullptr);
  timePower.SetValue(power);
  tempPower.SetFunction(nullptr);
  tempPower.SetValue(power);
}

void CProps_HSx::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_HSx*>(&other)) {
    timePower = o->timePower;
    tempPower = o->tempPower;
    powerMode = o->powerMode;
    current = o->current;
    resistivity = o->resistivity;
    resistivityCoefficient = o->resistivityCoefficient;
    referenceTemperature = o->referenceTemperature;
    beginTemperature = o->beginTemperature;
    endTemperature = o->endTemperature;
    currentAxis = o->currentAxis;
  }
}

const CDependentPropImpl& CProps_HSx::ActivePower() const {
  if (powerMode == kTime && IsTransientCase(*this)) return timePower;
  return tempPower;
}

bool CProps_HSx::GetPower(CDependentPropImpl*& out) {
  out = const_cast<CDependentPropImpl*>(&ActivePower());
  return true;
}

std::int32_t CProps_HSx::GetMaxTableSize() const { return std::max(DependentTableSize(tempPower), DependentTableSize(timePower)); }

bool CProps_HSx::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_HSx*>(&other);
  return o != nullptr && tempPower.IsEqual(o->tempPower) && timePower.IsEqual(o->timePower) &&
         powerMode == o->powerMode && current == o->current && currentAxis == o->currentAxis &&
         resistivity == o->resistivity && resistivityCoefficient == o->resistivityCoefficient &&
         referenceTemperature == o->referenceTemperature && beginTemperature == o->beginTemperature &&
         endTemperature == o->endTemperature;
}

std::int32_t CProps_HSx::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  if (!IsParamSupported(id)) return 0;
  const CDependentPropImpl& active = ActivePower();
  out = CDependentPropImpl();
  out.CDependentPropImpl::Assign(active);
  return 1;
}

std::int32_t CProps_HSx::GetParam(std::int32_t id, double& out) const {
  if (!IsParamSupported(id)) return 0;
  out = ActivePower().GetIndependentValue();
  return 1;
}

std::int32_t CProps_HSx::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  if (!IsParamSupported(id)) return 0;
  if (IsTransientCase(*this)) {
    timePower.CDependentPropImpl::Assign(value);
    powerMode = kTime;
  } else {
    tempPower.SetIndependentValue(value.GetIndependentValue());
    if (value.IsDependent() && value.GetFunction()) tempPower.SetDependenceFunc(value.GetFunction()->Clone());
    powerMode = kTemperature;
  }
  return 1;
}

std::int32_t CProps_HSx::SetParam(std::int32_t id, double value) {
  if (!IsParamSupported(id)) return 0;
  timePower.SetFunction(nullptr);
  timePower.SetValue(value);
  tempPower.SetFunction(nullptr);
  tempPower.SetValue(value);
  return 1;
}

void CProps_HSx::ScalePowers(double scale) {
  timePower.Scale(scale);
  tempPower.Scale(scale);
}

bool CProps_HS2::CreateSolverCopy(const CNodeObj*, const CTransform&, double scale, Ref<CModelProps>& out) {
  auto* copy = new CProps_HS2(*this);
  copy->ScalePowers(scale);
  out.reset(copy);
  return true;
}

bool CProps_HS3::CreateSolverCopy(const CNodeObj*, const CTransform&, double scale, Ref<CModelProps>& out) {
  auto* copy = new CProps_HS3(*this);
  copy->ScalePowers(scale);
  out.reset(copy);
  return true;
}

void CProps_HSx::serialize(Archive& ar) {
  SerializeHSxPart(ar, ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema);
}

void CProps_HSx::SerializeDerived(Archive& ar, std::uint32_t highest) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CProps_HSx::kClass);
    SerializeHSxPart(ar, CProps_HSx::kSchema);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, highest);
  if (s == 0) {
    SerializeHSxPart(ar, 0);
    return;
  }
  const Archive::ClassTag tag = common::ReadClassTag(ar, CProps_HSx::kClass);
  if (tag.info != &CProps_HSx::kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CProps_HSx\" belongs");
  if (tag.schema > CProps_HSx::kSchema) ar.fail(ArchiveCause::BadSchema, "heat source schema " + std::to_string(tag.schema));
  SerializeHSxPart(ar, tag.schema);
}

void CProps_HSx::SerializeHSxPart(Archive& ar, std::uint32_t s) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    timePower.WriteArchive(ar);
    tempPower.WriteArchive(ar);
    ar.writeF64(current);
    ar.writeI32(currentAxis);
    ar.writeF64(resistivity);
    ar.writeF64(resistivityCoefficient);
    ar.writeF64(referenceTemperature);
    ar.writeF64(beginTemperature);
    ar.writeF64(endTemperature);
    ar.writeI32(powerMode);
    return;
  }
  SetDefaults();
  if (s == 0) {
    ReadDependentPropFromDouble(ar, timePower);
    tempPower.SetValue(timePower.GetIndependentValue());
    return;
  }
  ReadBasePart(ar);
  timePower.ReadArchive(ar);
  if (s == 1)
    tempPower.SetValue(timePower.GetIndependentValue());
  else
    tempPower.ReadArchive(ar);
  const bool time_flag = (s == 3 || s == 4) ? ar.readU8() != 0 : false;
  const std::int32_t old_mode = time_flag ? kTime : tempPower.IsDependent() ? kTemperature : kConstant;
  if (s <= 3) {
    powerMode = old_mode;
    return;
  }
  const std::int32_t joule = s == 4 ? ar.readI32() : 0;
  current = ar.readF64();
  currentAxis = ar.readI32();
  resistivity = ar.readF64();
  resistivityCoefficient = ar.readF64();
  referenceTemperature = ar.readF64();
  beginTemperature = ar.readF64();
  endTemperature = ar.readF64();
  if (s == 4) {
    powerMode = joule == 1 ? kJoule : old_mode;
  } else {
    powerMode = ar.readI32();
  }
  if (currentAxis < 0 || currentAxis > 2) ar.fail(ArchiveCause::Generic, "current axis " + std::to_string(currentAxis));
  if (powerMode < kConstant || powerMode > kJoule) ar.fail(ArchiveCause::Generic, "power mode " + std::to_string(powerMode));
}

}  // namespace modeller
