#include "modeller/commands/insert_tables.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace {

// Drop-down lists of the bars (the profile keeps the last command of each).
constexpr std::int32_t kHeatSinks = 2, kFans = 3, kComplexGeometry = 4, kPackages = 7;

constexpr ComponentInsertRow kComponents[] = {
    {32842, "Solid Block", kPropsSBL, kGeomBox, kNoDropDown},
    {32844, "Cylinder", kPropsSBL, kGeomCylinder, kNoDropDown},
    {32845, "Prism", kPropsSBL, kGeomPrism, kComplexGeometry},
    {32847, "Tetrahedron", kPropsSBL, kGeomTetrahedron, kComplexGeometry},
    {32846, "Pyramid", kPropsSBL, kGeomPyramid, kComplexGeometry},
    {32843, "Cap", kPropsSBL, kGeomCap, kComplexGeometry},
    {33016, "Inclined Block", kPropsSBL, kGeomIBlock, kComplexGeometry},
    {32841, "Porous Volume Resistance", kPropsPVR, kGeomBox, kNoDropDown},
    {32832, "3D Heat Source", kPropsHS3, kGeomBox, kNoDropDown},
    {32834, "Plate", kPropsPLT, kGeomBaffle, kNoDropDown},
    {32835, "Baffle", kPropsPLT, kGeomBaffle, 6},
    {32840, "Planar Porous Resistance", kPropsPPR, kGeomRect, kNoDropDown},
    {33089, "Inclined Fan", kPropsFAN, kGeomBaffle, kNoDropDown},
    {32831, "2D Heat Source", kPropsHS2, kGeomRect, kNoDropDown},
    {32827, "Enclosure Wall Patch", kPropsEWP, kGeomRect, kNoDropDown},
    {32826, "Enclosure Vent", kPropsEVT, kGeomRect, kNoDropDown},
    {32824, "Enclosure Fan", kPropsEFN, kGeomRect, kNoDropDown},
    {32825, "Enclosure Open", kPropsEOP, kGeomRect, kNoDropDown},
    {32823, "Cutout", kPropsCUT, kGeomFlatBox, kNoDropDown},
    {32830, "Gauge", kPropsGAU, kGeomRect, kNoDropDown},
    {32822, "Cooling Pipe", kPropsCLP, kGeomBox, kNoDropDown},
    {32848, "Submodel", kPropsSMO, kGeomBox, kNoDropDown},
    {32829, "Flow Source", kPropsFSR, kGeomRect, kFans},
    {32922, " Monitor Probe", kPropsMPO, kGeomPoint, kNoDropDown},
    {32940, "Contact Resistance", kPropsCTR, kGeomRect, kNoDropDown},
    {32947, "TEC", kPropsTEC, kGeomBox, kNoDropDown},
    {32994, "Fluid Region", kPropsRGN, kGeomBox, kNoDropDown},
    {33047, "Heat Pipe", kPropsHPP, kGeomBox, kNoDropDown},
    {33068, "Cold Plate", kPropsCPL, kGeomBox, kNoDropDown},
    {33079, "PCM Block", kPropsPCM, kGeomBox, kNoDropDown},
};

constexpr ObjectInsertRow kObjects[] = {
    {32828, "Axial Fan", kFans, false},
    {32993, "Crossflow Fan", kFans, false},
    {33065, "Blower Fan", kFans, false},
    {32836, "Components Array", kNoDropDown, false},
    {32837, "Hollow Box", kNoDropDown, false},
    {32839, "PCB", kNoDropDown, false},
    {32949, "Plate Fin Heat Sink", kHeatSinks, true},
    {32950, "Pin Fin Heat Sink", kHeatSinks, true},
    {32951, "Radial Heat Sink", kHeatSinks, true},
    {32965, "IC Package", kNoDropDown, false},
    {32969, "IC Package", kNoDropDown, true},
    {33022, "Resistor Model", kPackages, false},
    {33023, "DIP (Dual In-line Package)", kPackages, false},
    {33024, "BGA (Ball Grid Array)", kPackages, false},
    {33025, "QFP (Quad Flat Package)", kPackages, false},
    {33046, "LED", kNoDropDown, false},
    {33037, "CRAC", kNoDropDown, false},
    {33038, "Cooling Device", kNoDropDown, false},
    {33040, "Rack", kNoDropDown, false},
    {33042, "Tile", kNoDropDown, false},
};

std::map<std::int32_t, InsertMaker>& Makers() {
  static std::map<std::int32_t, InsertMaker> makers;
  return makers;
}

}  // namespace

std::span<const ComponentInsertRow> ComponentInsertRows() { return kComponents; }
std::span<const ObjectInsertRow> ObjectInsertRows() { return kObjects; }

const ComponentInsertRow* FindComponentInsertRow(std::int32_t id) {
  const auto* row = std::find_if(std::begin(kComponents), std::end(kComponents), [id](const auto& r) { return r.id == id; });
  return row == std::end(kComponents) ? nullptr : row;
}

const ObjectInsertRow* FindObjectInsertRow(std::int32_t id) {
  const auto* row = std::find_if(std::begin(kObjects), std::end(kObjects), [id](const auto& r) { return r.id == id; });
  return row == std::end(kObjects) ? nullptr : row;
}

bool RegisterInsertMaker(std::int32_t id, InsertMaker maker) {
  if (FindObjectInsertRow(id) == nullptr) return false;
  Makers()[id] = std::move(maker);
  return true;
}

const InsertMaker* FindInsertMaker(std::int32_t id) {
  const auto found = Makers().find(id);
  return found == Makers().end() || !found->second ? nullptr : &found->second;
}

}  // namespace modeller
