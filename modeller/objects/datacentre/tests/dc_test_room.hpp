// A room with a unit of every kind, for the tests that write and run it, and readers of the
// flow-source records its elements file holds.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/room_builder.hpp"
#include "modeller/objects/datacentre/tile.hpp"

namespace modeller::dc_testing {

template <class Unit>
Unit* PutUnit(CKelviaDoc& doc, const char* name, double x, double y, double z, void (*set_up)(Unit&) = nullptr) {
  Ref<Unit> unit(new Unit);
  unit->SetName(name);
  unit->Transform().Trans = {x, y, z};
  doc.GetRoot()->GetInterior()->AddChild(unit.get());
  if (set_up != nullptr) set_up(*unit);
  unit->Rebuild();
  return unit.get();
}

// The room of a document just made: 6 x 3.2 x 6 m, a raised floor of 0.6 m leaking 0.2 %, a
// drop ceiling, return ducts; a CRAC with turning vanes, two racks whose children share names
// (servers, an open slot, a blanking panel, a rear door; a whole rack with a top exhaust duct
// and a cable cutout), cooling devices of types 0, 13 and 15, a floor tile of each type and a
// ceiling tile. Every unit stands clear of the walls, as the model check asks.
inline void FurnishTestRoom(CKelviaDoc& doc) {
  const double size[3] = {6, 3.2, 6};
  doc.ResizeModel(size, nullptr, false);
  CRoomSettings& room = *doc.GetRoomSettings();
  room.raisedFloor = 1;
  room.floorHeight = 0.6;
  room.floorLeakage = 0.2;
  room.dropCeiling = 1;
  room.cracReturnDucts = 1;
  // The slab and the roof are walls, as in any room: the CRAC's turning vanes stand on the slab,
  // which a cyclic side (the new project's pair) would refuse.
  for (int end : {0, 1}) doc.GetRoot()->GetEnclosure()->GetSideOf(1, end)->SetSideKind(kPropsEWP);
  PutUnit<CCRAC>(doc, "CRAC A", 4.0, 0.6, 4.8, [](CCRAC& u) {
    u.Layout()->turningVane = true;
    u.Layout()->autoDuctHeight = true;
  });
  PutUnit<CRack>(doc, "Rack A", 2.2, 0.6, 5.8, [](CRack& u) {
    u.Layout()->Servers = {{kRackServer, 1, 0.5, 0.1, 11, 500},
                           {kRackOpen, 0, 0.3, 0, 11, 0},
                           {kRackBlanking, 0, 0.2, 0, 11, 0},
                           {kRackServer, 1, 0.98, 0.2, 11, 900}};
    u.Layout()->HasRearDoor = true;
  });
  PutUnit<CRack>(doc, "Rack B", 3.2, 0.6, 5.8, [](CRack& u) {
    CRackLayout& l = *u.Layout();
    l.Servers[0].FlowRate = 0.5;
    l.Servers[0].HeatLoad = 4000;
    l.FlowConfiguration = rack_flow::kInFront | rack_flow::kOutTop;
    l.HasExhaustDuct = true;
    l.DuctA = l.DuctB = 0.3;
    l.DuctC = l.DuctD = 0.1;
    l.HasCableCutout = true;
  });
  double x = 2.2;
  for (std::int32_t type : {0, 13, 15}) {
    auto* cooler = PutUnit<CCoolDevice>(doc, ("Cooler " + std::to_string(type)).c_str(), x, 0.6, 2.5);
    cooler->Layout()->deviceType = type;
    cooler->Layout()->SetTypeDefaults();
    cooler->Rebuild();
    x += 1.1;
  }
  // A row of tiles of every type one tile off the wall: a solid tile's plate touching the wall
  // is a conflict of the model check.
  for (std::int32_t type = 0; type <= 4; ++type) {
    auto* tile = PutUnit<CTile>(doc, ("Tile " + std::to_string(type)).c_str(), 0.6096 * (type + 1), 0.6, 3.6576);
    tile->Layout()->tileType = type;
    tile->Rebuild();
  }
  auto* ceiling = PutUnit<CTile>(doc, "Ceiling Tile", 4.8768, 2.0, 3.048);
  ceiling->Layout()->placement = 1;
  ceiling->Rebuild();
  // The floor and the ceiling; the units already stand on the floor.
  const double keep[3] = {0, 0, 0};
  BuildRoom(doc, keep, 0.6);
}

// The value of `key` in the record of object `path` of an elements file (NaN: not there).
inline double RecordValue(const std::string& elm, const std::string& path, const std::string& key) {
  const std::size_t at = elm.find("\n" + path + "\n");
  if (at == std::string::npos) return NAN;
  const std::size_t end = elm.find("\n#\n", at);
  const std::size_t k = elm.find(" " + key + "\n", at);
  if (k == std::string::npos || k > end) return NAN;
  const std::size_t line = elm.rfind('\n', k) + 1;
  return std::stod(elm.substr(line, k - line));
}

// The inlets an outlet's record lists.
inline std::vector<std::string> RecordInlets(const std::string& elm, const std::string& path) {
  std::vector<std::string> out;
  const std::size_t at = elm.find("\n" + path + "\n");
  if (at == std::string::npos) return out;
  std::size_t k = elm.find("MSRC.NumberInlet\n", at);
  if (k == std::string::npos || k > elm.find("\n#\n", at)) return out;
  const std::size_t line = elm.rfind('\n', k) + 1;
  const int n = std::stoi(elm.substr(line, k - line));
  k += std::string("MSRC.NumberInlet\n").size();
  for (int i = 0; i < n; ++i) {
    const std::size_t e = elm.find('\n', k);
    out.push_back(elm.substr(k, e - k));
    k = e + 1;
  }
  return out;
}

}  // namespace modeller::dc_testing
