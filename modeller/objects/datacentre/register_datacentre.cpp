#include "modeller/objects/datacentre/register_datacentre.hpp"

#include "common/archive/class_registry.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"
#include "modeller/objects/datacentre/dc_report_rows.hpp"
#include "modeller/imports/rack-table/import_racks.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/rack_from_record.hpp"
#include "modeller/objects/datacentre/room_builder.hpp"
#include "modeller/document/core/room_builder_hook.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/views/unit_marks.hpp"

namespace modeller {

namespace {
// A unit's shell is an arbitrary body drawn by the unit's own outline.
ArbitraryBodyRoles UnitBodyRoles(const CGroupObj* parent) {
  const auto* unit = dynamic_cast<const CCoolMdl*>(parent);
  if (unit == nullptr || unit->CoolLayout() == nullptr) return {};
  return {unit, nullptr, false};
}

// A failed unit (turned off; a cooling device whose fans failed too) is crossed out over its
// outline, the unit's first part.
bool FailedUnitCross(const CNodeObj* component, UnitMarks& out) {
  const auto* unit = component != nullptr ? dynamic_cast<const CCoolMdl*>(component->GetParent()) : nullptr;
  const CCoolMdlLayout* layout = unit != nullptr ? unit->CoolLayout() : nullptr;
  if (layout == nullptr || unit->GetChildCount() == 0 || unit->GetChildAt(0) != component) return false;
  const auto* device = dynamic_cast<const CCoolDeviceLayout*>(layout);
  const bool failed = device != nullptr ? device->status == CCoolDeviceLayout::kAllFailed : layout->turnedOff;
  if (!failed) return false;
  double size[3];
  component->GetSize(size);
  AddBoxCross(size, out);
  out.colour = 0x0000FF;
  return true;
}
}  // namespace

void RegisterDataCentreKinds() {
  RegisterParametricKinds();
  for (const ClassInfo* info : {&CCoolMdlLayout::kClass, &CCoolMdl::kClass, &CCoolDeviceLayout::kClass,
                                &CCoolDevice::kClass, &CCRACLayout::kClass, &CCRAC::kClass, &CRackLayout::kClass,
                                &CRack::kClass, &CTileLayout::kClass, &CTile::kClass, &CDCLibNode::kClass,
                                &CDCLibDir::kClass, &CDCLibItem::kClass})
    common::ClassRegistry::add(*info);
  AddArbitraryBodyKind(&UnitBodyRoles);
  SetUnitMarksLookup(&FailedUnitCross);
  RegisterDataCentreReports();
  SetRoomBuilder(&BuildRoom);
  SetRackMaker([](CKelviaDoc& doc, const RackRecord& record) -> Ref<CNodeObj> {
    return Ref<CNodeObj>(MakeRackFromRecord(&doc, record).get());
  });
}

}  // namespace modeller
