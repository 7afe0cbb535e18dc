#include "modeller/model/props/wall_patch.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {
common::Persistent* MakeEWP() { return new CProps_EWP; }
}  // namespace

const ClassInfo CProps_EWP::kClass{"CProps_EWP", &CModelProps::kClass, CProps_EWP::kSchema, true, &MakeEWP};
namespace {
const common::ClassRegistration reg_ewp(CProps_EWP::kClass);
}

void CProps_EWP::SetDefaults() {
  wallType = kHtc;
  specifiedTemperature = CDependentPropImpl(293.15);
  heatFlux = CDependentPropImpl(0.0);
  power = CDependentPropImpl(0.0);
  IModelDocument* doc = GetDocument();
  ambientTemperature = CDependentPropImpl(doc ? doc->GetAmbientTemperature() : 293.15);
  useDocumentAmbient = 1;
  htcChoice = 0;
  htcTemperature = CDependentPropImpl(4.0);
  htcTime = CDependentPropImpl(4.0);
  emissivity = 0.9;
  solarAbsorptivity = 0.9;
  solarEnabled = 1;
  radiateToAmbient = 0;
}

void CProps_EWP::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_EWP*>(&other)) {
    const std::uint32_t keep = marks;
    *this = CProps_EWP(*o);
    marks = keep;
  }
}

bool CProps_EWP::GetPower(CDependentPropImpl*& out) {
  if (wallType != kPower) return None(out);
  out = &power;
  return true;
}

void CProps_EWP::InitForDocument(IModelDocument& doc) {
  ambientTemperature = CDependentPropImpl(doc.GetAmbientTemperature());
}

bool CProps_EWP::GetSurface(SurfaceView& out) {
  out = MakeSurfaceView(&emissivity, &emissivity);
  return true;
}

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
    out = &ambientTemperature;
    return true;
  }
  if (wallType == kTemperature) {
    out = &specifiedTemperature;
    return true;
  }
  return None(out);
}

bool CProps_EWP::GetSolarAbsorptivity(ScalarView& out) {
  if (wallType == kTemperature || solarEnabled == 0) return None(out);
  out = MakeScalarView(&solarAbsorptivity);
  return true;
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

CDependentPropImpl* CProps_EWP::Value(std::int32_t id) {
  switch (id) {
    case 72: return &ambientTemperature;
    case 73: return &specifiedTemperature;
    case 74: return &heatFlux;
    case 75: return &power;
    case 76: return &htcTemperature;
    default: return nullptr;
  }
}

std::int32_t CProps_EWP::GetParam(std::int32_t id, double& out) const {
  const CDependentPropImpl* v = const_cast<CProps_EWP*>(this)->Value(id);
  if (v == nullptr) return 0;
  out = v->GetIndependentValue();
  return 1;
}

std::int32_t CProps_EWP::SetParam(std::int32_t id, double value) {
  CDependentPropImpl* v = Value(id);
  if (v == nullptr) return 0;
  v->SetValue(value);
  return 1;
}

std::int32_t CProps_EWP::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  if (id != param_ids::kSpecifiedPower) return 0;
  out = power;
  return 1;
}

std::int32_t CProps_EWP::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  if (id != param_ids::kSpecifiedPower) return 0;
  power = value;
  return 1;
}

void CProps_EWP::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeI32(wallType);
    for (const CDependentPropImpl* v : {&specifiedTemperature, &heatFlux, &power, &ambientTemperature}) v->WriteArchive(ar);
    ar.writeF64(emissivity);
    ar.writeF64(solarAbsorptivity);
    ar.writeI32(useDocumentAmbient);
    ar.writeI32(solarEnabled);
    ar.writeI32(htcChoice);
    htcTemperature.WriteArchive(ar);
    htcTime.WriteArchive(ar);
    ar.writeI32(radiateToAmbient);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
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

}  // namespace modeller
