#include "modeller/checks/misc_warnings.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>

#include "common/model-base/geometry.hpp"
#include "modeller/checks/finding_helpers.hpp"
#include "modeller/checks/misc_warning_rules.hpp"
#include "modeller/checks/model_findings.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

using namespace misc_warnings;

namespace {

constexpr double kTinySize = 1e-7;            // m
constexpr double kGaugePressureZero = 5e-8;   // Pa
constexpr double kMassBalanceZero = 1e-6;     // kg/s
constexpr std::int32_t kVacuum = 3;
constexpr std::int32_t kLiquid = 1;
// Limits are met by values that differ from them by rounding only (0.00101 lies within 1e-5 of
// 0.001 although its binary difference is a little larger).
constexpr double kRoundingSlack = 1e-15;

// The first axis thinner than 100 nm, zero allowed where the shape may be flat; -1 for none.
int TinyAxis(const CPreprocObj& o, const CCompGeom& geom, double size[3]) {
  o.GetNode()->GetSize(size);
  const std::int32_t kind = o.GetPropsKind(), g = geom.GetGeomKind();
  const bool zero_ok = (kind == kPropsHS3 && g == kGeomBox) || (kind == kPropsCUT && g == kGeomFlatBox);
  for (int a = 0; a < 2; ++a)
    if ((size[a] == 0.0 && !zero_ok) || (size[a] > 0.0 && size[a] < kTinySize)) return a;
  const bool z_may_be_zero = zero_ok || geom.IsPlanar();
  if (z_may_be_zero ? (size[2] > 0.0 && size[2] < kTinySize) : (size[2] >= 0.0 && size[2] < kTinySize)) return 2;
  return -1;
}

// The face velocity a fan drives: given, or its largest flow over half its surface.
double FaceVelocity(const CProps_FANx& fan, const CCompGeom* geom) {
  if (fan.flowSpec != 0) return std::fabs(fan.velocity);
  const double half_area = geom ? geom->GetSurfaceArea() * 0.5 : 0.0;
  return half_area > 0.0 ? std::fabs(GetDependentPropMax(fan.ActiveFlow(), false)) / half_area : 0.0;
}

double GaugePressure(const CModelProps* set) {
  const CDependentPropImpl* p = set != nullptr ? set->GetGaugePressure() : nullptr;
  return p && !p->IsDependent() ? p->GetIndependentValue() : 0.0;
}

}  // namespace

bool MiscellaneousRoundsPressure(const CKelviaDoc& doc) {
  const CGlobalSettings* global = doc.GetGlobalSettings();
  return global != nullptr && common::RoundToSignificant(global->fPressure, 7) != global->fPressure;
}

