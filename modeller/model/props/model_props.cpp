#include "modeller/model/props/model_props.hpp"

#include <algorithm>
#include <array>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/model_strings.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {

constexpr std::array<TPropsKindInfo, kPropsKindCount> kKinds{{
    {0x35A, "SOLID", 437, "SBL", "Solid Block", 200},
    {0x3DA, "POROUS", 436, "PVR", "Porous Volume Resistance", 201},
    {0x03A, "HSRC", 432, "HS3", "Heat Source 3D", 202},
    {0x256, "PLATE", 433, "PLT", "Plate", 203},
    {0x256, "PERF", 434, "PPR", "Planar Porous Resistance", 204},
    {0x3D6, "FAN", 426, "FAN", "Fan", 205},
    {0x036, "HSRC", 431, "HS2", "Heat Source 2D", 206},
    {0x255, "WALL", 424, "EWP", "Enclosure Wall Patch", 207},
    {0x255, "VENT", 422, "EVT", "Enclosure Vent", 208},
    {0x3D5, "FAN", 417, "EFN", "Enclosure Fan", 209},
    {0x055, "OPEN", 419, "EOP", "Enclosure Open", 210},
    {0x055, "SYMM", 420, "ESW", "Enclosure Symmetry Side", 211},
    {0x00A, nullptr, 415, "CUT", "Cutout", 212},
    {0x016, "HOLE", 430, "GAU", "Gauge", 213},
    {0x35A, nullptr, 413, "CLP", "Cooling Pipe", 214},
    {0x01A, "SBDOUT", 439, "SMO", "Submodel", 215},
    {0x3D6, "MSRC", 428, "FSR", "Flow Source", 216},
    {0x00A, "PROBE", 947, "MPO", "Monitor Probe", 217},
    {0x256, "PLATE", 1205, "CTR", "Contact Resistance", 218},
    {0x255, "CYCLIC", 1245, "ECY", "Enclosure Cyclic Side", 219},
    {0x25A, "TEC", 1158, "TEC", "Thermoelectric Cooler", 220},
    {0x25A, "RES", 1352, "RES", "Resistor", 221},
    {0x25A, "THV", 1368, "THV", "Thermal Via", 224},
    {0x21A, "REGION", 1471, "RGN", "Fluid Region", 225},
    {0x25A, "DELPHI", 1582, "RNT", "Resistors Network", 231},
    {0x05A, nullptr, 1605, "NUL", "Empty", 232},
    {0x25A, "HPP", 1707, "HPP", "Heat Pipe", 233},
    {0x25A, "CPL", 1785, "CPL", "Cold Plate", 237},
    {0x25A, "PCM", 1829, "PCM", "PCM Block", 238},
}};

bool KindBit(std::int32_t kind, int bit) {
  return kind >= 0 && kind < kPropsKindCount && (kKinds[kind].flags >> bit & 1) != 0;
}

bool SameDependent(CDependentPropImpl* a, CDependentPropImpl* b) { return a->CDependentPropImpl::IsEqual(*b); }
}  // namespace

const ClassInfo CModelProps::kClass =
    common::ClassOf<CModelProps>("CModelProps", &common::CObjBase::kClass, CModelProps::kSchema);
namespace {
const common::ClassRegistration reg_props(CModelProps::kClass);
}

const TPropsKindInfo& GetPropsKindInfo(std::int32_t kind) { return kKinds[kind]; }

void CModelProps::SetOwner(const IDocumentMember* owner) {
  owner_ = owner;
  Ref<CModelProps> inner;
  if (GetInnerProps(inner) && inner && inner.get() != this) inner->SetOwner(owner);
}

void CModelProps::serialize(Archive& ar) {
  if (ar.isLoading()) common::CheckObjectSchema(ar, kSchema);
}

void CModelProps::CopyFrom(const CModelProps& other) {
  if (SharesFields(other)) CopyFields(GetFields(), *this, other);
}

std::uint32_t CModelProps::SerializeFields(Archive& ar, std::uint32_t highest, std::uint32_t base_since) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    WriteFields(GetFields(), *this, ar);
    return highest;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, highest);
  LoadFields(ar, s, base_since);
  return s;
}

std::optional<std::uint32_t> CModelProps::SerializeCurrentFields(Archive& ar, std::uint32_t highest,
                                                                 std::uint32_t base_since) {
  if (ar.isStoring()) {
    SerializeFields(ar, highest);
    return std::nullopt;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, highest);
  if (s != highest) return s;
  LoadFields(ar, s, base_since);
  return std::nullopt;
}

void CModelProps::LoadFields(Archive& ar, std::uint32_t s, std::uint32_t base_since) {
  if (s >= base_since) ReadBasePart(ar);
  SetDefaults();
  ReadFields(GetFields(), *this, ar, s);
}

void CModelProps::WriteBasePart(Archive& ar) { common::WriteClassTag(ar, CModelProps::kClass); }

void CModelProps::ReadBasePart(Archive& ar) {
  const Archive::ClassTag tag = common::ReadClassTag(ar, CModelProps::kClass);
  if (tag.info != &CModelProps::kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CModelProps\" belongs");
}

bool CModelProps::CreateSolverCopy(const CNodeObj*, const CTransform&, double, Ref<CModelProps>& out) {
  out.reset(this);
  return false;
}

