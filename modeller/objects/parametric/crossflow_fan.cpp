#include "modeller/objects/parametric/crossflow_fan.hpp"

#include <algorithm>
#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

constexpr double kPanelConductivity = 0.2092;  // W/(m K)
constexpr double kSmallestSize = 0.001;        // m, beyond the inlets and side panels

// A panel: a copy of the template set, its shape, size and place, then a quarter turn.
void AddPanel(CParametricObj& owner, const CModelProps* templ, std::int32_t geom, const char* name,
              const double size[3], const double at[3], int axis = -1, int turns = 0) {
  Ref<CModelProps> own = CloneSet(templ);
  Ref<CCompObj> panel = MakePart(own.get(), geom, name, size, at);
  if (axis >= 0) panel->Transform().RotateQuarterTurns(axis, turns);
  owner.AppendChild(panel.get());
}

void MoveAlong(CNodeObj* node, int axis, double by) {
  if (node != nullptr) node->Transform().Trans[static_cast<std::size_t>(axis)] += by;
}
}  // namespace

const ClassInfo CCrossflowFanLayout::kClass =
    common::ClassOf<CCrossflowFanLayout>("CCrossflowFanLayout", &CObjLayout::kClass, kSchema);
const ClassInfo CCrossflowFanObj::kClass =
    common::ClassOf<CCrossflowFanObj>("CCrossflowFanObj", &CParametricObj::kClass, kSchema);

CCrossflowFanLayout::CCrossflowFanLayout(const CCrossflowFanLayout& o)
    : CLayoutKind(o),
      fanProps(CloneSet(o.fanProps.get())),
      sidePanelProps(CloneSet(o.sidePanelProps.get())),
      panelProps(CloneSet(o.panelProps.get())),
      size{o.size[0], o.size[1], o.size[2]},
      leftPanel(o.leftPanel),
      rightPanel(o.rightPanel),
      outletHeight(o.outletHeight),
      topInlet(o.topInlet),
      frontInlet(o.frontInlet),
      backInlet(o.backInlet),
      noTopPanel(o.noTopPanel),
      noFrontPanel(o.noFrontPanel),
      noBackPanel(o.noBackPanel) {}

void CCrossflowFanLayout::SetDefaults(IModelDocument*) {
  fanProps.reset(CreateModelProps(kPropsFAN));
  Ref<CModelProps> side(CreateModelProps(kPropsSBL));
  auto* block = static_cast<CProps_SBL*>(side.get());
  std::fill(block->conductivity, block->conductivity + 3, kPanelConductivity);
  block->conductivityCurve = CDependentPropImpl(kPanelConductivity);
  sidePanelProps = side;
  Ref<CModelProps> panel(CreateModelProps(kPropsPLT));
  auto* plate = static_cast<CProps_PLT*>(panel.get());
  std::fill(plate->conductivity, plate->conductivity + 3, kPanelConductivity);
  panelProps = panel;
  size[0] = 0.3;
  size[1] = size[2] = 0.1;
  leftPanel = 0.02;
  rightPanel = 0.01;
  outletHeight = 0.05;
  topInlet = 0.1;
  frontInlet = backInlet = 0.0;
  noTopPanel = 1;
  noFrontPanel = noBackPanel = 0;
}

bool CCrossflowFanLayout::HasBuildableLengths() const {
  const double positive[] = {size[0], size[1], size[2], leftPanel, rightPanel, outletHeight, InnerLength()};
  const double open[] = {topInlet, frontInlet, backInlet};
  return std::all_of(std::begin(positive), std::end(positive), [](double v) { return std::isfinite(v) && v > 0; }) &&
         std::all_of(std::begin(open), std::end(open), [](double v) { return std::isfinite(v) && v >= 0; });
}

