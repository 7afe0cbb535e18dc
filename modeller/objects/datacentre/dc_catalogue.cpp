// The built-in catalogue: units of the published tables under names that say what they are, in
// folders by what they are. Lengths in the tables are millimetres, temperatures degrees Celsius,
// flows cubic metres per hour, powers kilowatts.
#include <string>

#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"

namespace modeller {

namespace {

struct CracRow {
  const char* name;
  double flow, angle, width, depth, height, returnT, supplyT, risePer5;
  int openings;
  double openingWidth, openingHeight, margin, positions[4];
};
const CracRow kDownflowUnits[] = {
    {"CRAC 8495 m3/h, 1 opening", 8495, 0, 1753, 889, 1981, 23.8888889, 14.1, 0.3, 1, 1702, 864, 13, {25}},
    {"CRAC 15121 m3/h, 2 openings", 15121, 5, 1877, 886, 1829, 23.8888889, 12.7777778, 1.0, 2, 373, 246, 595, {218, 921}},
    {"CRAC 21408 m3/h, 3 openings", 21408, 5, 2497, 873, 1930, 23.8888889, 13.6, 3.3, 3, 400, 334, 478, {300, 1112, 1924}},
    {"CRAC 30582 m3/h, 4 openings", 30582, 5, 3175, 889, 1829, 23.8888889, 11.4, 1.0, 4, 330, 246, 584,
     {544, 1157, 1996, 2610}},
};

struct RackRow {
  const char* name;
  double width, depth, height;
  std::int32_t configuration;
  double inletLimit, heat, flow, ductOffsetWidth, ductOffsetDepth, ductWidth, ductDepth;
};
const RackRow kRacks[] = {
    {"Rack 42U 600x1000", 600, 1000, 2000, 33, 23.8888889, 0, 0, 0, 0, 0, 0},
    {"Rack 597x902, 8 kW", 597, 902, 2070, 33, 23.8888889, 8, 1786.23, 0, 0, 0, 0},
    {"Rack 762x1219, 11 kW", 762, 1219, 1961, 65, 23.8888889, 11, 2105.2, 0, 0, 0, 0},
};
const RackRow kChimneyRacks[] = {
    {"Chimney rack 610x1219, 5 kW", 610, 1219, 1981, 65, 21.1, 5, 1339.67, 38, 635, 546, 546},
    {"Chimney rack 599x1295, no load", 599, 1295, 2017, 65, 23.8888889, 0, 0, 64, 648, 472, 597},
};

struct TileRow {
  const char* name;
  double flowPressure;  // the custom tile's value: its pressure drop is 0.6 times it
};
const TileRow kPanelsA[] = {{"Panel A1 without damper", 237.21}, {"Panel A1 with damper 50 % open", 387.31},
                            {"Panel A2 without damper", 17.25},  {"Panel A2 with damper", 52.62},
                            {"Panel A3 without damper", 10.35},  {"Panel A3 with damper", 34.5}};
const TileRow kPanelsB[] = {{"Panel B without damper", 99}, {"Panel B with damper fully open", 155}};
const TileRow kPanelsC[] = {{"Panel C without damper", 120}, {"Panel C with damper fully open", 230}};
const TileRow kGrates[] = {
    {"Grate without damper", 66.42}, {"Grate with damper 50 % open", 132.84}, {"Grate with damper closed", 30190.8}};
const TileRow kPerforatedPanels[] = {{"Perforated panel 25 % open without damper", 154.75},
                                     {"Perforated panel 25 % open with damper", 315.71},
                                     {"Perforated panel 25 % open with damper half open", 879.85},
                                     {"Perforated panel 25 % open with damper closed", 21996.2},
                                     {"Perforated panel 56 % open without damper", 19.67},
                                     {"Perforated panel 56 % open with damper", 68.32},
                                     {"Perforated panel 56 % open with damper half open", 174.24},
                                     {"Perforated panel 56 % open with damper closed", 1380.15}};

void Add(CDCLibDir& folder, CCoolMdl* unit) { folder.AddBuiltInItem(unit)->readOnly = true; }

CDCLibDir& Folder(CDCLibDir& parent, const char* name) { return *parent.AddFolder(name, 1, true); }

void AddCrac(CDCLibDir& folder, const CracRow& r) {
  auto* unit = new CCRAC;
  double offsets[4];
  for (int i = 0; i < 4; ++i) offsets[i] = r.positions[i] * 0.001;
  unit->SetFromCatalogue(r.name, r.flow / 3600, r.angle * 0.01, r.width * 0.001, r.depth * 0.001, r.height * 0.001,
                         r.returnT + 273.15, r.supplyT + 273.15, r.risePer5, r.openings, r.openingWidth * 0.001,
                         r.openingHeight * 0.001, (r.depth - r.openingHeight - r.margin) * 0.001, offsets);
  unit->Layout()->turnedOff = unit->Layout()->constantSupplyT = unit->Layout()->thermostatControl = false;
  Add(folder, unit);
}

void AddRack(CDCLibDir& folder, const RackRow& r) {
  auto* unit = new CRack;
  const double depth = r.depth * 0.001, width = r.width * 0.001;
  const double duct_a = r.ductDepth * 0.001, duct_b = r.ductWidth * 0.001;
  const double duct[4] = {duct_a, duct_b, r.ductDepth > 0 ? depth - r.ductOffsetDepth * 0.001 - duct_a : 0,
                          r.ductWidth > 0 ? width - r.ductOffsetWidth * 0.001 - duct_b : 0};
  unit->SetFromCatalogue(r.name, width, depth, r.height * 0.001, r.configuration, r.flow / 3600, r.heat * 1000,
                         r.inletLimit, duct);
  Add(folder, unit);
}

void AddTiles(CDCLibDir& tiles, const char* name, const TileRow* rows, std::size_t n) {
  CDCLibDir& folder = Folder(tiles, name);
  for (std::size_t i = 0; i < n; ++i) {
    auto* unit = new CTile;
    unit->SetFromCatalogue(rows[i].name, 0, 0, 0, rows[i].flowPressure);
    Add(folder, unit);
  }
}

template <std::size_t N>
void AddTiles(CDCLibDir& tiles, const char* name, const TileRow (&rows)[N]) {
  AddTiles(tiles, name, rows, N);
}

}  // namespace

void BuildBuiltInDCCatalogue(CDCManager& manager) {
  CDCLib& lib = *manager.BuiltIn();
  CDCLibDir& downflow = Folder(*lib.GetFolder(dc_kinds::kCrac), "Downflow units");
  for (const CracRow& r : kDownflowUnits) AddCrac(downflow, r);

  CDCLibDir& devices = *lib.GetFolder(dc_kinds::kCoolingDevice);
  CDCLibDir& in_row = Folder(devices, "In-row coolers");
  CDCLibDir& overhead = Folder(devices, "Overhead coolers");
  for (std::int32_t type = 0; type < kCoolDeviceTypeCount; ++type) {
    auto* unit = new CCoolDevice;
    const bool row = type <= 12;
    const int mm = row ? (type == 3 || type == 8 ? 600 : 300) : 610;
    unit->SetNameAndType(std::string(row ? "In-row cooler " : "Overhead cooler ") + std::to_string(mm) + " mm, type " +
                             std::to_string(type),
                         type);
    Add(row ? in_row : overhead, unit);
  }

  CDCLibDir& racks = *lib.GetFolder(dc_kinds::kRack);
  CDCLibDir& plain = Folder(racks, "Racks");
  for (const RackRow& r : kRacks) AddRack(plain, r);
  CDCLibDir& chimney = Folder(racks, "Racks with exhaust duct");
  for (const RackRow& r : kChimneyRacks) AddRack(chimney, r);

  CDCLibDir& tiles = *lib.GetFolder(dc_kinds::kTile);
  AddTiles(tiles, "Panels A", kPanelsA);
  AddTiles(tiles, "Panels B", kPanelsB);
  AddTiles(tiles, "Panels C", kPanelsC);
  AddTiles(tiles, "Grates", kGrates);
  AddTiles(tiles, "Perforated panels", kPerforatedPanels);
}

}  // namespace modeller
