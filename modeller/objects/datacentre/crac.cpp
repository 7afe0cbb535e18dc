#include "modeller/objects/datacentre/crac.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "common/archive/value_range.hpp"

namespace modeller {

namespace crac_ranges {
// A cooling unit's duct and its first form's inlets (SI), each with its range.
constexpr double kL = common::kMaxModelLength;
constexpr common::ValueRange kDuctHeight{"Duct height", 0, kL}, kAlpha{"Vane angle", -1e3, 1e3};
constexpr common::ValueRange kInlet[4] = {{"Inlet offset U", -kL, kL}, {"Inlet offset V", -kL, kL},
                                          {"Inlet width", 0, kL}, {"Inlet height", 0, kL}};
}  // namespace crac_ranges

namespace {

// A wall of a duct or a vane: a plate of the unit colour.
void AddWall(CParametricObj& owner, IModelDocument* document, const std::string& name, double length, double height,
             const double at[3], int axis, int turns, std::uint32_t colour) {
  Ref<CModelProps> plate = NewUnitSet(document, kPropsPLT);
  const double size[3] = {length, height, 0.001};
  Ref<CCompObj> wall = AddUnitPart(owner, plate.get(), kGeomRect, name, size, at, axis, turns, 0x250000);
  if (wall->GetVisualProps() != nullptr) wall->GetVisualProps()->SetColor(colour);
}
}  // namespace

const ClassInfo CCRACLayout::kClass = common::ClassOf<CCRACLayout>("CCRACLayout", &CCoolMdlLayout::kClass, kSchema);
const ClassInfo CCRAC::kClass = common::ClassOf<CCRAC>("CCRAC", &CCoolMdl::kClass, kSchema);

CCRACLayout::CCRACLayout() {
  sizeX = 1.685;
  sizeY = 1.93;
  sizeZ = 0.873;
  colour = 0x342F30;
  flowRate = 3.30361;
  useOperatingPoint = true;
  opReturnT = 297.0388889;
  opSupplyT = 287.85;
  supplyRisePer5 = 3.3;
  pointReturnT[0] = 297.0388889;
  pointReturnT[1] = 295.35;
  pointHeat[0] = 36682.8;
  pointHeat[1] = 34660.1;
  supplyT = 287.85;
  thermostatT = 297.0388889;
  using namespace dc_sides;
  inlets = {{0, kTop, 0.3, 0.061, 0.4, 0.334}, {0, kTop, 1.112, 0.061, 0.4, 0.334}};
  outlets = {{1, kBottom, 0.3, 0.061, 0.4, 0.334}, {1, kBottom, 1.112, 0.061, 0.4, 0.334}};
}

bool CCRACLayout::IsSameAs(const CCRACLayout& o) const {
  return IsEqualBase(o) && ductHeight == o.ductHeight && turningVane == o.turningVane && alpha == o.alpha &&
         autoDuctHeight == o.autoDuctHeight && inlets == o.inlets && outlets == o.outlets;
}

void CCRACLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeCoolBase(ar);
    ar.writeF64(ductHeight);
    WriteSwitch(ar, turningVane);
    ar.writeF64(alpha);
    WriteSwitch(ar, autoDuctHeight);
    WriteFlowArray(ar, inlets);
    WriteFlowArray(ar, outlets);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  SerializeCoolBase(ar);
  inlets.clear();
  outlets.clear();
  ductHeight = common::ReadInRange(ar, crac_ranges::kDuctHeight);
  turningVane = ReadSwitch(ar);
  alpha = common::ReadInRange(ar, crac_ranges::kAlpha);
  if (schema >= 1) {
    autoDuctHeight = ReadSwitch(ar);
    ReadFlowArray(ar, inlets);
    ReadFlowArray(ar, outlets);
    return;
  }
  // The first form kept the inlets as bare rectangles on the top and blew out through the
  // whole underside.
  const std::int32_t count = ar.readI32();
  if (count < 0) ar.fail(common::ArchiveCause::Generic, "inlet count " + std::to_string(count));
  ar.checkCount(static_cast<std::uint64_t>(count), 4 * 8);
  outlets = {{1, dc_sides::kBottom, 0, 0, sizeX, sizeZ}};
  for (std::int32_t i = 0; i < count; ++i) {
    double r[4];
    for (int k = 0; k < 4; ++k) r[k] = common::ReadInRange(ar, crac_ranges::kInlet[k]);
    inlets.push_back({0, dc_sides::kTop, r[0], r[1], r[2], r[3]});
  }
  autoDuctHeight = ReadSwitch(ar);
}

