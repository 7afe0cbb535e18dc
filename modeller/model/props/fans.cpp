#include "modeller/model/props/fans.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"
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

namespace {
namespace u = unit_categories;
using namespace field_flags;
constexpr FieldType kD = FieldType::kF64, kI = FieldType::kI32, kTable = FieldType::kDependent;
using F = CProps_FANx;

// The fan part, in the order of its record of schema 8 (the gauge names after the solar
// absorptivity). The three flows and the curve kind are compared as the flow in force.
constexpr PropField kFanPart[] = {
    {.name = "Angular Velocity", PROP_MEMBER(F, angularVelocity), .type = kD, .unit = u::kAngularVelocity,
     .param = param_ids::kAngularVelocity},
    {.name = "Turbulent viscosity", PROP_MEMBER(F, turbulentViscosity), .type = kD, .unit = u::kViscosityKinematic,
     .value = 5e-4, .min = 0},
    {.name = "Turbulence level", PROP_MEMBER(F, turbulenceLevel), .type = kD, .value = 0.03, .min = 0},
    // The fan curve is kept by rising flow (its pressure falling), as the fan dialog edits it.
    {.name = "Flow Rate", PROP_MEMBER(F, flowRate), .type = kTable, .unit = u::kVolumetricFlowRate, .first = 1,
     .param = param_ids::kFlowRate, .flags = kComparedByKind | kExtensive | field_flags::kSortedByValue},
    // A stored direction that is no unit vector is read as the z axis's.
    {.name = "Flow direction, x", PROP_MEMBER(F, flowDirection[0]), .type = kD, .first = 1, .flags = kLoadAdjusted},
    {.name = "Flow direction, y", PROP_MEMBER(F, flowDirection[1]), .type = kD, .first = 1, .flags = kLoadAdjusted},
    {.name = "Flow direction, z", PROP_MEMBER(F, flowDirection[2]), .type = kD, .value = 1.0, .first = 1,
     .flags = kLoadAdjusted},
    {.name = "Failed fan", PROP_MEMBER(F, failedFan), .type = kI, .min = 0, .max = 1, .first = 2},
    {.name = "Flow given by", PROP_MEMBER(F, flowSpec), .type = kI, .min = 0, .max = 2, .first = 3},
    {.name = "Velocity", PROP_MEMBER(F, velocity), .type = kD, .unit = u::kVelocity, .first = 3,
     .param = param_ids::kVelocity},
    {.name = "Density correction", PROP_MEMBER(F, densityCorrection), .type = kI, .min = 0, .max = 1, .first = 4},
    {.name = "Slip factor", PROP_MEMBER(F, slipFactor), .type = kD, .value = 5.0, .first = 5},
    {.name = "Solar absorptivity", PROP_MEMBER(F, solarAbsorptivity), .type = kD, .value = 0.9, .min = 0, .max = 1,
     .first = 6},
    // (the gauge names)
    {.name = "Curve kind", PROP_MEMBER(F, curveKind), .type = kI, .min = 0, .max = 3, .first = 8,
     .flags = kComparedByKind},
    {.name = "Flow rate (objects' temperatures)", PROP_MEMBER(F, objectFlow), .type = FieldType::kDependentObj,
     .unit = u::kVolumetricFlowRate, .first = 8, .flags = kComparedByKind | kExtensive},
    {.name = "Flow rate (time)", PROP_MEMBER(F, timeFlow), .type = kTable, .unit = u::kVolumetricFlowRate, .first = 8,
     .flags = kComparedByKind | kExtensive},
};
static_assert(std::string_view(kFanPart[CProps_FANx::kGaugeNamesAt - 1].member) == "solarAbsorptivity");

// A fan's own: its power, compared through the power a working fan has.
constexpr PropField kFanOwn[] = {
    {.name = "Power", PROP_MEMBER(CProps_FAN, power), .type = kTable, .unit = u::kPower, .first = 2,
     .param = param_ids::kPower, .flags = kComparedByKind | kExtensive},
};
constexpr auto kFanRows = JoinFields(kFanPart, kFanOwn);

// An enclosure fan's side values; equality looks at the ambient temperature alone.
constexpr PropField kEnclosureFanOwn[] = {
    // Records of schema 0 held these two as plain numbers.
    {.name = "Gauge pressure", PROP_MEMBER(CProps_EFN, gaugePressure), .type = kTable, .unit = u::kPressure,
     .first = 1, .param = param_ids::kAmbientPressure, .flags = kParamReadOnly | kComparedByKind,
     .param_name = "Ambient pressure"},
    {.name = "Ambient temperature", PROP_MEMBER(CProps_EFN, ambientTemperature), .type = kTable,
     .unit = u::kTemperature, .rule = default_rules::AmbientTemperature, .first = 1,
     .param = param_ids::kAmbientTemperature, .flags = kDocumentDefault},
    {.name = "Reserved", PROP_MEMBER(CProps_EFN, reserved), .type = kI, .first = 2, .flags = kComparedByKind},
    {.name = "Solar heating", PROP_MEMBER(CProps_EFN, solarEnabled), .type = kI, .value = 1, .min = 0, .max = 1,
     .first = 4, .flags = kComparedByKind},
};
constexpr auto kEnclosureFanRows = JoinFields(kFanPart, kEnclosureFanOwn);
constexpr std::size_t kFanPartRows = std::size(kFanPart);
}  // namespace