std::int32_t CheckMiscellaneous(const CPreprocModelData& data, CKelviaDoc& doc, CModelErrorSettings& settings) {
  const CNodeObj* path_root = data.GetPathRoot();
  CGlobalSettings* global = doc.GetGlobalSettings();
  if (!path_root || !global) return 0;
  global->fPressure = common::RoundToSignificant(global->fPressure, 7);
  const common::CUnitsTable& units = doc.App().Units();
  Warnings w{settings, units};
  const TurbulenceInputs turbulence = TurbulenceInputs::Of(*global);
  const bool steady = !doc.IsTransient();
  CNodeObj* model_root = doc.GetRoot();
  bool opening = false, enclosure_fan = false, fan = false;
  double fastest = 0.0, mass_balance = 0.0, power = 0.0, area = 0.0;
  std::unordered_set<const CNodeObj*> counted;  // objects without a group, their own area added once
  GroupAreas group_areas;
  std::unordered_set<const CGroupObj*> racks;
  for (const auto& ref : data.Objects()) {
    const CPreprocObj& o = *ref;
    const CCompObj* node = o.GetNode();
    if (!node) continue;
    const std::string path = GetNodePath(node, path_root, true);
    double size[3];
    if (const CCompGeom* geom = node->GetGeometry(); geom && geom->GetGeomKind() != kGeomPoint) {
      const int axis = TinyAxis(o, *geom, size);
      if (axis >= 0)
        w.Add("Component's " + path + " " + std::string(1, static_cast<char>('x' + axis)) + "-size, " +
                  InUnit(units, kLengthUnits, size[axis]) + ", is less than " + InUnit(units, kLengthUnits, kTinySize) +
                  " (100 nm)",
              path);
    }
    const CModelProps* set = node->GetProps();
    if (!set) continue;
    const std::int32_t kind = o.GetPropsKind();
    if (kind == kPropsEOP || kind == kPropsEVT) {
      opening = true;
      const double gauge = GaugePressure(set);
      if (std::fabs(gauge) > kGaugePressureZero)
        w.Add("Gauge Pressure on " + path + ", " + InUnit(units, kPressureUnits, gauge) + ", is not equal zero", path);
      CheckTurbulenceDefaults(w, *set, kind, path, turbulence);
    }
    CheckOpenFraction(w, *node, *set, kind, path);
    if (kind == kPropsFAN || kind == kPropsEFN) {
      const auto* f = dynamic_cast<const CProps_FANx*>(set);  // the fan's own opening
      if (f && kind == kPropsEFN && f->failedFan != 0) {
        opening = true;  // a failed enclosure fan lets the air through
      } else if (f) {
        (kind == kPropsFAN ? fan : enclosure_fan) = true;
        fastest = std::max(fastest, FaceVelocity(*f, node->GetGeometry()));
        CheckTurbulenceDefaults(w, *set, kind, path, turbulence);
      }
    }
    if (const auto* source = dynamic_cast<const CProps_FSR*>(set)) {  // the flow source's mass balance
      mass_balance += source->sink != 0 ? -source->massFlowRate : source->massFlowRate;
      constexpr std::uint32_t kInternalNodes = 0x300000;
      if (!node->HasFlags(kInternalNodes)) CheckTurbulenceDefaults(w, *set, kind, path, turbulence);
    }
    if (kind == kPropsHS3 && steady) CheckConstantPowerFallback(w, *set, model_root, path);
    if (kind == kPropsRGN) CheckRegionDensity(w, *set, *global, path);
    CDependentPropImpl* own_power = nullptr;
    if (const_cast<CModelProps*>(set)->GetPower(own_power) && own_power) {
      const double p = std::fabs(GetDependentPropMax(*own_power, false));
      if (p > 0.0) {
        power += p;
        if (node->GetParent() || counted.insert(node).second) area += HeatedArea(*node, group_areas);
      }
    }
    CheckRackLoads(w, *node, path_root, racks);
  }
  const bool flow = global->bEnableFlow != 0, heat = global->bEnableHeatTransfer != 0;
  if (global->nMediumType != kVacuum && flow && model_root) {
    double extent[3] = {0, 0, 0};
    model_root->GetSize(extent);
    const std::string regime = EstimatedRegime(*global, extent, fastest, power, area);
    if (!regime.empty() && (regime == "turbulent") != (global->nFlowMode == 1) && global->nFlowMode != 2)
      w.Add("Specified Flow regime might be incorrect. Estimates indicate " + regime + " flow.", kGlobalSettingsKey);
  }
  if (enclosure_fan && !opening) w.Add("Enclosure Fan(s) and no Enclosure Open(s)", "");
  if (!flow && !heat) w.Add("Both Flow and Heat Transfer are disabled", kGlobalSettingsKey);
  if (enclosure_fan || fan) {
    if (!flow) w.Add("Model contains Fans and Flow disabled", kGlobalSettingsKey);
    if (global->nMediumType == kVacuum) w.Add("Model contains Fans and Vacuum as a Fluid Type", kGlobalSettingsKey);
  }
  if (!opening && std::fabs(mass_balance) > kMassBalanceZero) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Mass balance of Flow Source components is not zero, %g (%s). Please check Mass Flow Rate of Flow "
                  "Source components.",
                  units.FromSICurrent(kMassFlowUnits, mass_balance, false),
                  units.Category(kMassFlowUnits).CurrentUnit().name.c_str());
    w.Add(text, "");
  }
  if (global->nMediumType == kLiquid && flow && heat &&
      std::hypot(global->fGVector[0], global->fGVector[1], global->fGVector[2]) > 0.0 &&
      !global->depLiq_fDensity.IsDependent())
    w.Add("Density of liquid is specified constant in non-isothermal environment.", kGlobalSettingsKey);
  if (const CProjectSettings* project = doc.GetProjectSettings();
      project && std::fabs(project->closeSpacingThreshold - 0.001) - 1e-5 > kRoundingSlack) {
    char text[160];
    std::snprintf(text, sizeof text, "The recommended Threshold for Closely Spaced Grids is %g. The specified value is %g.",
                  0.001, project->closeSpacingThreshold);
    w.Add(text, "");
  }
  for (const auto& grid : data.Grids()) {
    const CObjectGrid* object_grid = grid->GetObjectGrid();
    const CGridGenSettings* gen = object_grid ? object_grid->GetSettings() : nullptr;
    if (gen && gen->PreserveChannels == 0 && grid->GetZoneGroup())
      w.Add("Not recommended - Do Not Join Components box is unchecked for grid '" + grid->GetZoneGroup()->GetName() + "'.",
            "");
  }
  return w.count;
}

}  // namespace modeller
