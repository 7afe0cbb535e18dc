#include "modeller/model/props/wall_patch.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

using common::ArchiveCause;

const ClassInfo CProps_EWP::kClass =
    common::ClassOf<CProps_EWP>("CProps_EWP", &CModelProps::kClass, CProps_EWP::kSchema);
namespace {
const common::ClassRegistration reg_ewp(CProps_EWP::kClass);
}

// In the order of the record of schema 7; the older records are read below.
PropFields CProps_EWP::Fields() {
  using K = CProps_EWP;
  namespace u = unit_categories;
  constexpr FieldType i = FieldType::kI32, d = FieldType::kF64, table = FieldType::kDependent;
  static constexpr PropField kFields[] = {
      {.name = "Wall type", PROP_MEMBER(K, wallType), .type = i, .value = kHtc, .min = kTemperature, .max = kPower},
      {.name = "Specified temperature", PROP_MEMBER(K, specifiedTemperature), .type = table, .unit = u::kTemperature,
       .value = 293.15, .param = param_ids::kSpecifiedTemperature},
      {.name = "Specified heat flux", PROP_MEMBER(K, heatFlux), .type = table, .unit = u::kHeatFlux,
       .param = param_ids::kSpecifiedHeatFlux},
      {.name = "Specified power", PROP_MEMBER(K, power), .type = table, .unit = u::kPower,
       .param = param_ids::kSpecifiedPower, .flags = field_flags::kExtensive},
      {.name = "Ambient temperature", PROP_MEMBER(K, ambientTemperature), .type = table, .unit = u::kTemperature,
       .rule = default_rules::AmbientTemperature, .param = param_ids::kAmbientTemperature,
       .flags = field_flags::kDocumentDefault},
      {.name = "Emissivity", PROP_MEMBER(K, emissivity), .type = d, .value = 0.9, .min = 0, .max = 1,
       .flags = field_flags::kOpenRange},
      {.name = "Solar absorptivity", PROP_MEMBER(K, solarAbsorptivity), .type = d, .value = 0.9, .min = 0, .max = 1,
       .first = 3},
      {.name = "Document's ambient temperature", PROP_MEMBER(K, useDocumentAmbient), .type = i, .value = 1, .min = 0,
       .max = 1, .first = 4},
      {.name = "Solar heating", PROP_MEMBER(K, solarEnabled), .type = i, .value = 1, .min = 0, .max = 1, .first = 5},
      {.name = "Heat transfer coefficient given by", PROP_MEMBER(K, htcChoice), .type = i, .first = 6},
      {.name = "Heat transfer coefficient", PROP_MEMBER(K, htcTemperature), .type = table,
       .unit = u::kHeatTransferCoefficient, .value = 4.0, .first = 6, .param = param_ids::kHeatTransferCoefficient},
      {.name = "Heat transfer coefficient (time)", PROP_MEMBER(K, htcTime), .type = table,
       .unit = u::kHeatTransferCoefficient, .value = 4.0, .first = 6},
      {.name = "Radiation to ambient", PROP_MEMBER(K, radiateToAmbient), .type = i, .min = 0, .max = 1, .first = 7},
  };
  return kFields;
}

bool CProps_EWP::GetPower(CDependentPropImpl*& out) {
  if (wallType != kPower) return None(out);
  return ExposeDependent(out, power);
}

bool CProps_EWP::GetSurface(SurfaceView& out) { return ExposeSurface(out, &emissivity, &emissivity); }

void CProps_EWP::UpdateAmbient() {
  IModelDocument* doc = GetDocument();
  if (wallType == kHtc && useDocumentAmbient != 0 && doc != nullptr) {
    ambientTemperature.SetFunction(nullptr);
    ambientTemperature.SetValue(doc->GetAmbientTemperature());
  }
}

