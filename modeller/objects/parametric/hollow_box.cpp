#include "modeller/objects/parametric/hollow_box.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

constexpr std::int32_t kOuterSizeIds = 49, kWallThicknessId = 52;

// Wall w: its name, its turn and, by the outer size (X, Y, Z) and thickness t, its size and place.
struct Wall {
  const char* name;
  int axis, turns;  // the quarter turns (axis -1: none)
};
constexpr Wall kWalls[6] = {{"x-min", 1, 3}, {"x-max", 1, 3}, {"y-min", 0, 1},
                            {"y-max", 0, 1}, {"z-min", -1, 0}, {"z-max", -1, 0}};

void WallGeometry(int w, const double o[3], double t, double size[3], double at[3]) {
  const double X = o[0], Y = o[1], Z = o[2];
  const double sizes[6][3] = {{Z, Y, t}, {Z, Y, t}, {X, Z, t}, {X, Z, t}, {X, Y, t}, {X, Y, t}};
  const double places[6][3] = {{t, 0, 0}, {X, 0, 0}, {0, t, 0}, {0, Y, 0}, {0, 0, 0}, {0, 0, Z - t}};
  for (int a = 0; a < 3; ++a) {
    size[a] = sizes[w][a];
    at[a] = places[w][a];
  }
}
}  // namespace

const ClassInfo CHollowBoxLayout::kClass =
    common::ClassOf<CHollowBoxLayout>("CHollowBoxLayout", &CObjLayout::kClass, kSchema);
const ClassInfo CHollowBoxObj::kClass =
    common::ClassOf<CHollowBoxObj>("CHollowBoxObj", &CParametricObj::kClass, kSchema);

CHollowBoxLayout::CHollowBoxLayout(const CHollowBoxLayout& o)
    : CLayoutKind(o),
      wallThickness(o.wallThickness),
      outerSize{o.outerSize[0], o.outerSize[1], o.outerSize[2]},
      wallMask(o.wallMask),
      sameForAllWalls(o.sameForAllWalls) {
  for (std::size_t i = 0; i < wallProps.size(); ++i) wallProps[i] = CloneSet(o.wallProps[i].get());
}

void CHollowBoxLayout::SetDefaults(IModelDocument* document) {
  for (Ref<CModelProps>& set : wallProps) {
    set.reset(CreateModelProps(kPropsSBL));
    if (document != nullptr) set->InitForDocument(*document);
  }
  wallThickness.fill(0.001);
  outerSize[0] = outerSize[1] = 0.4;
  outerSize[2] = 0.03;
  wallMask = 63;
  sameForAllWalls = 1;
}

void CHollowBoxLayout::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  if ((wallMask & 63) == 0) return;
  double areas[6] = {};
  double total_area = 0.0;
  std::vector<CCompObj*> built(6, nullptr);
  for (int w = 0; w < 6; ++w) {
    if ((wallMask & (1 << w)) == 0 || !wallProps[static_cast<std::size_t>(EntryOf(w))]) continue;
    Ref<CModelProps> set = CloneSet(wallProps[static_cast<std::size_t>(EntryOf(w))].get());
    double t = wallThickness[static_cast<std::size_t>(EntryOf(w))];
    std::int32_t geom = kGeomBox;
    if (IsPlanarPropsKind(set->GetKind())) {
      // A plate wall lies on the outer face; its set holds the thickness.
      ScalarView thickness;
      if (set->GetThickness(thickness) && thickness) thickness->Set(t);
      geom = kGeomRect;
      t = 0.0;
    }
    double size[3], at[3];
    WallGeometry(w, outerSize, t, size, at);
    Ref<CCompObj> wall = MakePart(set.get(), geom, kWalls[w].name, size, at);
    if (kWalls[w].axis >= 0) wall->Transform().RotateQuarterTurns(kWalls[w].axis, kWalls[w].turns);
    wall->SetFlags(0x1000, 0);
    owner.AppendChild(wall.get());
    built[static_cast<std::size_t>(w)] = wall.get();
    areas[w] = size[0] * size[1];
    total_area += areas[w];
  }
  CDependentPropImpl* shared_power = nullptr;
  if (sameForAllWalls && wallProps[kShared] && wallProps[kShared]->GetPower(shared_power) && total_area > 0) {
    // The shared power is spread over the walls by their face areas.
    for (int w = 0; w < 6; ++w) {
      CDependentPropImpl* power = nullptr;
      if (built[static_cast<std::size_t>(w)] != nullptr && built[static_cast<std::size_t>(w)]->GetProps()->GetPower(power))
        power->Scale(areas[w] / total_area);
    }
  }
  states.Restore(true);
  owner.SetFlags(kNoDisassembleFlag, 0);
}