void CCRACLayout::BuildChildren(CParametricObj& owner) {
  ApplyColourToBody(owner);
  const bool first_build = owner.GetFixedChildCount() == 0;
  if (!first_build) owner.GetChildAt(0)->SetName("CRAC");
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  IModelDocument* document = owner.GetDocument();
  const CKelviaDoc* doc = KelviaDocOf(owner);
  const RoomLevels room = RoomLevelsOf(doc);
  const double r = room.raisedFloor ? room.floor : 0.0;
  const double c = room.dropCeiling ? room.ceiling - room.floor : 0.0;
  const double W = sizeX, H = sizeY, D = sizeZ;
  const double size[3] = {W, H, D}, origin[3] = {0, 0, 0};

  Ref<CModelProps> holder = NewUnitSet(document, kPropsNUL);
  Ref<CCompObj> shell = AddUnitPart(owner, holder.get(), kGeomArbitrary, "CRAC", size, origin, -1, 0, 0x240000);
  shell->SetLabel(owner.GetLabel());
  if (first_build) PaintShell(*shell, colour, document, "Standard/DC Components/CRAC 1", 2, 1);
  Ref<CModelProps> solid = NewUnitSet(document, kPropsSBL);
  Ref<CCompObj> body = AddUnitPart(owner, solid.get(), kGeomBox, "Device Body", size, origin, -1, 0, 0x110000);
  body->SetLabel(owner.GetLabel());

  if (!turnedOff) {
    std::vector<GUID> inlet_ids;
    for (std::size_t i = 0; i < inlets.size(); ++i) {
      FlowSourceRecord opening;
      opening.name = NumberedName("Inlet", static_cast<std::int32_t>(i));
      inlets[i].GetPlacement(size, opening.size, opening.at, opening.axis, opening.quarterTurns);
      opening.flow = -flowRate / static_cast<double>(inlets.size());
      opening.flags = 0x250000;
      opening.angle = inlets[i].angle;
      inlet_ids.push_back(AddFlowSource(document, owner, opening));
    }
    const SupplyLaw law = ComputeSupplyLaw(*this);
    // The holder carries the heat the unit removes; a constant supply or no law leaves it.
    if (!constantSupplyT && law.valid)
      static_cast<CProps_NUL&>(*holder).SetPower(law.Power(flowRate));
    for (std::size_t j = 0; j < outlets.size(); ++j) {
      FlowSourceRecord opening;
      opening.name = NumberedName("Outlet", static_cast<std::int32_t>(j));
      outlets[j].GetPlacement(size, opening.size, opening.at, opening.axis, opening.quarterTurns);
      opening.flow = flowRate / static_cast<double>(outlets.size());
      opening.linked = inlet_ids;
      opening.flags = 0x250000;
      opening.angle = alpha;
      opening.law = &law;
      AddFlowSource(document, owner, opening);
    }
  }

  if (autoDuctHeight) {
    if (room.dropCeiling) {
      CTransform t;
      const CNodeObj* root = doc != nullptr ? static_cast<const CNodeObj*>(doc->GetRoot()) : nullptr;
      if (root != nullptr && GetRelativeTransform(t, &owner, root))
        ductHeight = (r + c) - (t.Trans[1] + H);
      else
        ductHeight = c - H;
    } else {
      ductHeight = 0;
    }
  }
  if (ductHeight > 0) {
    const double at0[3] = {0, H, 0}, at1[3] = {0, H, D}, at3[3] = {W, H, D};
    AddWall(owner, document, NumberedName("Duct", 0), W, ductHeight, at0, -1, 0, colour);
    AddWall(owner, document, NumberedName("Duct", 1), W, ductHeight, at1, -1, 0, colour);
    AddWall(owner, document, NumberedName("Duct", 2), D, ductHeight, at0, 1, 3, colour);
    AddWall(owner, document, NumberedName("Duct", 3), D, ductHeight, at3, 1, 1, colour);
    if (room.dropCeiling) {
      // Opens the ceiling over the duct.
      Ref<CModelProps> cut = NewUnitSet(document, kPropsCUT);
      const double cut_size[3] = {W, D, 0}, cut_at[3] = {0, H + ductHeight, 0};
      Ref<CCompObj> hole = AddUnitPart(owner, cut.get(), kGeomFlatBox, NumberedName("Duct", 4), cut_size, cut_at, 0, 1, 0x250000);
      if (hole->GetVisualProps() != nullptr) hole->GetVisualProps()->SetColor(colour);
    }
  }
  if (r > 0 && turningVane) {
    const double at0[3] = {0, -r, 0}, at2[3] = {W, -r, D};
    AddWall(owner, document, NumberedName("Turning Vane", 0), W, r, at0, -1, 0, colour);
    AddWall(owner, document, NumberedName("Turning Vane", 1), D, r, at0, 1, 3, colour);
    AddWall(owner, document, NumberedName("Turning Vane", 2), D, r, at2, 1, 1, colour);
  }
  owner.SetFlags(0x40200, 0);
  states.Restore(false);
}

