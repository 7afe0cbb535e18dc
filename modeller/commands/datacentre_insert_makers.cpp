#include "modeller/commands/datacentre_insert_makers.hpp"

#include "modeller/commands/insert_tables.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {
namespace {

template <class Unit>
InsertMaker UnitMaker(void (*room_defaults)(Unit&, const CRoomSettings&) = nullptr) {
  return [room_defaults](CKelviaDoc& doc) -> Ref<CNodeObj> {
    Ref<Unit> unit(new Unit);
    if (room_defaults != nullptr && doc.GetRoomSettings() != nullptr) room_defaults(*unit, *doc.GetRoomSettings());
    unit->Rebuild();
    return Ref<CNodeObj>(unit.get());
  };
}

}  // namespace

void AddDataCentreInsertMakers(InsertMakerTable& makers) {
  // A CRAC's duct follows the ceiling when the room asks for return ducts.
  makers.insert_or_assign(cmd::kInsertCrac, UnitMaker<CCRAC>([](CCRAC& u, const CRoomSettings& room) {
                            u.Layout()->autoDuctHeight = room.cracReturnDucts != 0;
                          }));
  makers.insert_or_assign(cmd::kInsertCoolingDevice, UnitMaker<CCoolDevice>());
  makers.insert_or_assign(cmd::kInsertRack, UnitMaker<CRack>());
  // A tile takes the room's tile size.
  makers.insert_or_assign(cmd::kInsertTile, UnitMaker<CTile>([](CTile& u, const CRoomSettings& room) {
                            if (room.tileSize > 0) u.Layout()->sizeX = u.Layout()->sizeZ = room.tileSize;
                          }));
}

}  // namespace modeller
