#include "modeller/objects/datacentre/room_builder.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"

namespace modeller {

namespace {
constexpr std::uint32_t kNewSheetFlags = 0x4D7E0;
constexpr std::uint32_t kRoomFlag = 0x800;

// A plate when (almost) closed, else a sheet of the given ratio and loss.
Ref<CModelProps> SheetSet(CKelviaDoc& doc, double percent_open, double thickness) {
  Ref<CModelProps> set;
  if (percent_open < 0.01) {
    set.reset(CreateModelProps(kPropsPLT));
  } else {
    set.reset(CreateModelProps(kPropsPPR));
    auto& ppr = static_cast<CProps_PPR&>(*set);
    const LeakySheet leak = LeakageOf(percent_open, thickness);
    ppr.objectType = CProps_PPR::kCustom;
    ppr.customOpenRatio = leak.openRatio;
    ppr.thickness = thickness;
    ppr.inertialResistance = leak.lossCoefficient;
  }
  set->InitForDocument(doc);
  return set;
}

Ref<CCompObj> NewSheet(CKelviaDoc& doc, double percent_open, double thickness, const GUID& id, const char* name,
                       std::uint32_t flags, std::uint32_t colour) {
  Ref<CModelProps> set = SheetSet(doc, percent_open, thickness);
  Ref<CCompObj> sheet(CreateCompObjWithProps(set.get(), kGeomRect, false));
  sheet->Release();  // the creator's reference passes to the holder
  sheet->SetId(id);
  sheet->SetName(name);
  sheet->SetFlags(flags, 0);
  sheet->Transform().RotateQuarterTurns(0, 1);
  if (sheet->GetVisualProps() != nullptr) sheet->GetVisualProps()->SetColor(colour);
  return sheet;
}

// Takes the object of a fixed id out of the model; its flags, or the new sheets' when none.
std::uint32_t TakeOut(CKelviaDoc& doc, const GUID& id) {
  CNodeObj* found = doc.FindObjectById(id);
  if (found == nullptr) return kNewSheetFlags;
  const std::uint32_t flags = found->GetFlags();
  doc.DetachObject(found, true);
  return flags;
}

void ForEachNode(CNodeObj* node, const std::function<void(CNodeObj*)>& visit) {
  visit(node);
  if (CGroupObj* group = node->AsGroupObj(); group != nullptr && node->AsParametric() == nullptr)
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) ForEachNode(group->GetChildAt(i), visit);
}
}  // namespace

LeakySheet LeakageOf(double percent_open, double thickness) {
  const double r = std::min(percent_open * 0.01, kMostOpenRatio);
  return {r, 2.8 / (r * r) / thickness};
}

void BuildRoom(CKelviaDoc& doc, const double room_size[3], double previous_floor) {
  if (room_size[0] != 0 || room_size[1] != 0 || room_size[2] != 0) {
    const int keep_contents[3] = {0, 0, 0};
    doc.ResizeModel(room_size, keep_contents, false);
  }
  const CRoomSettings* room = doc.GetRoomSettings();
  CPackageObj* package = doc.GetRoot();
  if (room == nullptr || package == nullptr || package->GetInterior() == nullptr) return;
  CGroupObj& interior = *package->GetInterior();
  const std::uint32_t floor_flags = TakeOut(doc, kRoomFloorId), ceiling_flags = TakeOut(doc, kRoomCeilingId);
  const bool floor_on = room->raisedFloor != 0, ceiling_on = room->dropCeiling != 0;
  interior.SetFlags(floor_on || ceiling_on ? kRoomFlag : 0, floor_on || ceiling_on ? 0 : kRoomFlag);
  double size[3];
  package->GetSize(size);
  if (floor_on) {
    Ref<CCompObj> floor = NewSheet(doc, room->floorLeakage, 0.05, kRoomFloorId, "Floor", floor_flags, 0xB1C1CC);
    floor->SetFlags(ceiling_on ? kRoomFlag : 0, ceiling_on ? 0 : kRoomFlag);
    floor->Transform().Trans = {0, previous_floor, 0};
    const double floor_size[3] = {size[0], size[2], 0.0254};
    floor->SetSize(floor_size);
    interior.InsertChild(0, floor.get(), false);
    // What stands in the room stands on the new floor.
    const double lift = room->floorHeight - previous_floor;
    if (std::fabs(lift) > 0.001)
      for (std::int32_t i = 0; i < interior.GetChildCount(); ++i) interior.GetChildAt(i)->Transform().Trans[1] += lift;
  }
  if (ceiling_on) {
    Ref<CCompObj> ceiling = NewSheet(doc, room->ceilingLeakage, 0.01, kRoomCeilingId, "Ceiling", ceiling_flags, 0xFBF0DB);
    const double ceiling_size[3] = {size[0], size[2], 0.001};
    ceiling->SetSize(ceiling_size);
    ceiling->Transform().Trans[1] = room->floorHeight + room->ceilingHeight;
    interior.InsertChild(floor_on ? 1 : 0, ceiling.get(), false);
  }
  // The units place themselves, and the CRACs' ducts follow the ceiling, in the new room; tiles
  // are left where they are.
  const bool ducts = ceiling_on && room->cracReturnDucts != 0;
  ForEachNode(&interior, [ducts](CNodeObj* node) {
    if (auto* crac = dynamic_cast<CCRAC*>(node); crac != nullptr && crac->Layout() != nullptr) {
      crac->Layout()->autoDuctHeight = ducts;
      crac->Rebuild();
    } else if (dynamic_cast<CRack*>(node) != nullptr || dynamic_cast<CCoolDevice*>(node) != nullptr) {
      static_cast<CCoolMdl*>(node)->Rebuild();
    }
  });
}

}  // namespace modeller
