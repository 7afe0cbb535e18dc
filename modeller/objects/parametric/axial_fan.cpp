#include "modeller/objects/parametric/axial_fan.hpp"

#include <algorithm>
#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

constexpr double kWallConductivity = 0.2092;  // W/(m K), in plane

Ref<CModelProps> NewWallSet() {
  Ref<CModelProps> set(CreateModelProps(kPropsPLT));
  auto* plate = static_cast<CProps_PLT*>(set.get());
  plate->conductivity[0] = plate->conductivity[1] = kWallConductivity;
  return set;
}

void ReadSet(Archive& ar, Ref<CModelProps>& out) { ReadCounted(ar, out); }

CNodeObj* FindNamed(const CGroupObj* group, const char* name) { return group ? group->FindChildByName(name) : nullptr; }
}  // namespace

const ClassInfo CFanHubShroudLayout::kClass =
    common::ClassOf<CFanHubShroudLayout>("CFanHubShroudLayout", &CObjLayout::kClass, kSchema);
const ClassInfo CFanHubShroudObj::kClass =
    common::ClassOf<CFanHubShroudObj>("CFanHubShroudObj", &CParametricObj::kClass, kSchema);

CFanHubShroudLayout::CFanHubShroudLayout(const CFanHubShroudLayout& other)
    : CLayoutKind(other),
      fanProps(CloneSet(other.fanProps.get())),
      shroudProps(CloneSet(other.shroudProps.get())),
      hubProps(CloneSet(other.hubProps.get())),
      fanSize{other.fanSize[0], other.fanSize[1]},
      hubDiameter(other.hubDiameter),
      shroudDepth(other.shroudDepth),
      inclineAngle(other.inclineAngle),
      inclined(other.inclined) {}

void CFanHubShroudLayout::SetDefaults(IModelDocument*) {
  fanProps.reset(CreateModelProps(kPropsFAN));
  shroudProps = NewWallSet();
  hubProps = NewWallSet();
  fanSize[0] = fanSize[1] = 0.1;
  hubDiameter = shroudDepth = inclineAngle = 0.0;
  inclined = 0;
}

void CFanHubShroudLayout::BuildChildren(CParametricObj& owner) {
  const double w = fanSize[0], h = fanSize[1];
  const double alpha = inclined ? inclineAngle : 0.0;
  const double b = inclined ? 0.0 : hubDiameter, d = inclined ? 0.0 : shroudDepth;
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();

  const double fan_size[3] = {w, h * std::cos(alpha), h * std::sin(alpha)}, fan_at[3] = {0, 0, d / 2};
  owner.AppendChild(MakePart(fanProps.get(), kGeomBaffle, "Fan", fan_size, fan_at).get());

  if (d > 0) {
    const double origin[3] = {0, 0, 0};
    Ref<CGroupObj> shroud = MakeGroup("Shroud", origin);
    struct Wall {
      const char* name;
      double size[3];
      double at[3];
      int axis, turns;
    };
    const Wall walls[4] = {{"x-min", {d, h, 0}, {0, 0, 0}, 1, 3},
                           {"x-max", {d, h, 0}, {w, 0, 0}, 1, 3},
                           {"y-min", {w, d, 0}, {0, 0, 0}, 0, 1},
                           {"y-max", {w, d, 0}, {0, h, 0}, 0, 1}};
    for (const Wall& wall : walls) {
      // Each wall its own set, cloned from the template.
      Ref<CModelProps> own = CloneSet(shroudProps.get());
      Ref<CCompObj> part = MakePart(own.get(), kGeomRect, wall.name, wall.size, wall.at);
      part->Transform().RotateQuarterTurns(wall.axis, wall.turns);
      shroud->AddChild(part.get());
    }
    owner.AppendChild(shroud.get());
  }
  if (b > 0) {
    const double hub_size[3] = {b, b, 0}, hub_at[3] = {(w - b) / 2, (h - b) / 2, d / 2};
    owner.AppendChild(MakePart(hubProps.get(), kGeomDisk, "Hub", hub_size, hub_at).get());
  }
  states.Restore(true);
}

bool CFanHubShroudLayout::ShroudTakesPart(double threshold) const {
  return shroudProps && shroudDepth > 0 &&
         threshold > std::max({std::fabs(fanSize[0]), std::fabs(fanSize[1]), shroudDepth}) &&
         EmissivityUpdateDue(shroudProps.get());
}

bool CFanHubShroudLayout::HubTakesPart(double threshold) const {
  return hubProps && hubDiameter > 0 && hubDiameter < threshold && EmissivityUpdateDue(hubProps.get());
}

bool CFanHubShroudLayout::IsEmissivityUpdateNeeded(double threshold) const {
  return ShroudTakesPart(threshold) || HubTakesPart(threshold);
}

void CFanHubShroudLayout::UpdateEmissivity(double threshold) {
  const bool shroud = ShroudTakesPart(threshold), hub = HubTakesPart(threshold);
  if (shroud) shroudProps->DisableRadiation();
  if (hub) hubProps->DisableRadiation();
}

bool CFanHubShroudLayout::GetExtent(double& x, double& y, double& z) const {
  x = y = std::max(hubDiameter, 0.001);
  z = 0.0;
  return true;
}