PropFields CProps_FANx::Fields() { return kFanPart; }
PropFields CProps_FAN::Fields() { return kFanRows; }
PropFields CProps_EFN::Fields() { return kEnclosureFanRows; }

void CProps_FANx::SetDefaults() {
  CModelProps::SetDefaults();
  gaugeNames.clear();
}

void CProps_FANx::CopyFrom(const CModelProps& other) {
  const auto* o = dynamic_cast<const CProps_FANx*>(&other);
  if (o == nullptr || o == this) return;
  CopyFields(kFanPart, *this, other);
  gaugeNames = o->gaugeNames;
  if (SharesFields(other)) CopyFields(GetFields().subspan(kFanPartRows), *this, other);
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
  const auto* o = dynamic_cast<const CProps_FANx*>(&other);
  return o != nullptr && CModelProps::IsEqual(other) && gaugeNames == o->gaugeNames &&
         ActiveFlow().IsEqual(o->ActiveFlow());
}

void CProps_FANx::TurnIntoPlacement(const CTransform& placement) {
  const int row = placement.InverseAxisIndex(2);
  angularVelocity *= placement.Rot.sign[row];
  double turned[3];
  common::ApplyAxisRotation(flowDirection, placement.Rot, turned);
  std::copy(turned, turned + 3, flowDirection);
}

std::int32_t CProps_FANx::SetFlowParam(std::int32_t id, double value) {
  if (CModelProps::SetParam(id, value) == 0) return 0;
  if (id == param_ids::kVelocity) flowSpec = value != 0.0 ? 1 : 0;
  return 1;
}

void CProps_FANx::serialize(Archive& ar) {
  SerializeFanPart(ar, ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema);
}