bool CHollowBoxLayout::IsEmissivityUpdateNeeded(double threshold) const {
  if (!(threshold > std::max({std::fabs(outerSize[0]), std::fabs(outerSize[1]), std::fabs(outerSize[2])}))) return false;
  bool any = false;
  for (int w = 0; w < 6; ++w) {
    const CModelProps* set = wallProps[static_cast<std::size_t>(EntryOf(w))].get();
    if (set == nullptr) continue;
    if (!EmissivityUpdateDue(set)) return false;
    any = true;
  }
  return any;
}

void CHollowBoxLayout::UpdateEmissivity(double) {
  for (int w = 0; w < 7; ++w) {
    if (sameForAllWalls ? w != kShared : w == kShared) continue;
    if (CModelProps* set = wallProps[static_cast<std::size_t>(w)].get()) set->DisableRadiation();
  }
}

bool CHollowBoxLayout::GetExtent(double& x, double& y, double& z) const {
  x = y = z = 0.001;
  return true;
}

bool CHollowBoxLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CHollowBoxLayout*>(&other);
  if (o == nullptr) return false;
  for (int e = sameForAllWalls ? kShared : 0; e <= (sameForAllWalls ? kShared : 5); ++e) {
    const auto i = static_cast<std::size_t>(e);
    if (!SameSets(wallProps[i].get(), o->wallProps[i].get()) || wallThickness[i] != o->wallThickness[i]) return false;
  }
  return std::equal(outerSize, outerSize + 3, o->outerSize) && wallMask == o->wallMask;
}

void CHollowBoxLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    ar.writeObject(wallProps[kShared].get());
    ar.writeF64(wallThickness[kShared]);
    for (double v : outerSize) ar.writeF64(v);
    ar.writeI32(wallMask);
    for (std::size_t w = 0; w < 6; ++w) {
      ar.writeObject(wallProps[w].get());
      ar.writeF64(wallThickness[w]);
    }
    ar.writeI32(sameForAllWalls);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  if (schema >= 1) SerializeBaseTag(ar);
  ReadCounted(ar, wallProps[kShared]);
  wallThickness[kShared] = ar.readF64();
  for (double& v : outerSize) v = ar.readF64();
  wallMask = ar.readI32();
  if (schema >= 3) {
    for (std::size_t w = 0; w < 6; ++w) {
      ReadCounted(ar, wallProps[w]);
      wallThickness[w] = ar.readF64();
    }
    sameForAllWalls = ar.readI32() != 0 ? 1 : 0;
  } else {
    if (schema == 2)
      for (int i = 0; i < 6; ++i) ar.readI32();
    sameForAllWalls = 1;
    for (std::size_t w = 0; w < 6; ++w) {
      wallProps[w] = CloneSet(wallProps[kShared].get());
      wallThickness[w] = wallThickness[kShared];
    }
  }
  // Sizes within the largest model, the walls not thicker than it; the object names the failure.
  constexpr double kL = common::kMaxModelLength;
  common::RequireEachInRange(ar, "",
                             {{{"Size X", 0, kL}, outerSize[0]},
                              {{"Size Y", 0, kL}, outerSize[1]},
                              {{"Size Z", 0, kL}, outerSize[2]}});
  static constexpr const char* kWall[7] = {"Wall thickness 1", "Wall thickness 2", "Wall thickness 3",
                                           "Wall thickness 4", "Wall thickness 5", "Wall thickness 6",
                                           "Wall thickness"};
  for (std::size_t w = 0; w < wallThickness.size() && w < 7; ++w)
    common::RequireEachInRange(ar, "", {{{kWall[w], 0, kL}, wallThickness[w]}});
  // A set stored for several walls: each wall's edits stay its own.
  for (std::size_t i = 0; i < wallProps.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (wallProps[i] && wallProps[i].get() == wallProps[j].get()) wallProps[i] = CloneSet(wallProps[j].get());
}