bool CFanHubShroudLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CFanHubShroudLayout*>(&other);
  // The inclination is compared too: a dialog applying only differing layouts would drop it.
  return o != nullptr && SameSets(fanProps.get(), o->fanProps.get()) && SameSets(hubProps.get(), o->hubProps.get()) &&
         SameSets(shroudProps.get(), o->shroudProps.get()) && fanSize[0] == o->fanSize[0] &&
         fanSize[1] == o->fanSize[1] && hubDiameter == o->hubDiameter && shroudDepth == o->shroudDepth &&
         inclined == o->inclined && (!inclined || inclineAngle == o->inclineAngle);
}

void CFanHubShroudLayout::serialize(Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema;
  SerializeBaseTag(ar);
  if (ar.isStoring()) {
    ar.writeObject(fanProps.get());
    ar.writeObject(hubProps.get());
    ar.writeObject(shroudProps.get());
    ar.writeF64(fanSize[0]);
    ar.writeF64(fanSize[1]);
    ar.writeF64(hubDiameter);
    ar.writeF64(shroudDepth);
    ar.writeF64(inclineAngle);
    ar.writeI32(inclined);
    return;
  }
  ReadSet(ar, fanProps);
  ReadSet(ar, hubProps);
  ReadSet(ar, shroudProps);
  if (fanProps && fanProps->GetKind() != kPropsFAN) ar.fail(common::ArchiveCause::BadClass, "an axial fan whose fan set is not a fan");
  // One set stored for two roles: the hub's edits would change the shroud's walls.
  if (shroudProps && shroudProps.get() == hubProps.get()) shroudProps = CloneSet(hubProps.get());
  fanSize[0] = ar.readF64();
  fanSize[1] = ar.readF64();
  hubDiameter = ar.readF64();
  shroudDepth = ar.readF64();
  inclineAngle = schema >= 1 ? ar.readF64() : 0.0;
  inclined = schema >= 2 ? (ar.readI32() != 0 ? 1 : 0) : (inclineAngle != 0.0 ? 1 : 0);
  // Sizes within the largest model, the tilt within a turn either way; the object names the failure.
  constexpr double kL = common::kMaxModelLength, kTurn = 6.283185307179586;
  common::RequireEachInRange(ar, "",
                             {{{"Fan diameter", 0, kL}, fanSize[0]},
                              {{"Fan depth", 0, kL}, fanSize[1]},
                              {{"Hub diameter", 0, kL}, hubDiameter},
                              {{"Shroud depth", 0, kL}, shroudDepth},
                              {{"Incline angle", -kTurn, kTurn}, inclineAngle}});
}

std::int32_t CFanHubShroudObj::GetImageIndex() const {
  const CFanHubShroudLayout* layout = Layout();
  // The axial fan's own fan.
  const auto* fan = layout ? dynamic_cast<const CProps_FANx*>(layout->fanProps.get()) : nullptr;
  return fan != nullptr && fan->failedFan != 0 ? 63 : 43;
}

CProps_FANx* CFanHubShroudObj::FanProps() {
  CFanHubShroudLayout* layout = Layout();
  return layout ? dynamic_cast<CProps_FANx*>(layout->fanProps.get()) : nullptr;  // the axial fan's own fan
}

void CFanHubShroudObj::SetSize(const double size[3]) {
  CFanHubShroudLayout* layout = Layout();
  if (layout == nullptr) return;
  auto* shroud = dynamic_cast<CGroupObj*>(FindNamed(this, "Shroud"));
  CNodeObj* hub = FindNamed(this, "Hub");
  CNodeObj* fan = FindNamed(this, "Fan");
  double mx = 0, my = 0, mz = 0;
  layout->GetExtent(mx, my, mz);
  const bool walls = shroud != nullptr && layout->shroudDepth > 0;
  const bool has_hub = hub != nullptr && layout->hubDiameter > 0;
  const double minimum[2] = {mx, my};
  // Along x the far wall is x-max and the walls across are y-min and y-max; along y the reverse.
  const char* far_wall[2] = {"x-max", "y-max"};
  const char* across[2][2] = {{"y-min", "y-max"}, {"x-min", "x-max"}};
  for (int axis = 0; axis < 2; ++axis) {
    if (size[axis] < minimum[axis]) continue;
    const double delta = size[axis] - layout->fanSize[axis];
    if (walls) {
      CNodeObj* far = FindNamed(shroud, far_wall[axis]);
      if (far == nullptr) return;
      CTransform& t = far->Transform();
      t.Trans[static_cast<std::size_t>(axis)] += delta;
      // The walls across grow along their local axis that lies along this world axis.
      for (const char* name : across[axis]) {
        CNodeObj* wall = FindNamed(shroud, name);
        if (wall == nullptr) continue;
        const int local = wall->GetTransform().Rot.index[static_cast<std::size_t>(axis)];
        GrowAlongLocal(wall, local, delta);
      }
    }
    if (has_hub) {
      CTransform& t = hub->Transform();
      t.Trans[static_cast<std::size_t>(axis)] += delta / 2;
    }
    GrowAlongLocal(fan, axis, delta);
    layout->fanSize[axis] = size[axis];
  }
}

CModelProps* CFanHubShroudObj::PowerSet() const {
  const CFanHubShroudLayout* layout = Layout();
  return layout != nullptr ? layout->fanProps.get() : nullptr;
}

}  // namespace modeller