bool CProps_EWP::GetAmbientTemperature(CDependentPropImpl*& out) {
  if (wallType == kHtc) {
    UpdateAmbient();
    return ExposeDependent(out, ambientTemperature);
  }
  if (wallType == kTemperature) {
    return ExposeDependent(out, specifiedTemperature);
  }
  return None(out);
}

bool CProps_EWP::GetSolarAbsorptivity(ScalarView& out) {
  if (wallType == kTemperature || solarEnabled == 0) return None(out);
  return ExposeScalar(out, &solarAbsorptivity);
}

bool CProps_EWP::CreateSolverCopy(const CNodeObj*, const CTransform&, double scale, Ref<CModelProps>& out) {
  if (wallType == kPower && !power.IsZero() && scale != 1.0) {
    auto* copy = new CProps_EWP(*this);
    copy->power.Scale(scale);
    out.reset(copy);
    return true;
  }
  out.reset(this);
  return false;
}

std::int32_t CProps_EWP::GetMaxTableSize() const {
  return std::max({DependentTableSize(specifiedTemperature), DependentTableSize(heatFlux), DependentTableSize(power), DependentTableSize(ambientTemperature),
                   DependentTableSize(htcTemperature), DependentTableSize(htcTime)});
}

bool CProps_EWP::IsParamSupported(std::int32_t id) const {
  switch (wallType) {
    case kTemperature: return id == param_ids::kSpecifiedTemperature;
    case kHeatFlux: return id == param_ids::kSpecifiedHeatFlux;
    case kPower: return id == param_ids::kSpecifiedPower;
    case kHtc: return id == param_ids::kHeatTransferCoefficient || (id == param_ids::kAmbientTemperature && useDocumentAmbient == 0);
    default: return false;
  }
}

void CProps_EWP::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeFields(ar, kSchema);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  if (s == kSchema) {
    LoadFields(ar, s);
    if (wallType < kTemperature || wallType > kPower) ar.fail(ArchiveCause::Generic, "wall type " + std::to_string(wallType));
    return;
  }
  // Older records: one coefficient for both tables, plain numbers before schema 2.
  auto read_h = [&] {
    const double h = ar.readF64();
    htcTemperature = CDependentPropImpl(h);
    htcTime = CDependentPropImpl(h);
    htcChoice = 0;
  };
  if (s < 2) {
    wallType = ar.readI32();
    ReadDependentPropFromDouble(ar, specifiedTemperature);
    ReadDependentPropFromDouble(ar, heatFlux);
    read_h();
    ReadDependentPropFromDouble(ar, ambientTemperature);
    if (s == 1)
      ReadDependentPropFromDouble(ar, power);
    else
      power = CDependentPropImpl(0.0);
    emissivity = ar.readF64();
    solarAbsorptivity = 0.9;
    useDocumentAmbient = 0;
    solarEnabled = 1;
    radiateToAmbient = 0;
  } else {
    ReadBasePart(ar);
    wallType = ar.readI32();
    for (CDependentPropImpl* v : {&specifiedTemperature, &heatFlux, &power, &ambientTemperature}) v->ReadArchive(ar);
    if (s < 6) read_h();
    emissivity = ar.readF64();
    solarAbsorptivity = s >= 3 ? ar.readF64() : 0.9;
    useDocumentAmbient = s >= 4 ? ar.readI32() : 0;
    solarEnabled = s >= 5 ? ar.readI32() : 1;
    if (s >= 6) {
      htcChoice = ar.readI32();
      htcTemperature.ReadArchive(ar);
      htcTime.ReadArchive(ar);
    }
    radiateToAmbient = s >= 7 ? ar.readI32() : 0;
  }
  if (wallType < kTemperature || wallType > kPower) ar.fail(ArchiveCause::Generic, "wall type " + std::to_string(wallType));
}

bool CProps_EWP::WarmsInSunlight() const {
  switch (wallType) {
    case kTemperature: return false;
    case kHeatFlux: return !heatFlux.IsZero();
    case kPower: return !power.IsZero();
    default: return true;
  }
}

}  // namespace modeller
