// The data-centre room of a project: raised floor and drop ceiling with their leakage, the tile
// size of new floor tiles; the floor and ceiling objects are known by fixed ids.
#pragma once

#include <cstdint>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "platform/com/guid.hpp"

namespace modeller {

inline constexpr GUID kRoomFloorId{0xE57370CD, 0x4DBE, 0x4527, {0x9C, 0x6D, 0xE4, 0x9E, 0x20, 0x3B, 0x09, 0x96}};
inline constexpr GUID kRoomCeilingId{0x77A4743E, 0x5F5B, 0x42EE, {0x8A, 0x6A, 0xC3, 0x48, 0x6E, 0x9E, 0x8B, 0x6B}};

class CRoomSettings : public common::RecordOf<CRoomSettings, 1> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;
  bool InUse() const { return raisedFloor != 0 || dropCeiling != 0; }

  double floorHeight = 0;
  double tileSize = 0.6096;
  std::int32_t raisedFloor = 0;
  double ceilingHeight = 2.4384;
  std::int32_t dropCeiling = 0;
  std::int32_t cracReturnDucts = 0;
  double floorLeakage = 0.2;
  double ceilingLeakage = 0;
};

}  // namespace modeller
