#include "modeller/objects/parametric/libraries/shipped_libraries.hpp"

#include <cmath>
#include <numbers>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/model/props/cooler.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"

namespace modeller {
namespace {

// Catalogue-like values of common sizes (SI units); the flow rates and powers are what a fan of
// that size typically moves and draws at its nominal speed.
struct BlowerEntry {
  const char* name;
  double length, width, outletHeight, thickness, inletDiameter, flowRate, power;
};
constexpr BlowerEntry kBlowers[] = {
    {"Blower 50 x 50 x 15", 0.05, 0.05, 0.02, 0.015, 0.025, 0.0017, 1.5},
    {"Blower 75 x 75 x 30", 0.075, 0.075, 0.03, 0.03, 0.04, 0.0045, 3.0},
    {"Blower 97 x 94 x 33", 0.097, 0.094, 0.035, 0.033, 0.05, 0.0075, 4.5},
    {"Blower 120 x 100 x 32", 0.12, 0.1, 0.04, 0.032, 0.06, 0.01, 6.0},
};

struct FanEntry {
  const char* name;
  double size, depth, hubDiameter, flowRate, power, rpm;
};
constexpr FanEntry kFans[] = {
    {"Axial Fan 40 x 40 x 10", 0.04, 0.01, 0.02, 0.0042, 0.8, 6000},
    {"Axial Fan 60 x 60 x 25", 0.06, 0.025, 0.028, 0.0094, 1.2, 4000},
    {"Axial Fan 80 x 80 x 25", 0.08, 0.025, 0.035, 0.019, 1.5, 3000},
    {"Axial Fan 92 x 92 x 25", 0.092, 0.025, 0.04, 0.025, 2.0, 2800},
    {"Axial Fan 120 x 120 x 25", 0.12, 0.025, 0.05, 0.045, 3.0, 2200},
};

struct HeatSinkEntry {
  const char* name;
  std::int32_t sinkType;
  double baseWidth, baseLength, baseThickness;
  std::int32_t countAcross, countAlong;  // along: pins only
  double finWidth, finLength, finHeight;  // length: pins only
};
constexpr auto kPlate = CHeatSinkPinsLayout::kPlateFin;
constexpr auto kPin = CHeatSinkPinsLayout::kPinFin;
constexpr HeatSinkEntry kHeatSinks[] = {
    {"Plate Fin 40 x 40 x 10", kPlate, 0.04, 0.04, 0.003, 9, 1, 0.001, 0.0, 0.007},
    {"Plate Fin 60 x 60 x 20", kPlate, 0.06, 0.06, 0.004, 12, 1, 0.0012, 0.0, 0.016},
    {"Plate Fin 100 x 80 x 30", kPlate, 0.1, 0.08, 0.005, 18, 1, 0.0015, 0.0, 0.025},
    {"Pin Fin 40 x 40 x 15", kPin, 0.04, 0.04, 0.003, 8, 8, 0.0015, 0.0015, 0.012},
    {"Pin Fin 60 x 60 x 25", kPin, 0.06, 0.06, 0.004, 10, 10, 0.002, 0.002, 0.021},
};

struct CoolerEntry {
  const char* name;
  double width, length, height;
  std::int32_t couples;
  double maxCurrent, geometryFactor;
};
constexpr CoolerEntry kCoolers[] = {
    {"TEC 15 x 15 x 3.6, 31 couples", 0.015, 0.015, 0.0036, 31, 3.0, 0.0006},
    {"TEC 20 x 20 x 3.8, 71 couples", 0.02, 0.02, 0.0038, 71, 3.9, 0.0008},
    {"TEC 30 x 30 x 3.6, 127 couples", 0.03, 0.03, 0.0036, 127, 3.0, 0.0006},
    {"TEC 40 x 40 x 3.8, 127 couples", 0.04, 0.04, 0.0038, 127, 6.0, 0.00118},
};

template <class Obj>
Ref<Obj> NewParametric(const char* name) {
  Ref<Obj> obj(new Obj);
  obj->SetName(name);
  obj->ResetLayout(nullptr);
  return obj;
}

bool FillBlowers(CContainerObj& root, std::string& error) {
  for (const BlowerEntry& e : kBlowers) {
    Ref<CBlowerObj> blower = NewParametric<CBlowerObj>(e.name);
    auto& layout = static_cast<CBlowerObjLayout&>(*blower->GetLayout());
    layout.shape = {.length = e.length, .width = e.width, .inletDiameter = e.inletDiameter,
                    .outletHeight = e.outletHeight, .thickness = e.thickness};
    auto& fan = static_cast<CProps_FAN&>(*layout.fanProps);
    fan.flowRate.SetValue(e.flowRate);
    fan.power.SetValue(e.power);
    blower->Rebuild();
    if (e.outletHeight > e.width || layout.faces.empty()) {
      error = std::string(e.name) + ": the outlet or the inlet does not fit the housing";
      return false;
    }
    root.AddChild(blower.get());
  }
  return true;
}

bool FillFans(CContainerObj& root, std::string& error) {
  for (const FanEntry& e : kFans) {
    Ref<CFanHubShroudObj> fan = NewParametric<CFanHubShroudObj>(e.name);
    auto& layout = static_cast<CFanHubShroudLayout&>(*fan->GetLayout());
    layout.fanSize[0] = layout.fanSize[1] = e.size;
    layout.shroudDepth = e.depth;
    layout.hubDiameter = e.hubDiameter;
    auto& props = static_cast<CProps_FAN&>(*layout.fanProps);
    props.flowRate.SetValue(e.flowRate);
    props.power.SetValue(e.power);
    props.angularVelocity = e.rpm * 2.0 * std::numbers::pi / 60.0;
    if (e.hubDiameter >= e.size) {
      error = std::string(e.name) + ": the hub is not smaller than the fan";
      return false;
    }
    fan->Rebuild();
    root.AddChild(fan.get());
  }
  return true;
}

bool FillHeatSinks(CContainerObj& root, std::string& error) {
  for (const HeatSinkEntry& e : kHeatSinks) {
    Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
    sink->SetName(e.name);
    sink->SetHeatSinkType(e.sinkType);
    sink->ResetLayout(nullptr);
    auto& layout = static_cast<CHeatSinkPinsLayout&>(*sink->GetLayout());
    layout.baseWidth = e.baseWidth;
    layout.baseLength = e.baseLength;
    layout.baseThickness = e.baseThickness;
    layout.countAcross = e.countAcross;
    layout.countAlong = e.countAlong;
    layout.finSize[0] = e.finWidth;
    layout.finSize[1] = layout.IsPlate() ? e.baseLength : e.finLength;
    layout.finSize[2] = e.finHeight;
    layout.tipWidth = e.finWidth * 0.5;
    layout.grooveWidth = e.finWidth * 1.5;
    layout.grooveDepth = e.baseThickness * 0.5;
    // The tests the sink's dialog makes at Apply: an entry the user could not keep is no entry.
    const bool fits = layout.FitsWidthwise() && (layout.IsPlate() ? layout.FitPlateLength() : layout.FitsLengthwise());
    if (!fits) {
      error = std::string(e.name) + ": the fins do not fit the base";
      return false;
    }
    sink->Rebuild();
    root.AddChild(sink.get());
  }
  return true;
}

bool FillCoolers(CContainerObj& root, std::string&) {
  for (const CoolerEntry& e : kCoolers) {
    Ref<CCompObj> cooler(CreateCompObj(kPropsTEC, kGeomBox));
    cooler->Release();
    cooler->SetName(e.name);
    const double size[3] = {e.width, e.length, e.height};
    cooler->SetSize(size);
    auto& props = static_cast<CProps_TEC&>(*cooler->GetProps());
    props.coupleCount = e.couples;
    props.maxCurrent = e.maxCurrent;
    props.geometryFactor = e.geometryFactor;
    props.driveMode = CProps_TEC::kCurrent;
    root.AddChild(cooler.get());
  }
  return true;
}

}  // namespace

const std::vector<ShippedLibrary>& ShippedLibraries() {
  static const std::vector<ShippedLibrary> libraries = {
      {"Blowers.hdb", FillBlowers},
      {"Fans.hdb", FillFans},
      {"Heatsinks.hdp", FillHeatSinks},
      {"TECs.hdb", FillCoolers},
  };
  return libraries;
}

bool WriteShippedLibraries(const std::string& folder, const std::string& temp_folder, std::string& error) {
  for (const ShippedLibrary& library : ShippedLibraries()) {
    const std::string path = folder + "/" + library.file;
    CObjLib lib(temp_folder, 0);
    if (!lib.New() || !library.fill(*lib.GetRoot(), error)) {
      error = path + ": " + error;
      return false;
    }
    if (!lib.Save(path)) {
      error = path + ": could not be written";
      return false;
    }
  }
  return true;
}

}  // namespace modeller
