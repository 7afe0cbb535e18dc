#include "modeller/model/props/open_sides.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

namespace {
template <class T>
common::Persistent* MakeSideSet() {
  return new T;
}
bool AtLeast(std::uint32_t schema, std::uint32_t first) { return schema >= first; }
}  // namespace

const ClassInfo CProps_EOP::kClass{"CProps_EOP", &CModelProps::kClass, CProps_EOP::kSchema, true, &MakeSideSet<CProps_EOP>};
const ClassInfo CProps_ESW::kClass{"CProps_ESW", &CModelProps::kClass, CProps_ESW::kSchema, true, &MakeSideSet<CProps_ESW>};
const ClassInfo CProps_ECY::kClass{"CProps_ECY", &CModelProps::kClass, CProps_ECY::kSchema, true, &MakeSideSet<CProps_ECY>};
const ClassInfo CProps_CUT::kClass{"CProps_CUT", &CModelProps::kClass, CProps_CUT::kSchema, true, &MakeSideSet<CProps_CUT>};
namespace {
const common::ClassRegistration reg_eop(CProps_EOP::kClass), reg_esw(CProps_ESW::kClass), reg_ecy(CProps_ECY::kClass),
    reg_cut(CProps_CUT::kClass);
}

template <std::int32_t Kind>
void CPropsMarker<Kind>::SerializeMarker(Archive& ar, std::uint32_t highest, std::uint32_t first_tagged) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    return;
  }
  if (AtLeast(common::CheckObjectSchema(ar, highest), first_tagged)) ReadBasePart(ar);
}
template class CPropsMarker<kPropsESW>;
template class CPropsMarker<kPropsECY>;
template class CPropsMarker<kPropsCUT>;

void CProps_EOP::SetDefaults() {
  IModelDocument* doc = GetDocument();
  gaugePressure = CDependentPropImpl(0.0);
  ambientTemperature = CDependentPropImpl(doc ? doc->GetAmbientTemperature() : 0.0);
  reserved = 0;
  turbulentViscosity = 1.5e-4;
  turbulenceLevel = 0.01;
  emissivity = 0.9;
  skyTemperature = 258.15;
  skyFromAmbient = 1;
}

void CProps_EOP::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_EOP*>(&other)) {
    const std::uint32_t keep = marks;
    *this = CProps_EOP(*o);
    marks = keep;
  }
}

bool CProps_EOP::GetSurface(SurfaceView& out) {
  black_[0] = black_[1] = 1.0;
  out = MakeSurfaceView(&black_[0], &black_[1]);
  return true;
}

std::int32_t CProps_EOP::GetMaxTableSize() const {
  return std::max(DependentTableSize(gaugePressure), DependentTableSize(ambientTemperature));
}

bool CProps_EOP::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_EOP*>(&other);
  return o != nullptr && skyFromAmbient == o->skyFromAmbient && skyTemperature == o->skyTemperature &&
         turbulentViscosity == o->turbulentViscosity && turbulenceLevel == o->turbulenceLevel;
}

void CProps_EOP::InitForDocument(IModelDocument& doc) {
  ambientTemperature = CDependentPropImpl(doc.GetAmbientTemperature());
}

std::int32_t CProps_EOP::GetParam(std::int32_t id, double& out) const {
  return GetAmbientParam(*this, ambientTemperature, gaugePressure, id, out);
}

std::int32_t CProps_EOP::SetParam(std::int32_t id, double value) { return SetAmbientParam(ambientTemperature, id, value); }

void CProps_EOP::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    gaugePressure.WriteArchive(ar);
    ambientTemperature.WriteArchive(ar);
    for (double v : {turbulentViscosity, turbulenceLevel, emissivity, skyTemperature}) ar.writeF64(v);
    ar.writeI32(skyFromAmbient);
    ar.writeI32(reserved);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  if (s == 0) {
    ReadDependentPropFromDouble(ar, gaugePressure);
    ReadDependentPropFromDouble(ar, ambientTemperature);
  } else {
    ReadBasePart(ar);
    gaugePressure.ReadArchive(ar);
    ambientTemperature.ReadArchive(ar);
  }
  turbulentViscosity = ar.readF64();
  turbulenceLevel = ar.readF64();
  emissivity = ar.readF64();
  skyTemperature = s >= 2 ? ar.readF64() : 258.15;
  skyFromAmbient = s >= 3 ? ar.readI32() : 1;
  reserved = s >= 4 ? ar.readI32() : 0;
}

}  // namespace modeller
