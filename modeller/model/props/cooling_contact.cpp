#include "modeller/model/props/cooling_contact.hpp"

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

namespace {
template <class T>
common::Persistent* MakeScalarKind() {
  return new T;
}
template <class T>
void CopyKeepingMarks(T& self, const CModelProps& other) {
  if (const auto* o = dynamic_cast<const T*>(&other); o != nullptr && o != &self) {
    const std::uint32_t keep = self.marks;
    self = *o;
    self.marks = keep;
  }
}
}  // namespace

const ClassInfo CProps_CLP::kClass{"CProps_CLP", &CModelProps::kClass, CProps_CLP::kSchema, true, &MakeScalarKind<CProps_CLP>};
const ClassInfo CProps_CPL::kClass{"CProps_CPL", &CModelProps::kClass, CProps_CPL::kSchema, true, &MakeScalarKind<CProps_CPL>};
const ClassInfo CProps_CTR::kClass{"CProps_CTR", &CModelProps::kClass, CProps_CTR::kSchema, true, &MakeScalarKind<CProps_CTR>};
namespace {
const common::ClassRegistration reg_clp(CProps_CLP::kClass), reg_cpl(CProps_CPL::kClass), reg_ctr(CProps_CTR::kClass);
}

// ---- cooling pipe ----

void CProps_CLP::SetDefaults() {
  const DefaultDocSettings& d = GetDefaultDocSettings();
  density = d.density;
  heatCapacity = d.heatCapacity;
  conductivity = 0.074;
  flowRate = 1.0;
  inletTemperature = outletTemperature = 293.15;
  inletGiven = outletGiven = 1;
}

void CProps_CLP::CopyFrom(const CModelProps& other) { CopyKeepingMarks(*this, other); }

bool CProps_CLP::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_CLP*>(&other);
  return o != nullptr && inletGiven == o->inletGiven && outletGiven == o->outletGiven && flowRate == o->flowRate &&
         inletTemperature == o->inletTemperature && outletTemperature == o->outletTemperature;
}

std::int32_t CProps_CLP::GetParam(std::int32_t id, double& out) const {
  if (id < param_ids::kConductivityX || id > param_ids::kConductivityZ) return 0;
  out = conductivity;
  return 1;
}

void CProps_CLP::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    for (double v : {density, heatCapacity, conductivity, flowRate, inletTemperature, outletTemperature}) ar.writeF64(v);
    ar.writeI32(inletGiven);
    ar.writeI32(outletGiven);
    return;
  }
  if (common::CheckObjectSchema(ar, kSchema) == 1) ReadBasePart(ar);
  density = ar.readF64();
  heatCapacity = ar.readF64();
  conductivity = ar.readF64();
  flowRate = ar.readF64();
  inletTemperature = ar.readF64();
  outletTemperature = ar.readF64();
  inletGiven = ar.readI32();
  outletGiven = ar.readI32();
}

// ---- cold plate ----

void CProps_CPL::CopyFrom(const CModelProps& other) { CopyKeepingMarks(*this, other); }

void CProps_CPL::GetCoolantProperties(std::int32_t coolant_kind, double& d, double& c) {
  if (coolant_kind == kWater) {
    d = 1000.0;
    c = 4200.0;
  } else if (coolant_kind == kGlycol) {
    d = 1100.0;
    c = 2400.0;
  }
}

bool CProps_CPL::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_CPL*>(&other);
  return o != nullptr && thermalResistivity == o->thermalResistivity && density == o->density &&
         heatCapacity == o->heatCapacity && flowRate == o->flowRate && inletTemperature == o->inletTemperature &&
         coolant == o->coolant;
}

void CProps_CPL::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    for (double v : {thermalResistivity, density, heatCapacity, flowRate, inletTemperature}) ar.writeF64(v);
    ar.writeI32(coolant);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  thermalResistivity = ar.readF64();
  density = ar.readF64();
  heatCapacity = ar.readF64();
  flowRate = ar.readF64();
  inletTemperature = ar.readF64();
  coolant = ar.readI32();
}

// ---- contact resistance ----

void CProps_CTR::SetDefaults() {
  const DefaultDocSettings& d = GetDefaultDocSettings();
  contactType = kLeads;
  thickness = 0.001;
  leadsConductivity = interfaceConductivity = d.conductivity;
  leadsArea = 0.0001;
  resistivity = 0.026;
}

void CProps_CTR::CopyFrom(const CModelProps& other) { CopyKeepingMarks(*this, other); }

bool CProps_CTR::GetConductivity(ScalarView& out, bool) {
  if (contactType == kLeads) out = MakeScalarView(&leadsConductivity);
  else if (contactType == kInterface) out = MakeScalarView(&interfaceConductivity);
  else return None(out);
  return true;
}

bool CProps_CTR::IsConductivityZero() const {
  if (contactType == kLeads) return leadsConductivity == 0.0;
  if (contactType == kInterface) return interfaceConductivity == 0.0;
  return false;
}

bool CProps_CTR::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_CTR*>(&other);
  return o != nullptr && leadsArea == o->leadsArea && resistivity == o->resistivity &&
         interfaceConductivity == o->interfaceConductivity && leadsConductivity == o->leadsConductivity &&
         contactType == o->contactType && thickness == o->thickness;
}

std::int32_t CProps_CTR::GetParam(std::int32_t id, double& out) const {
  switch (id) {
    case 65: out = leadsArea; return 1;
    case 66: out = leadsConductivity; return 1;
    case 67: out = resistivity; return 1;
    case 68: out = interfaceConductivity; return 1;
    default: return 0;
  }
}

std::int32_t CProps_CTR::SetParam(std::int32_t id, double value) {
  if (id == param_ids::kSpecifiedResistivity) {
    resistivity = value;
    return 1;
  }
  if (id < param_ids::kLeadsArea || id > param_ids::kInterfaceConductivity || !(value >= 0.0)) return 0;
  (id == param_ids::kLeadsArea ? leadsArea : id == param_ids::kLeadsConductivity ? leadsConductivity : interfaceConductivity) = value;
  return 1;
}

double CProps_CTR::GetFaceValue(IModelDocument* doc, const TBox3D& box, std::int32_t axis) const {
  const double kf = doc != nullptr ? doc->GetFluidConductivity() : 0.0;
  const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
  const double area = (box.max(a1) - box.min(a1)) * (box.max(a2) - box.min(a2));
  switch (contactType) {
    case kLeads:
      if (leadsArea >= area) return leadsConductivity;
      return (leadsConductivity - kf) * leadsArea / area + kf;
    case kInterface: return interfaceConductivity;
    case kResistivity: return resistivity != 0.0 ? thickness / resistivity : 0.0;
    case kAirGap: return kf;
    default: return 0.0;
  }
}

void CProps_CTR::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeI32(contactType);
    for (double v : {leadsArea, resistivity, leadsConductivity, interfaceConductivity, thickness}) ar.writeF64(v);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  contactType = ar.readI32();
  leadsArea = ar.readF64();
  resistivity = ar.readF64();
  leadsConductivity = ar.readF64();
  interfaceConductivity = ar.readF64();
  thickness = ar.readF64();
}

}  // namespace modeller
