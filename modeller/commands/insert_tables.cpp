#include "modeller/commands/insert_tables.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "modeller/commands/datacentre_insert_makers.hpp"
#include "modeller/commands/package_insert_makers.hpp"
#include "modeller/commands/parametric_insert_makers.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {
namespace {

// Drop-down lists of the bars (the profile keeps the last command of each).
constexpr std::int32_t kHeatSinks = 2, kFans = 3, kComplexGeometry = 4, kPackages = 7;

constexpr ComponentInsertRow kComponents[] = {
    {cmd::kInsertSolidBlock, "Solid Block", kPropsSBL, kGeomBox, kNoDropDown},
    {cmd::kInsertCylinder, "Cylinder", kPropsSBL, kGeomCylinder, kNoDropDown},
    {cmd::kInsertPrism, "Prism", kPropsSBL, kGeomPrism, kComplexGeometry},
    {cmd::kInsertTetrahedron, "Tetrahedron", kPropsSBL, kGeomTetrahedron, kComplexGeometry},
    {cmd::kInsertPyramid, "Pyramid", kPropsSBL, kGeomPyramid, kComplexGeometry},
    {cmd::kInsertCap, "Cap", kPropsSBL, kGeomCap, kComplexGeometry},
    {cmd::kInsertInclinedBlock, "Inclined Block", kPropsSBL, kGeomIBlock, kComplexGeometry},
    {cmd::kInsertVolumeResistance, "Porous Volume Resistance", kPropsPVR, kGeomBox, kNoDropDown},
    {cmd::kInsertHeatSource3d, "3D Heat Source", kPropsHS3, kGeomBox, kNoDropDown},
    {cmd::kInsertPlate, "Plate", kPropsPLT, kGeomBaffle, kNoDropDown},
    {cmd::kInsertBaffle, "Baffle", kPropsPLT, kGeomBaffle, 6},
    {cmd::kInsertPlanarResistance, "Planar Porous Resistance", kPropsPPR, kGeomRect, kNoDropDown},
    {cmd::kInsertInclinedFan, "Inclined Fan", kPropsFAN, kGeomBaffle, kNoDropDown},
    {cmd::kInsertHeatSource2d, "2D Heat Source", kPropsHS2, kGeomRect, kNoDropDown},
    {cmd::kInsertEnclosureWallPatch, "Enclosure Wall Patch", kPropsEWP, kGeomRect, kNoDropDown},
    {cmd::kInsertEnclosureVent, "Enclosure Vent", kPropsEVT, kGeomRect, kNoDropDown},
    {cmd::kInsertEnclosureFan, "Enclosure Fan", kPropsEFN, kGeomRect, kNoDropDown},
    {cmd::kInsertEnclosureOpen, "Enclosure Open", kPropsEOP, kGeomRect, kNoDropDown},
    {cmd::kInsertCutout, "Cutout", kPropsCUT, kGeomFlatBox, kNoDropDown},
    {cmd::kInsertGauge, "Gauge", kPropsGAU, kGeomRect, kNoDropDown},
    {cmd::kInsertCoolingPipe, "Cooling Pipe", kPropsCLP, kGeomBox, kNoDropDown},
    {cmd::kInsertSubmodel, "Submodel", kPropsSMO, kGeomBox, kNoDropDown},
    {cmd::kInsertFlowSource, "Flow Source", kPropsFSR, kGeomRect, kFans},
    {cmd::kInsertMonitorProbe, " Monitor Probe", kPropsMPO, kGeomPoint, kNoDropDown},
    {cmd::kInsertContactResistance, "Contact Resistance", kPropsCTR, kGeomRect, kNoDropDown},
    {cmd::kInsertThermoelectricCooler, "TEC", kPropsTEC, kGeomBox, kNoDropDown},
    {cmd::kInsertFluidRegion, "Fluid Region", kPropsRGN, kGeomBox, kNoDropDown},
    {cmd::kInsertHeatPipe, "Heat Pipe", kPropsHPP, kGeomBox, kNoDropDown},
    {cmd::kInsertColdPlate, "Cold Plate", kPropsCPL, kGeomBox, kNoDropDown},
    {cmd::kInsertPcmBlock, "PCM Block", kPropsPCM, kGeomBox, kNoDropDown},
};

constexpr ObjectInsertRow kObjects[] = {
    {cmd::kInsertAxialFan, "Axial Fan", kFans, false},
    {cmd::kInsertCrossflowFan, "Crossflow Fan", kFans, false},
    {cmd::kInsertBlowerFan, "Blower Fan", kFans, false},
    {cmd::kInsertComponentsArray, "Components Array", kNoDropDown, false},
    {cmd::kInsertHollowBox, "Hollow Box", kNoDropDown, false},
    {cmd::kInsertPcb, "PCB", kNoDropDown, false},
    {cmd::kInsertPlateFinHeatSink, "Plate Fin Heat Sink", kHeatSinks, true},
    {cmd::kInsertPinFinHeatSink, "Pin Fin Heat Sink", kHeatSinks, true},
    {cmd::kInsertRadialHeatSink, "Radial Heat Sink", kHeatSinks, true},
    {cmd::kInsertIcPackage, "IC Package", kNoDropDown, false},
    {cmd::kAddResistorModel, "IC Package", kNoDropDown, true},
    {cmd::kInsertResistorPackage, "Resistor Model", kPackages, false},
    {cmd::kInsertDipPackage, "DIP (Dual In-line Package)", kPackages, false},
    {cmd::kInsertBgaPackage, "BGA (Ball Grid Array)", kPackages, false},
    {cmd::kInsertQfpPackage, "QFP (Quad Flat Package)", kPackages, false},
    {cmd::kAddLed, "LED", kNoDropDown, false},
    {cmd::kInsertCrac, "CRAC", kNoDropDown, false},
    {cmd::kInsertCoolingDevice, "Cooling Device", kNoDropDown, false},
    {cmd::kInsertRack, "Rack", kNoDropDown, false},
    {cmd::kInsertTile, "Tile", kNoDropDown, false},
};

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

namespace {

// Every class's makers, gathered at the first look-up and never changed after; a maker for an id
// outside the object table is left out.
const InsertMakerTable& Makers() {
  static const InsertMakerTable makers = [] {
    InsertMakerTable listed;
    AddParametricInsertMakers(listed);
    AddPackageInsertMakers(listed);
    AddDataCentreInsertMakers(listed);
    std::erase_if(listed, [](const auto& row) { return FindObjectInsertRow(row.first) == nullptr || !row.second; });
    return listed;
  }();
  return makers;
}

}  // namespace

const InsertMaker* FindInsertMaker(std::int32_t id) {
  const auto found = Makers().find(id);
  return found == Makers().end() ? nullptr : &found->second;
}

}  // namespace modeller