void CCrossflowFanLayout::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  if (!fanProps || !sidePanelProps || !panelProps || !HasBuildableLengths()) {
    states.Restore(true);
    return;
  }
  const double Sx = size[0], Sy = size[1], Sz = size[2], L3 = leftPanel, L4 = rightPanel, L5 = outletHeight;
  const double L7 = backInlet, L8 = frontInlet, L9 = topInlet, Lx = InnerLength();
  const double tol = GetModelTolerance(owner.GetDocument());

  const double fan_size[3] = {Lx, L5, 0}, fan_at[3] = {L3, 0, Sz};
  owner.AppendChild(MakePart(fanProps.get(), kGeomRect, "Fan", fan_size, fan_at).get());
  // The side panels lie turned about y: their local x runs up the depth, their local z back along x.
  const double left[3] = {Sz, Sy, L3}, left_at[3] = {L3, 0, 0}, right[3] = {Sz, Sy, L4}, right_at[3] = {Sx, 0, 0};
  AddPanel(owner, sidePanelProps.get(), kGeomBox, "Sidepanel-Left", left, left_at, 1, 3);
  AddPanel(owner, sidePanelProps.get(), kGeomBox, "Sidepanel-Right", right, right_at, 1, 3);

  noFrontPanel = tol < Sy - L5 - L8 ? 0 : 1;
  if (!noFrontPanel) {
    const double front[3] = {Lx, Sy - L5 - L8, 0}, front_at[3] = {L3, L5, Sz};
    AddPanel(owner, panelProps.get(), kGeomRect, "Frontpanel", front, front_at);
  }
  noBackPanel = tol < Sy - L7 ? 0 : 1;
  if (!noBackPanel) {
    const double back[3] = {Lx, Sy - L7, 0}, back_at[3] = {L3, 0, 0};
    AddPanel(owner, panelProps.get(), kGeomRect, "Backpanel", back, back_at);
  }
  const double bottom[3] = {Lx, Sz, 0}, bottom_at[3] = {L3, 0, 0};
  AddPanel(owner, panelProps.get(), kGeomRect, "Bottompanel", bottom, bottom_at, 0, 1);
  noTopPanel = tol < Sz - L9 ? 0 : 1;
  if (!noTopPanel) {
    const double top[3] = {Lx, Sz - L9, 0}, top_at[3] = {L3, Sy, L9};
    AddPanel(owner, panelProps.get(), kGeomRect, "Toppanel", top, top_at, 0, 1);
  }
  states.Restore(true);
}

bool CCrossflowFanLayout::IsEmissivityUpdateNeeded(double threshold) const {
  if (!(threshold > std::max({std::fabs(size[0]), std::fabs(size[1]), std::fabs(size[2])}))) return false;
  return (panelProps && EmissivityUpdateDue(panelProps.get())) ||
         (sidePanelProps && EmissivityUpdateDue(sidePanelProps.get()));
}

void CCrossflowFanLayout::UpdateEmissivity(double threshold) {
  if (!IsEmissivityUpdateNeeded(threshold)) return;
  if (panelProps) panelProps->DisableRadiation();
  if (sidePanelProps) sidePanelProps->DisableRadiation();
}

bool CCrossflowFanLayout::GetExtent(double& x, double& y, double& z) const {
  x = leftPanel + rightPanel + kSmallestSize;
  y = std::max(noBackPanel ? kSmallestSize : backInlet + kSmallestSize,
               (noFrontPanel ? outletHeight : outletHeight + frontInlet) + kSmallestSize);
  z = noTopPanel ? kSmallestSize : topInlet + kSmallestSize;
  return true;
}

bool CCrossflowFanLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CCrossflowFanLayout*>(&other);
  return o != nullptr && SameSets(fanProps.get(), o->fanProps.get()) &&
         SameSets(sidePanelProps.get(), o->sidePanelProps.get()) && SameSets(panelProps.get(), o->panelProps.get()) &&
         std::equal(size, size + 3, o->size) && leftPanel == o->leftPanel && rightPanel == o->rightPanel &&
         outletHeight == o->outletHeight && topInlet == o->topInlet && frontInlet == o->frontInlet &&
         backInlet == o->backInlet && noTopPanel == o->noTopPanel && noFrontPanel == o->noFrontPanel &&
         noBackPanel == o->noBackPanel;
}

void CCrossflowFanLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    ar.writeObject(fanProps.get());
    ar.writeObject(panelProps.get());
    ar.writeObject(sidePanelProps.get());
    for (double v : size) ar.writeF64(v);
    for (double v : {leftPanel, rightPanel, outletHeight, topInlet, backInlet, frontInlet}) ar.writeF64(v);
    for (std::int32_t flag : {noTopPanel, noFrontPanel, noBackPanel}) ar.writeI32(flag);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  SerializeBaseTag(ar);
  ReadCounted(ar, fanProps);
  ReadCounted(ar, panelProps);
  ReadCounted(ar, sidePanelProps);
  if (fanProps && fanProps->GetKind() != kPropsFAN)
    ar.fail(common::ArchiveCause::BadClass, "a crossflow fan whose fan set is not a fan");
  // One set stored for both panel roles: an edit of the plates would change the side panels.
  if (panelProps && panelProps.get() == sidePanelProps.get()) sidePanelProps = CloneSet(panelProps.get());
  for (double& v : size) v = ar.readF64();
  for (double* v : {&leftPanel, &rightPanel, &outletHeight, &topInlet, &backInlet, &frontInlet}) *v = ar.readF64();
  constexpr double kL = common::kMaxModelLength;
  common::RequireEachInRange(ar, "",
                             {{{"Size X", 0, kL}, size[0]},
                              {{"Size Y", 0, kL}, size[1]},
                              {{"Size Z", 0, kL}, size[2]},
                              {{"Left panel", 0, kL}, leftPanel},
                              {{"Right panel", 0, kL}, rightPanel},
                              {{"Outlet height", 0, kL}, outletHeight},
                              {{"Top inlet", 0, kL}, topInlet},
                              {{"Back inlet", 0, kL}, backInlet},
                              {{"Front inlet", 0, kL}, frontInlet}});
  for (std::int32_t* flag : {&noTopPanel, &noFrontPanel, &noBackPanel}) *flag = ar.readI32() != 0 ? 1 : 0;
}

std::int32_t CCrossflowFanObj::GetImageIndex() const {
  const CCrossflowFanLayout* layout = Layout();
  // The crossflow fan's own fan.
  const auto* fan = layout ? dynamic_cast<const CProps_FANx*>(layout->fanProps.get()) : nullptr;
  return fan != nullptr && fan->failedFan != 0 ? 64 : 44;
}

CProps_FANx* CCrossflowFanObj::FanProps() {
  CCrossflowFanLayout* layout = Layout();
  return layout ? dynamic_cast<CProps_FANx*>(layout->fanProps.get()) : nullptr;  // the crossflow fan's own fan
}

CModelProps* CCrossflowFanObj::PowerSet() const {
  const CCrossflowFanLayout* layout = Layout();
  return layout != nullptr ? layout->fanProps.get() : nullptr;
}

void CCrossflowFanObj::SetSize(const double new_size[3]) {
  CCrossflowFanLayout* layout = Layout();
  if (layout == nullptr) return;
  CNodeObj* fan = FindChildByName("Fan");
  CNodeObj* left = FindChildByName("Sidepanel-Left");
  CNodeObj* right = FindChildByName("Sidepanel-Right");
  CNodeObj* front = layout->noFrontPanel ? nullptr : FindChildByName("Frontpanel");
  CNodeObj* back = layout->noBackPanel ? nullptr : FindChildByName("Backpanel");
  CNodeObj* top = layout->noTopPanel ? nullptr : FindChildByName("Toppanel");
  CNodeObj* bottom = FindChildByName("Bottompanel");
  double minimum[3];
  layout->GetExtent(minimum[0], minimum[1], minimum[2]);
  double* S = layout->size;
  if (new_size[0] >= minimum[0]) {
    const double d = new_size[0] - S[0];
    if (right == nullptr) return;
    MoveAlong(right, 0, d);
    for (CNodeObj* plate : {fan, front, back, top, bottom}) GrowAlongLocal(plate, 0, d);
    S[0] = new_size[0];
  }
  if (new_size[1] >= minimum[1]) {
    const double d = new_size[1] - S[1];
    MoveAlong(top, 1, d);
    if (left == nullptr || right == nullptr) return;
    GrowAlongLocal(left, 1, d);
    GrowAlongLocal(right, 1, d);
    // Without its panel an open side widens its inlet instead.
    if (front != nullptr) {
      GrowAlongLocal(front, 1, d);
    } else {
      layout->frontInlet += d;
    }
    if (back != nullptr) {
      GrowAlongLocal(back, 1, d);
    } else {
      layout->backInlet += d;
    }
    S[1] = new_size[1];
  }
  if (new_size[2] >= minimum[2]) {
    const double d = new_size[2] - S[2];
    MoveAlong(front, 2, d);
    MoveAlong(fan, 2, d);
    if (left == nullptr || right == nullptr) return;
    GrowAlongLocal(left, 0, d);
    GrowAlongLocal(right, 0, d);
    GrowAlongLocal(bottom, 1, d);
    if (top != nullptr) {
      GrowAlongLocal(top, 1, d);
    } else {
      layout->topInlet += d;
    }
    S[2] = new_size[2];
  }
}

}  // namespace modeller