void CHollowBoxObj::serialize(Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema;
  SerializeTaggedParametricPart(ar, *this, ar.isStoring() || schema >= 3, schema);
  if (ar.isLoading() && schema <= 3 && GetLayout() != nullptr) SetFlags(0, node_flags::kSizeLocked);
}

void CHollowBoxObj::SetSize(const double size[3]) {
  CHollowBoxLayout* layout = Layout();
  if (layout == nullptr || (layout->wallMask & 63) == 0) return;
  // Along each axis: the far wall moves, the walls across grow along their local axis of it.
  struct Step {
    int far;
    int across[4];
    int local[4];
  };
  const Step steps[3] = {{1, {2, 3, 4, 5}, {0, 0, 0, 0}}, {3, {0, 1, 4, 5}, {1, 1, 1, 1}}, {5, {0, 1, 2, 3}, {0, 0, 1, 1}}};
  for (int axis = 0; axis < 3; ++axis) {
    if (size[axis] < 0.001) continue;
    const double d = size[axis] - layout->outerSize[axis];
    const Step& s = steps[axis];
    CNodeObj* far = FindChildByName(kWalls[s.far].name);
    if ((layout->wallMask & (1 << s.far)) != 0) {
      if (far == nullptr) return;
      far->Transform().Trans[static_cast<std::size_t>(axis)] += d;
    }
    for (int i = 0; i < 4; ++i) GrowAlongLocal(FindChildByName(kWalls[s.across[i]].name), s.local[i], d);
    layout->outerSize[axis] = size[axis];
  }
}

bool CHollowBoxObj::IsParamSupported(std::int32_t id) const {
  const CHollowBoxLayout* layout = Layout();
  if (id >= kOuterSizeIds && id < kWallThicknessId) return layout != nullptr;
  if (id == kWallThicknessId) return layout != nullptr && layout->sameForAllWalls;
  return CParametricObj::IsParamSupported(id);
}

std::int32_t CHollowBoxObj::GetParam(std::int32_t id, double& out) const {
  const CHollowBoxLayout* layout = Layout();
  if (id < kOuterSizeIds || id > kWallThicknessId) return CParametricObj::GetParam(id, out);
  if (layout == nullptr) return 0;
  out = id == kWallThicknessId ? layout->wallThickness[CHollowBoxLayout::kShared] : layout->outerSize[id - kOuterSizeIds];
  return 1;
}

std::int32_t CHollowBoxObj::SetParam(std::int32_t id, double value) {
  CHollowBoxLayout* layout = Layout();
  if (id < kOuterSizeIds || id > kWallThicknessId) return CParametricObj::SetParam(id, value);
  if (layout == nullptr || !(value > 0) || !std::isfinite(value)) return 0;
  if (id == kWallThicknessId) {
    if (!layout->sameForAllWalls) return 0;
    layout->wallThickness.fill(value);
  } else {
    layout->outerSize[id - kOuterSizeIds] = value;
  }
  RebuildAfterParamChange();
  return 1;
}

}  // namespace modeller
