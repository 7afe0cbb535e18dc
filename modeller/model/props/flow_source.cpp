#include "modeller/model/props/flow_source.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {
constexpr std::uint64_t kInletBytes = 16;
}  // namespace

const ClassInfo CProps_FSR::kClass =
    common::ClassOf<CProps_FSR>("CProps_FSR", &CModelProps::kClass, CProps_FSR::kSchema);
namespace {
const common::ClassRegistration reg_fsr(CProps_FSR::kClass);
}

// In the order of the record; the inlets stand between the control temperature and the sink
// switch.
PropFields CProps_FSR::Fields() {
  using K = CProps_FSR;
  namespace u = unit_categories;
  using field_flags::kExtensive;
  constexpr FieldType d = FieldType::kF64, i = FieldType::kI32;
  static constexpr PropField kFields[] = {
      {.name = "Volume flow rate", PROP_MEMBER(K, volumeFlowRate), .type = d, .unit = u::kVolumetricFlowRate,
       .flags = kExtensive},
      {.name = "Direction, x", PROP_MEMBER(K, direction[0]), .type = d},
      {.name = "Direction, y", PROP_MEMBER(K, direction[1]), .type = d},
      {.name = "Direction, z", PROP_MEMBER(K, direction[2]), .type = d, .value = 1.0},
      {.name = "Ambient temperature", PROP_MEMBER(K, ambientTemperature), .type = FieldType::kDependent,
       .unit = u::kTemperature, .value = 293.15},
      {.name = "Turbulent viscosity", PROP_MEMBER(K, turbulentViscosity), .type = d, .unit = u::kViscosityKinematic,
       .value = 0.0005, .min = 0},
      {.name = "Turbulence intensity", PROP_MEMBER(K, turbulenceIntensity), .type = d, .value = 0.03, .min = 0},
      {.name = "Emissivity", PROP_MEMBER(K, emissivity), .type = d, .value = 0.9, .min = 0, .max = 1,
       .flags = field_flags::kOpenRange},
      {.name = "Radiation", PROP_MEMBER(K, radiationEnabled), .type = i, .value = 1, .min = 0, .max = 1},
      {.name = "Flow type", PROP_MEMBER(K, flowType), .type = i, .value = 1, .min = 0, .max = 1, .first = 1},
      {.name = "Mass flow rate", PROP_MEMBER(K, massFlowRate), .type = d, .unit = u::kMassFlowRate, .first = 1,
       .flags = kExtensive},
      {.name = "Solar absorptivity", PROP_MEMBER(K, solarAbsorptivity), .type = d, .value = 0.9, .min = 0, .max = 1,
       .first = 3},
      {.name = "Return air temperature", PROP_MEMBER(K, returnAirTemperature), .type = d, .unit = u::kTemperature,
       .value = 293.15, .first = 4},
      {.name = "Supply air temperature", PROP_MEMBER(K, supplyAirTemperature), .type = d, .unit = u::kTemperature,
       .value = 293.15, .first = 4},
      {.name = "Control slope", PROP_MEMBER(K, controlSlope), .type = d, .value = 1.0, .first = 4},
      {.name = "Control temperature", PROP_MEMBER(K, controlTemperature), .type = d, .unit = u::kTemperature, .first = 4},
      {.name = "Sink", PROP_MEMBER(K, sink), .type = i, .min = 0, .max = 1, .first = 5},
  };
  return kFields;
}

namespace {
constexpr std::size_t kRowsBeforeInlets = 16;
}  // namespace

void CProps_FSR::SetDefaults() {
  CModelProps::SetDefaults();
  legacyVolumeFlow = 0;
  inlets.clear();
}

void CProps_FSR::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_FSR*>(&other); o != nullptr && o != this) {
    CModelProps::CopyFrom(other);
    legacyVolumeFlow = o->legacyVolumeFlow;
    inlets = o->inlets;
  }
}

bool CProps_FSR::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  // One emissivity on every face: both sides read and write the member.
  return ExposeSurface(out, &emissivity, &emissivity);
}

bool CProps_FSR::CreateSolverCopy(const CNodeObj*, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  Ref<CProps_FSR> copy(new CProps_FSR(*this));
  common::ApplyAxisRotation(direction, placement.Rot, copy->direction);
  ScaleFields(Fields(), *copy, scale);
  out.reset(copy.get());
  return true;
}

std::int32_t CProps_FSR::GetMaxTableSize() const {
  return std::max(static_cast<std::int32_t>(inlets.size()), DependentTableSize(ambientTemperature));
}

bool CProps_FSR::IsEqual(const CModelProps& other) const {
  const auto* o = dynamic_cast<const CProps_FSR*>(&other);
  return o != nullptr && CModelProps::IsEqual(other) && legacyVolumeFlow == o->legacyVolumeFlow;
}

void CProps_FSR::serialize(Archive& ar) {
  const PropFields fields = Fields();
  if (ar.isStoring()) {
    WriteBasePart(ar);
    WriteFields(fields.first(kRowsBeforeInlets), *this, ar);
    ar.writeI32(static_cast<std::int32_t>(inlets.size()));
    for (const GUID& id : inlets) WriteGuid(ar, id);
    WriteFields(fields.subspan(kRowsBeforeInlets), *this, ar);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  SetDefaults();
  ReadBasePart(ar);
  ReadFields(fields.first(kRowsBeforeInlets), *this, ar, s);
  if (s < 1) flowType = 0;  // the first records held a volume flow only
  if (s <= 1 && flowType == 0) legacyVolumeFlow = 1;
  if (s >= 4) {
    const std::int32_t count = ar.readI32();
    if (count < 0) ar.fail(common::ArchiveCause::Generic, "negative inlet count");
    // The count comes from the file: it must fit in what is left before anything is allocated.
    ar.checkCount(static_cast<std::uint64_t>(count), kInletBytes);
    inlets.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) inlets.push_back(ReadGuid(ar));
  }
  if (s <= 4) {
    // Older records gave a sink as a negative flow.
    const double given = flowType == 1 ? massFlowRate : volumeFlowRate;
    sink = given < 0.0 ? 1 : 0;
    massFlowRate = std::fabs(massFlowRate);
    volumeFlowRate = std::fabs(volumeFlowRate);
  } else {
    ReadFields(fields.subspan(kRowsBeforeInlets), *this, ar, s);
  }
}

}  // namespace modeller