CCRAC::CCRAC() {
  SetFlags(0, node_flags::kSizeLocked);
  SetLabel("CRAC");
}

std::int32_t CCRAC::GetImageIndex() const {
  const CCRACLayout* layout = Layout();
  return layout != nullptr && layout->turnedOff ? 65 : 54;
}

void CCRAC::SetFromCatalogue(const std::string& name, double flow, double jet_angle, double width, double depth,
                             double height, double return_t, double supply_t, double rise_per_5, int opening_count,
                             double opening_width, double opening_height, double opening_offset_v,
                             const double offsets_u[]) {
  SetName(name);
  CCRACLayout* l = Layout();
  if (l == nullptr) return;
  l->sizeX = width;
  l->sizeZ = depth;
  l->sizeY = height;
  l->flowRate = flow;
  l->useOperatingPoint = true;
  l->opReturnT = return_t;
  l->opSupplyT = supply_t;
  l->supplyRisePer5 = rise_per_5;
  l->turningVane = false;
  l->alpha = jet_angle;
  l->autoDuctHeight = false;
  l->ductHeight = 0;
  l->inlets.clear();
  l->outlets.clear();
  const int n = std::min(opening_count, 4);
  for (int i = 0; i < n; ++i) {
    l->inlets.push_back({0, dc_sides::kTop, offsets_u[i], opening_offset_v, opening_width, opening_height});
    l->outlets.push_back({1, dc_sides::kBottom, offsets_u[i], opening_offset_v, opening_width, opening_height});
  }
}

void CCRAC::GetTriangle(std::int32_t index, RenderTriangle& out) const {
  double size[3] = {0, 0, 0};
  GetSize(size);
  if (Layout() != nullptr) GetBoxTriangle(size, index, out);
}

void CCRAC::GetEdge(std::int32_t index, RenderEdge& out) const {
  double size[3] = {0, 0, 0};
  GetSize(size);
  if (Layout() != nullptr) GetBoxEdge(size, index, out);
}

}  // namespace modeller
