// What the miscellaneous warnings share between the object loop and the model-wide estimates:
// the list the warnings go to, values in the current unit, and the rules of one object each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "modeller/checks/finding_helpers.hpp"
#include "modeller/checks/model_findings.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/props/model_props.hpp"

namespace common {
class CUnitsTable;
}

namespace modeller {

class CCompObj;
class CGroupObj;
class CNodeObj;
class CPreprocModelData;

namespace misc_warnings {

inline constexpr int kLengthUnits = 9;
inline constexpr int kMassFlowUnits = 11;
inline constexpr int kHeatLoadUnits = 14;
inline constexpr int kPressureUnits = 15;
inline constexpr int kTurbulenceUnits = 27;
inline constexpr int kVolumeFlowUnits = 28;

struct Warnings {
  CModelErrorSettings& settings;
  const common::CUnitsTable& units;
  std::int32_t count = 0;
  void Add(std::string text, std::string key) {
    auto w = std::make_shared<CPropsMiscWarning>();
    w->text = std::move(text);
    w->objectKey = std::move(key);
    AddError(settings, std::move(w));
    ++count;
  }
};

std::string InUnit(const common::CUnitsTable& units, int category, double si);

// Which turbulence inputs the run reads: the turbulent viscosity (models 2 to 5) or the
// intensity (model 1); neither without flow, in vacuum or in laminar flow.
struct TurbulenceInputs {
  bool viscosity = false, intensity = false;
  static TurbulenceInputs Of(const CGlobalSettings& global);
};

// 1806 for the turbulence inputs of an opening, a fan or a flow source that differ from their
// defaults, and a fan's slip factor.
void CheckTurbulenceDefaults(Warnings& w, const CModelProps& set, std::int32_t kind, const std::string& path,
                             TurbulenceInputs active);
// 1761: a vent, sheet or pad open less than a tenth (the room's floor and ceiling excepted).
void CheckOpenFraction(Warnings& w, const CCompObj& node, const CModelProps& set, std::int32_t kind,
                       const std::string& path);
// 1068: a 3D heat source whose temperature-following power will fall back to its constant.
void CheckConstantPowerFallback(Warnings& w, const CModelProps& set, CNodeObj* model_root, const std::string& path);
// 1940: a liquid region of constant density where buoyancy acts.
void CheckRegionDensity(Warnings& w, const CModelProps& set, const CGlobalSettings& global, const std::string& path);
// 1692 / 1693: a rack's server beyond a sensible load; each rack checked once.
void CheckRackLoads(Warnings& w, const CCompObj& node, const CNodeObj* path_root, std::unordered_set<const CGroupObj*>& seen);

// The summed surface areas of the components below `group` (a component lies below one group).
double SumSurfaceAreas(const CGroupObj& group);
// The area a powered object heats: its group's (the parametric object's group for a part of
// one), or its own shape's when it stands alone. A group's sum is taken once into `sums`: a
// group of many powered objects is not walked again for each of them.
using GroupAreas = std::unordered_map<const CGroupObj*, double>;
double HeatedArea(const CCompObj& node, GroupAreas& sums);

// The regime the model's forced and natural estimates point to; empty without either estimate.
// `fastest` is the largest fan face velocity (m/s), `power` and `area` the powered objects'.
std::string EstimatedRegime(const CGlobalSettings& global, const double extent[3], double fastest, double power,
                            double area);

}  // namespace misc_warnings
}  // namespace modeller
