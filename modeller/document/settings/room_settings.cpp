#include "modeller/document/settings/room_settings.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"

namespace modeller {

const common::ClassInfo CRoomSettings::kClass =
    common::ClassOf<CRoomSettings>("CRoomSettings", nullptr, CRoomSettings::kSchema);

namespace {
// After the class record: registration reads its name.
const common::ClassRegistration kRegRoom(CRoomSettings::kClass);
}  // namespace

void CRoomSettings::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeF64(floorHeight);
    ar.writeF64(tileSize);
    ar.writeI32(raisedFloor);
    ar.writeF64(ceilingHeight);
    ar.writeI32(dropCeiling);
    ar.writeI32(cracReturnDucts);
    ar.writeF64(floorLeakage);
    ar.writeF64(ceilingLeakage);
    return;
  }
  const std::uint32_t s = ar.objectSchema();
  floorHeight = ar.readF64();
  tileSize = ar.readF64();
  raisedFloor = ar.readI32();
  ceilingHeight = ar.readF64();
  dropCeiling = ar.readI32();
  cracReturnDucts = ar.readI32();
  if (s > 0) {
    floorLeakage = ar.readF64();
    ceilingLeakage = ar.readF64();
  } else {
    floorLeakage = 0.2;
    ceilingLeakage = 0;
  }
}

}  // namespace modeller
