#include "modeller/objects/parametric/blower.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

constexpr std::uint32_t kHousingColour = 0x3C3C3C;  // RGB (60, 60, 60)

// A part of some size along its first `axes` axes, at a place.
bool Buildable(const double size[3], int axes, const double at[3]) {
  for (int k = 0; k < 3; ++k)
    if ((k < axes && !(size[k] > 0)) || !std::isfinite(size[k]) || !std::isfinite(at[k])) return false;
  return true;
}

bool Near(const double* a, const double* b, int n) {
  for (int k = 0; k < n; ++k)
    if (!(std::fabs(a[k] - b[k]) <= 1e-6)) return false;
  return true;
}
}  // namespace

const ClassInfo CBlowerObjLayout::kClass =
    common::ClassOf<CBlowerObjLayout>("CBlowerObjLayout", &CObjLayout::kClass, kSchema);
const ClassInfo CBlowerObj::kClass = common::ClassOf<CBlowerObj>("CBlowerObj", &CParametricObj::kClass, kSchema);

CBlowerObjLayout::CBlowerObjLayout() : fanProps(CreateModelProps(kPropsFAN)) {}

CBlowerObjLayout::CBlowerObjLayout(const CBlowerObjLayout& o)
    : CLayoutKind(o), fanProps(CloneSet(o.fanProps.get())), shape(o.shape), faces(o.faces), edges(o.edges) {}

double CBlowerObjLayout::InletSquare() const {
  const double d = shape.inletDiameter;
  return std::sqrt(d * std::numbers::pi * d * 0.25);
}

void CBlowerObjLayout::RebuildHousing() { BuildBlowerHousing(shape, faces, edges); }

void CBlowerObjLayout::BuildChildren(CParametricObj& owner) {
  // The housing keeps its colour and its wireframe and own-colour flags over rebuilds.
  Ref<common::CVisualProps> kept_look;
  std::uint32_t kept_flags = 0;
  CCompObj* first = owner.GetGeneratedCount() > 0 ? owner.GetChildAt(0)->AsCompObj() : nullptr;
  if (first != nullptr && dynamic_cast<CGeom_Arbitrary*>(first->GetGeometry()) != nullptr) {
    kept_look.reset(first->GetVisualProps());
    kept_flags = first->GetFlags();
  }
  owner.ReleaseChildren();
  RebuildHousing();
  auto* fan = dynamic_cast<CProps_FANx*>(fanProps.get());  // the blower's own fan
  if (fan == nullptr) return;

  const double L = shape.length, W = shape.width, T = shape.thickness, H = shape.outletHeight;
  const double t = Wall(), g = InletSquare(), v = (W - g) / 2;
  const double origin[3] = {0, 0, 0};
  // An inlet outside the housing leaves no housing faces: no housing then.
  if (!faces.empty()) {
    const double size[3] = {L, W, T};
    Ref<CCompObj> housing = MakePart(CreateModelProps(kPropsSBL), kGeomArbitrary, owner.GetName(), size, origin);
    if (kept_look) {
      housing->SetVisualProps(kept_look.get());
      housing->SetFlags(kept_flags & kKeptViewFlags, ~kept_flags & kKeptViewFlags);
    } else {
      if (common::CVisualProps* look = housing->GetVisualProps()) look->SetColor(kHousingColour);
      housing->SetFlags(0x40000, 0);
    }
    housing->SetFlags(node_flags::kUnlisted, 0);
    owner.AppendChild(housing.get());
  }
  owner.SetFlags(kNoDisassembleFlag, 0);

  fan->gaugeNames.clear();
  auto gauge = [&](const char* name, double z) {
    const double size[3] = {g, g, 0}, at[3] = {v, v, z};
    if (!Buildable(size, 2, at)) return;
    owner.AppendChild(MakePart(CreateModelProps(kPropsGAU), kGeomRect, name, size, at).get());
    fan->gaugeNames.push_back(name);
  };
  if (shape.inletZMin) gauge("pGaugeMin", t);
  if (shape.inletZMax) gauge("pGaugeMax", T - t);

  // Walls and plates for the solver only; a box of no size (an inlet wider than the housing,
  // lengths of a file) is left out rather than built inside out.
  int number = 0;
  auto box = [&](double sx, double sy, double sz, double x, double y, double z) {
    const double size[3] = {sx, sy, sz}, at[3] = {x, y, z};
    if (!Buildable(size, 3, at)) return;
    char name[16];
    std::snprintf(name, sizeof name, "C%03d", number++);
    Ref<CCompObj> part = MakePart(CreateModelProps(kPropsSBL), kGeomBox, name, size, at);
    part->SetFlags(node_flags::kInternal, 0);
    owner.AppendChild(part.get());
  };
  box(L, t, T - 2 * t, 0, 0, t);
  box(L, t, T - 2 * t, 0, W - t, t);
  box(t, W - 2 * t, T - 2 * t, 0, t, t);
  if (W - t - H > 0) box(t, W - t - H, T - 2 * t, L - t, t, t);
  auto plate = [&](bool with_inlet, double z) {
    if (!with_inlet) {
      box(L, W, t, 0, 0, z);
      return;
    }
    box(v, W, t, 0, 0, z);
    box(g, v, t, v, 0, z);
    box(g, v, t, v, W - v, z);
    box(L - g - v, W, t, v + g, 0, z);
  };
  plate(shape.inletZMin, 0);
  plate(shape.inletZMax, T - t);

  // The outlet: turned a quarter about y (its x runs down -z), in the plane x = L - t.
  const double fan_size[3] = {T - 2 * t, H - t, 0}, fan_at[3] = {L - t, W - H, T - t};
  if (Buildable(fan_size, 2, fan_at)) {
    Ref<CCompObj> outlet = MakePart(fanProps.get(), kGeomRect, "Fan", fan_size, fan_at);
    outlet->Transform().RotateQuarterTurns(1, 1);
    owner.AppendChild(outlet.get());
  }
}