void CProps_FANx::SerializeFanPart(Archive& ar, std::uint32_t s) {
  const PropFields rows = kFanPart;
  if (ar.isStoring()) {
    WriteBasePart(ar);
    WriteFields(rows.first(kGaugeNamesAt), *this, ar);
    ar.writeI32(static_cast<std::int32_t>(gaugeNames.size()));
    for (const auto& n : gaugeNames) ar.writeString(n);
    WriteFields(rows.subspan(kGaugeNamesAt), *this, ar);
    return;
  }
  SetFieldDefaults(rows, *this);
  gaugeNames.clear();
  if (s >= 1) ReadBasePart(ar);
  if (s == 0) {
    // The first records: the swirl, the turbulence and the flow as a table of old form.
    ReadFields(rows.first(3), *this, ar, s);
    ReadDependentPropFromTable(ar, flowRate);
    curveKind = flowRate.IsDependent() ? 1 : 0;
    return;
  }
  ReadFields(rows.first(kGaugeNamesAt), *this, ar, s);
  const double length = std::sqrt(flowDirection[0] * flowDirection[0] + flowDirection[1] * flowDirection[1] +
                                  flowDirection[2] * flowDirection[2]);
  if (!(std::fabs(length - 1.0) <= 1e-5)) {
    const double z = flowDirection[2];
    flowDirection[0] = flowDirection[1] = 0.0;
    flowDirection[2] = z > 0 ? 1.0 : z < 0 ? -1.0 : 0.0;
  }
  if (s >= 7) {
    const std::uint32_t n = ar.readU32();
    ar.checkCount(n, 1);
    gaugeNames.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) gaugeNames.push_back(ar.readString());
  }
  ReadFields(rows.subspan(kGaugeNamesAt), *this, ar, s);
  if (s < 8) curveKind = flowRate.IsDependent() ? 1 : 0;
  if (flowSpec < 0 || flowSpec > 2) ar.fail(ArchiveCause::Generic, "fan flow kind " + std::to_string(flowSpec));
}

void CProps_FANx::SerializeKind(Archive& ar, std::uint32_t highest, std::uint32_t& s) {
  const PropFields own = GetFields().subspan(kFanPartRows);
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CProps_FANx::kClass);
    SerializeFanPart(ar, CProps_FANx::kSchema);
    WriteFields(own, *this, ar);
    s = highest;
    return;
  }
  s = common::CheckObjectSchema(ar, highest);
  if (s == 0) {
    SerializeFanPart(ar, 0);
  } else {
    const Archive::ClassTag tag = common::ReadClassTag(ar, CProps_FANx::kClass);
    if (tag.info != &CProps_FANx::kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CProps_FANx\" belongs");
    if (tag.schema > CProps_FANx::kSchema) ar.fail(ArchiveCause::BadSchema, "fan schema " + std::to_string(tag.schema));
    SerializeFanPart(ar, tag.schema);
  }
  SetFieldDefaults(own, *this);
  ReadFields(own, *this, ar, s);
}

// --- fan -------------------------------------------------------------------------------------

bool CProps_FAN::GetPower(CDependentPropImpl*& out) {
  if (failedFan != 0) return None(out);
  return ExposeDependent(out, power);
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

double CProps_FAN::GetDensityFactor() const { return DensityFactorIn(GetDocument()); }

double CProps_FAN::DensityFactorIn(IModelDocument* doc) {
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

void CProps_FAN::serialize(Archive& ar) {
  std::uint32_t s = 0;
  SerializeKind(ar, kSchema, s);
}

// --- enclosure fan ---------------------------------------------------------------------------

bool CProps_EFN::GetSurface(SurfaceView& out) {
  black_[0] = black_[1] = 1.0;
  return ExposeSurface(out, &black_[0], &black_[1]);
}

bool CProps_EFN::GetSolarAbsorptivity(ScalarView& out) {
  if (solarEnabled == 0) return None(out);
  return ExposeScalar(out, &solarAbsorptivity);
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
  CModelProps::InitForDocument(doc);  // the ambient temperature
  // A new fan drives air into the box, as the new project's own fan does; a fan without a flow
  // is one the solver has nothing to do with.
  if (!IsWorking() && failedFan == 0) {
    flowSpec = 1;
    velocity = kNewFanVelocity;
  }
}

void CProps_EFN::serialize(Archive& ar) {
  std::uint32_t s = 0;
  SerializeKind(ar, kSchema, s);
  if (ar.isLoading() && s == 0) {
    ReadDependentPropFromDouble(ar, gaugePressure);
    ReadDependentPropFromDouble(ar, ambientTemperature);
  }
}

}  // namespace modeller
