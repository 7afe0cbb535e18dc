#include "modeller/objects/datacentre/register_datacentre.hpp"

#include "common/archive/class_registry.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"
#include "modeller/objects/datacentre/dc_report_rows.hpp"
#include "modeller/objects/datacentre/dc_unit_marks.hpp"
#include "modeller/model/context/model_strings.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/room_builder.hpp"
#include "modeller/document/app/model_services.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace modeller {

namespace {
// A unit's shell is an arbitrary body drawn by the unit's own outline.
ArbitraryBodyRoles UnitBodyRoles(const CGroupObj* parent) {
  const auto* unit = dynamic_cast<const CCoolMdl*>(parent);
  if (unit == nullptr || unit->CoolLayout() == nullptr) return {};
  return {unit, nullptr, false};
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
  SetUnitMarksLookup(&DataCentreUnitMarks);
  RegisterDataCentreReports();
  RegisterModelStrings({{CCRAC::kTypeStringId, "CRAC"},
                        {CCoolDevice::kTypeStringId, "Cooling Device"},
                        {CRack::kTypeStringId, "Rack"},
                        {CTile::kTypeStringId, "Tile"}});
}

void InstallDataCentreServices(ModelServices& services) { services.roomBuilder = &BuildRoom; }

}  // namespace modeller