bool CBlowerObjLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CBlowerObjLayout*>(&other);
  if (o == nullptr) return false;
  const BlowerShape &a = shape, &b = o->shape;
  if (a.length != b.length || a.width != b.width || a.inletDiameter != b.inletDiameter ||
      a.outletHeight != b.outletHeight || a.thickness != b.thickness || a.inletZMin != b.inletZMin ||
      a.inletZMax != b.inletZMax || !SameSets(fanProps.get(), o->fanProps.get()) || faces.size() != o->faces.size() ||
      edges.size() != o->edges.size())
    return false;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const RenderTriangle &f = faces[i], &h = o->faces[i];
    if (f.last != h.last || !Near(&f.v[0][0], &h.v[0][0], 12) || !Near(f.normal, h.normal, 3)) return false;
  }
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (!Near(&edges[i].p[0][0], &o->edges[i].p[0][0], 6)) return false;
  return true;
}

void CBlowerObjLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    for (double v : {shape.length, shape.width, shape.inletDiameter, shape.outletHeight, shape.thickness}) ar.writeF64(v);
    ar.writeU8(shape.inletZMin ? 1 : 0);
    ar.writeU8(shape.inletZMax ? 1 : 0);
    ar.writeObject(fanProps.get());
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  SerializeBaseTag(ar);
  for (double* v : {&shape.length, &shape.width, &shape.inletDiameter, &shape.outletHeight, &shape.thickness})
    *v = ar.readF64();
  // The housing's lengths within the largest model; the object names the failure.
  constexpr double kL = common::kMaxModelLength;
  common::RequireEachInRange(ar, "",
                             {{{"Length", 0, kL}, shape.length},
                              {{"Width", 0, kL}, shape.width},
                              {{"Inlet diameter", 0, kL}, shape.inletDiameter},
                              {{"Outlet height", 0, kL}, shape.outletHeight},
                              {{"Thickness", 0, kL}, shape.thickness}});
  shape.inletZMin = ar.readU8() != 0;
  shape.inletZMax = ar.readU8() != 0;
  ReadCounted(ar, fanProps);
  if (!fanProps || fanProps->GetKind() != kPropsFAN)
    ar.fail(common::ArchiveCause::BadClass, "a blower whose fan set is not a fan");
  RebuildHousing();
}

// The rebuild replaces the copied children, the housing's look kept.
CBlowerObj::CBlowerObj(const CBlowerObj& other) : CParametricKind(other) { Rebuild(); }

std::int32_t CBlowerObj::GetImageIndex() const {
  const CBlowerObjLayout* layout = Layout();
  const auto* fan = layout ? dynamic_cast<const CProps_FANx*>(layout->fanProps.get()) : nullptr;  // the blower's own fan
  return fan != nullptr && fan->failedFan != 0 ? 63 : 66;
}

void CBlowerObj::GetSize(double size[3]) const {
  const CBlowerObjLayout* layout = Layout();
  if (layout == nullptr) return;
  size[0] = layout->shape.length;
  size[1] = layout->shape.width;
  size[2] = layout->shape.thickness;
}

bool CBlowerObj::IsParamSupported(std::int32_t id) const {
  return id == param_ids::kPower && CParametricObj::IsParamSupported(id);
}
std::int32_t CBlowerObj::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  return id == param_ids::kPower ? CParametricObj::GetParamDependent(id, out) : 0;
}
std::int32_t CBlowerObj::GetParam(std::int32_t id, double& out) const {
  return id == param_ids::kPower ? CParametricObj::GetParam(id, out) : 0;
}
std::int32_t CBlowerObj::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  return id == param_ids::kPower ? CParametricObj::SetParamDependent(id, value) : 0;
}
std::int32_t CBlowerObj::SetParam(std::int32_t id, double value) {
  return id == param_ids::kPower ? CParametricObj::SetParam(id, value) : 0;
}

CModelProps* CBlowerObj::PowerSet() const {
  const CBlowerObjLayout* layout = Layout();
  return layout != nullptr ? layout->fanProps.get() : nullptr;
}

CProps_FANx* CBlowerObj::FanProps() {
  CBlowerObjLayout* layout = Layout();
  return layout ? dynamic_cast<CProps_FANx*>(layout->fanProps.get()) : nullptr;  // the blower's own fan
}

std::int32_t CBlowerObj::GetTriangleCount() const {
  const CBlowerObjLayout* layout = Layout();
  return layout != nullptr ? static_cast<std::int32_t>(layout->faces.size()) : 0;
}
void CBlowerObj::GetTriangle(std::int32_t index, RenderTriangle& out) const {
  if (index >= 0 && index < GetTriangleCount()) out = Layout()->faces[static_cast<std::size_t>(index)];
}
std::int32_t CBlowerObj::GetEdgeCount() const {
  const CBlowerObjLayout* layout = Layout();
  return layout != nullptr ? static_cast<std::int32_t>(layout->edges.size()) : 0;
}
void CBlowerObj::GetEdge(std::int32_t index, RenderEdge& out) const {
  if (index >= 0 && index < GetEdgeCount()) out = Layout()->edges[static_cast<std::size_t>(index)];
}

ArbitraryBodyRoles BlowerBodyRoles(const CGroupObj* parent) {
  auto* object = dynamic_cast<const CBlowerObj*>(parent);
  if (object == nullptr || object->Layout() == nullptr) return {};
  return {object, nullptr, true};
}

}  // namespace modeller
