#include "modeller/objects/parametric/inclined_block.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

// Appends one piece of the staircase: a clone of the set, its shape, "Segment-%02d", its size
// and place, then the quarter turns (axis, turns) in order.
struct Turn {
  int axis, turns;
};
void AddSegment(CParametricObj& owner, const CModelProps* set, std::int32_t geom, int& n, const double size[3],
                const double at[3], std::initializer_list<Turn> turns = {}) {
  char name[32];
  std::snprintf(name, sizeof name, "Segment-%02d", ++n);
  Ref<CModelProps> own = CloneSet(set);
  Ref<CCompObj> part = MakePart(own.get(), geom, name, size, at);
  for (const Turn& t : turns) part->Transform().RotateQuarterTurns(t.axis, t.turns);
  owner.AppendChild(part.get());
}
}  // namespace

const ClassInfo CInclinedObjLayout::kClass =
    common::ClassOf<CInclinedObjLayout>("CInclinedObjLayout", &CObjLayout::kClass, kSchema);
const ClassInfo CInclinedObj::kClass = common::ClassOf<CInclinedObj>("CInclinedObj", &CParametricObj::kClass, kSchema);

CInclinedObjLayout::CInclinedObjLayout(const CInclinedObjLayout& o)
    : CLayoutKind(o),
      props(CloneSet(o.props.get())),
      width(o.width),
      length(o.length),
      height(o.height),
      thickness(o.thickness) {}

void CInclinedObjLayout::SetDefaults(IModelDocument* document) {
  props.reset(CreateModelProps(kPropsSBL));
  if (document != nullptr) props->InitForDocument(*document);
  width = length = height = 0.1;
  thickness = 0.01;
}

void CInclinedObjLayout::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  const double W = width, L = length, H = height, s = thickness;
  // A file's slab may have no thickness, a height below it or no length: its staircase would
  // never end (or end in pieces of no size). It builds nothing.
  const bool sound =
      std::isfinite(W) && std::isfinite(L) && std::isfinite(H) && std::isfinite(s) && s > 0 && H >= s && L > 0 && W > 0;
  if (props && sound) {
    const double Hs = H - s, theta = std::atan(Hs / L);
    int n = 0;
    if (theta == 0) {
      const double size[3] = {s, L, W}, at[3] = {0, 0, s};
      AddSegment(owner, props.get(), kGeomBox, n, size, at, {{1, 1}});
    } else {
      const double c = std::cos(theta), r = s / std::tan(theta), sn = std::sin(theta), tol = 0.01 * L / c;
      if ((L / c) / s <= kMaxStepsAlongSlope) {
        // Each whole step covers s / sn of the slope: at most H / s of them.
        for (int i = 1;; ++i) {
          const double d = i * s / sn - L / c, z0 = (i - 1) * s, y0 = (i - 1) * r;
          if (d < 0 && std::fabs(d) > tol) {
            const double lower[3] = {W, r, s}, lower_at[3] = {0, y0, z0};
            const double upper[3] = {W, s, r}, upper_at[3] = {W, y0, i * s};
            AddSegment(owner, props.get(), kGeomPrism, n, lower, lower_at);
            AddSegment(owner, props.get(), kGeomPrism, n, upper, upper_at, {{0, 3}, {2, 2}});
            continue;
          }
          const double Hr = Hs - z0, Lr = L - y0;
          const double lower[3] = {W, Lr, Hr}, lower_at[3] = {0, y0, z0};
          AddSegment(owner, props.get(), kGeomPrism, n, lower, lower_at);
          if (d > 0 && std::fabs(d) > tol) {
            // The last step overshoots the end: its prisms stop at the top and a box fills the rest.
            const double upper[3] = {W, Hr, Lr}, upper_at[3] = {W, y0, i * s};
            const double rest[3] = {W, Lr, s - Hr}, rest_at[3] = {0, y0, z0 + Hr};
            AddSegment(owner, props.get(), kGeomPrism, n, upper, upper_at, {{0, 3}, {2, 2}});
            AddSegment(owner, props.get(), kGeomBox, n, rest, rest_at);
          } else {
            const double upper[3] = {W, s, Lr}, upper_at[3] = {W, y0, Hs};
            AddSegment(owner, props.get(), kGeomPrism, n, upper, upper_at, {{0, 3}, {2, 2}});
          }
          break;
        }
      }
    }
  }
  ShareThePower(owner);
  states.Restore(true);
}

void CInclinedObjLayout::ShareThePower(CParametricObj& owner) const {
  // Every piece holds a copy of the block's set: each would dissipate the whole block's power.
  // They take shares by volume instead.
  double total = 0;
  for (std::int32_t i = 0; i < owner.GetGeneratedCount(); ++i)
    total += owner.GetChildAt(i)->AsCompObj()->GetGeometry()->GetVolume();
  if (!(total > 0)) return;
  for (std::int32_t i = 0; i < owner.GetGeneratedCount(); ++i) {
    CCompObj* piece = owner.GetChildAt(i)->AsCompObj();
    CDependentPropImpl* power = nullptr;
    if (piece->GetProps()->GetPower(power)) power->Scale(piece->GetGeometry()->GetVolume() / total);
  }
}

bool CInclinedObjLayout::IsEmissivityUpdateNeeded(double threshold) const {
  return props && threshold > std::max({std::fabs(width), std::fabs(length), std::fabs(height)}) &&
         EmissivityUpdateDue(props.get());
}

void CInclinedObjLayout::UpdateEmissivity(double) {
  if (props) props->DisableRadiation();
}

bool CInclinedObjLayout::GetExtent(double& x, double& y, double& z) const {
  x = y = 0.001;
  z = thickness;
  return true;
}

bool CInclinedObjLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CInclinedObjLayout*>(&other);
  return o != nullptr && SameSets(props.get(), o->props.get()) && thickness == o->thickness && width == o->width &&
         length == o->length && height == o->height;
}

void CInclinedObjLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    ar.writeObject(props.get());
    for (double v : {thickness, width, length, height}) ar.writeF64(v);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  SerializeBaseTag(ar);
  ReadCounted(ar, props);
  for (double* v : {&thickness, &width, &length, &height}) *v = ar.readF64();
  constexpr double kL = common::kMaxModelLength;
  common::RequireEachInRange(ar, "",
                             {{{"Thickness", 0, kL}, thickness},
                              {{"Width", 0, kL}, width},
                              {{"Length", 0, kL}, length},
                              {{"Height", 0, kL}, height}});
}

void CInclinedObj::SetSize(const double size[3]) {
  CInclinedObjLayout* layout = Layout();
  if (layout == nullptr) return;
  double minimum[3];
  layout->GetExtent(minimum[0], minimum[1], minimum[2]);
  double* outer[3] = {&layout->width, &layout->length, &layout->height};
  bool any = false;
  for (int a = 0; a < 3; ++a) any = any || size[a] >= minimum[a];
  if (!any) return;
  ReleaseChildren();
  for (int a = 0; a < 3; ++a)
    if (size[a] >= minimum[a]) *outer[a] = size[a];
  layout->BuildChildren(*this);
  MarkGeneratedChildren(false);
}

}  // namespace modeller