bool CModelProps::IsEqual(const CModelProps& other_const) const {
  if (GetKind() != other_const.GetKind()) return false;
  // The accessors hand out writable views; nothing is written through them here.
  auto* self = const_cast<CModelProps*>(this);
  auto* other = const_cast<CModelProps*>(&other_const);
  // A value that one set has and the other lacks makes them differ, whichever is asked first.
  auto scalar = [&](bool (CModelProps::*get)(ScalarView&)) {
    ScalarView a, b;
    const bool ha = (self->*get)(a), hb = (other->*get)(b);
    return ha == hb && (!ha || a->Get() == b->Get());
  };
  auto dependent = [&](bool (CModelProps::*get)(CDependentPropImpl*&)) {
    CDependentPropImpl *a = nullptr, *b = nullptr;
    const bool ha = (self->*get)(a), hb = (other->*get)(b);
    return ha == hb && (!ha || SameDependent(a, b));
  };
  if (!scalar(&CModelProps::GetSolarAbsorptivity) || !dependent(&CModelProps::GetExtraProp) ||
      !dependent(&CModelProps::GetAmbientTemperature) || !scalar(&CModelProps::GetDensity))
    return false;
  SurfaceView sa, sb;
  const bool surface_a = self->GetSurface(sa), surface_b = other->GetSurface(sb);
  if (surface_a != surface_b) return false;
  if (surface_a) {
    for (int axis = 0; axis < 3; ++axis)
      for (int side = 0; side < 2; ++side)
        if (sa->Get(axis, side) != sb->Get(axis, side)) return false;
  }
  if (!scalar(&CModelProps::GetHeatCapacity) || !scalar(&CModelProps::GetInitialTemperature) ||
      !dependent(&CModelProps::GetPower))
    return false;
  ScalarView ca, cb;
  const bool cond_a = self->GetConductivity(ca, false), cond_b = other->GetConductivity(cb, false);
  if (cond_a != cond_b) return false;
  if (cond_a) {
    for (std::int32_t id = param_ids::kConductivityX; id <= param_ids::kConductivityZ; ++id) {
      double a = 0, b = 0;
      const bool ha = GetParam(id, a) != 0, hb = other->GetParam(id, b) != 0;
      if (ha != hb || a != b) return false;
    }
  }
  return scalar(&CModelProps::GetThickness) && (!SharesFields(other_const) || FieldsEqual(GetFields(), *this, other_const));
}

std::int32_t DependentTableSize(const CDependentPropImpl& v) {
  return v.IsDependent() && v.GetFunction() ? std::max(1, v.GetFunction()->GetCount()) : 1;
}

void CModelProps::WriteReport(CReportWriter& report, const CTransform& placement, const CCompObj* comp,
                              IModelDocument* document) const {
  if (const auto& hook = GetPropsKindHooks(GetKind()).write_report) hook(*this, report, placement, comp, document);
}

void CModelProps::WriteSolverRecord(CElementsFile& file, const CSolverElement& element, IModelDocument* document) const {
  if (const auto& hook = GetPropsKindHooks(GetKind()).write_solver_record) hook(*this, file, element, document);
}

bool CModelProps::EditProperties(CCompObj* comp, IModelDocument* document, CParentWindow* parent) {
  const auto& hook = GetPropsKindHooks(GetKind()).edit_properties;
  return HasPropertyDialog() && hook && hook(*this, comp, document, parent);
}

bool CModelProps::EditPropertiesAt(CCompObj* comp, IModelDocument* document, std::int32_t& page,
                                   std::int32_t& result, CParentWindow* parent) {
  result = 0;
  if (!HasPropertyDialog()) return false;
  if (const auto& hook = GetPropsKindHooks(GetKind()).edit_properties_at)
    return hook(*this, comp, document, page, result, parent);
  return EditProperties(comp, document, parent);
}

CPropertyPanel* CModelProps::CreatePropertyPanel(CCompObj* comp, IModelDocument* document, CParentWindow* parent) {
  const auto& hook = GetPropsKindHooks(GetKind()).create_property_panel;
  return HasPropertyDialog() && hook ? hook(*this, comp, document, parent) : nullptr;
}

std::string GetPropsKindName(std::int32_t kind) {
  std::string text = LoadModelString(kKinds[kind].string_id);
  return text.empty() ? kKinds[kind].name : text;
}
std::int32_t GetPropsKindStringId(std::int32_t kind) { return kKinds[kind].string_id; }
std::int32_t GetPropsKindColorId(std::int32_t kind) { return static_cast<std::int32_t>(kKinds[kind].colour_id); }

const char* GetPropsKindSolverKeyword(const CModelProps* set) {
  const std::int32_t kind = set ? set->GetKind() : -1;
  return kind >= 0 && kind < kPropsKindCount ? kKinds[kind].keyword : nullptr;
}

bool IsEnclosureSidePropsKind(std::int32_t kind) { return KindBit(kind, 0); }
bool IsInteriorPropsKind(std::int32_t kind) { return KindBit(kind, 1); }
bool IsPlanarPropsKind(std::int32_t kind) { return KindBit(kind, 2); }
bool IsVolumePropsKind(std::int32_t kind) { return KindBit(kind, 3); }
bool PropsKindHasBit6(std::int32_t kind) { return KindBit(kind, 6); }
bool IsSolverPropsKind(const CModelProps* set) { return set && KindBit(set->GetKind(), 4); }
bool IsHeatSourcePropsKind(const CModelProps* set) { return set && KindBit(set->GetKind(), 5); }

bool HasPowerProp(CModelProps* set) {
  CDependentPropImpl* v = nullptr;
  return set && set->GetPower(v);
}
bool HasSurfaceProp(CModelProps* set) {
  SurfaceView v;
  return set && set->GetSurface(v);
}
bool HasThicknessProp(CModelProps* set) {
  ScalarView v;
  return set && set->GetThickness(v);
}

void ReadModelProps(Archive& ar, Ref<CModelProps>& out) { ReadCounted(ar, out); }

}  // namespace modeller
