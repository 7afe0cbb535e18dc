#include "modeller/model/props/heat_source.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/param_table.hpp"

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

// In the order of the record of schema 5; the older records are read below.
PropFields CProps_HSx::Fields() {
  using K = CProps_HSx;
  namespace u = unit_categories;
  static constexpr PropField kFields[] = {
      {.name = "Power (time table)", PROP_MEMBER(K, timePower), .type = FieldType::kDependent, .unit = u::kPower,
       .first = 1, .flags = field_flags::kExtensive},
      // The power parameter answers the power in force (the time table in a transient case): the
      // set's own functions below, listed by this row.
      {.name = "Power", PROP_MEMBER(K, tempPower), .type = FieldType::kDependentObj, .unit = u::kPower, .first = 2,
       .param = param_ids::kPower, .flags = field_flags::kExtensive},
      {.name = "Current", PROP_MEMBER(K, current), .type = FieldType::kF64, .unit = u::kCurrent, .min = 0, .first = 4},
      {.name = "Current axis", PROP_MEMBER(K, currentAxis), .type = FieldType::kI32, .min = 0, .max = 2, .first = 4},
      {.name = "Resistivity", PROP_MEMBER(K, resistivity), .type = FieldType::kF64, .unit = u::kElectricalResistivity,
       .value = 1.68e-8, .first = 4},
      {.name = "Temperature coefficient", PROP_MEMBER(K, resistivityCoefficient), .type = FieldType::kF64,
       .unit = u::kThermalExpansionCoefficient, .value = 0.003862, .first = 4},
      {.name = "Reference temperature", PROP_MEMBER(K, referenceTemperature), .type = FieldType::kF64,
       .unit = u::kTemperature, .value = 293.15, .min = 0, .first = 4},
      {.name = "Low temperature", PROP_MEMBER(K, beginTemperature), .type = FieldType::kF64, .unit = u::kTemperature,
       .value = 100.0, .min = 0, .first = 4},
      {.name = "High temperature", PROP_MEMBER(K, endTemperature), .type = FieldType::kF64, .unit = u::kTemperature,
       .value = 1350.0, .min = 0, .first = 4},
      {.name = "Power mode", PROP_MEMBER(K, powerMode), .type = FieldType::kI32, .value = kConstant, .min = kConstant,
       .max = kJoule, .first = 5},
  };
  return kFields;
}

void CProps_HSx::ReadOldPowerMode(Archive& ar, bool with_mode) {
  if (with_mode) {
    tempPower.ReadArchive(ar);
    const bool time_mode = ar.readU8() != 0;
    powerMode = time_mode ? kTime : tempPower.IsDependent() ? kTemperature : kConstant;
    return;
  }
  tempPower.SetFunction(nullptr);
  tempPower.SetValue(timePower.GetIndependentValue());
  powerMode = timePower.IsDependent() ? kTime : kConstant;
}

void CProps_HSx::SetPower(double power) {
  powerMode = kConstant;
  timePower.SetFunction(nullptr);
  timePower.SetValue(power);
  tempPower.SetFunction(nullptr);
  tempPower.SetValue(power);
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
    WriteFields(Fields(), *this, ar);
    return;
  }
  if (s == kSchema) {
    LoadFields(ar, s);
    return;
  }
  SetDefaults();
  if (s == 0) {
    ReadDependentPropFromDouble(ar, timePower);
    tempPower.SetValue(timePower.GetIndependentValue());
    return;
  }
  // Older records: the power-mode flags sit between the powers and the Joule values.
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
  const std::int32_t joule = ar.readI32();
  ReadFields(Fields().subspan(2), *this, ar, s);  // current .. high temperature, as in schema 4
  powerMode = joule == 1 ? kJoule : old_mode;
}

}  // namespace modeller
