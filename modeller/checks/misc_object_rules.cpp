#include <cmath>
#include <cstdio>

#include "common/units/units_table.hpp"
#include "modeller/checks/misc_warning_rules.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/datacentre/rack.hpp"

namespace modeller::misc_warnings {

namespace {

constexpr double kDefaultSlack = 2e-6;
constexpr double kLeastOpenFraction = 0.1;
constexpr double kMostServerHeat = 20000.0;  // W
constexpr double kMostServerFlow = 1.5;      // m3/s
constexpr std::int32_t kVacuum = 3;

// The turbulence inputs a kind carries and the defaults they are held against.
struct TurbulenceRow {
  std::int32_t kind;
  double default_viscosity, default_intensity;
};
constexpr TurbulenceRow kTurbulenceRows[] = {
    {kPropsEOP, 1.5e-4, 0.01}, {kPropsEVT, 1.5e-4, 0.01}, {kPropsFAN, 5e-4, 0.03},
    {kPropsEFN, 5e-4, 0.03},   {kPropsFSR, 5e-4, 0.03},
};
constexpr double kDefaultSlip = 5.0;

std::string NotDefault(const char* what, const std::string& path, double value, const std::string& unit, double standard) {
  char text[512];
  std::snprintf(text, sizeof text, "%s on %s has non default value %g %s, default is %g %s", what, path.c_str(), value,
                unit.c_str(), standard, unit.c_str());
  return text;
}

// The open fraction the solver is given, or 1 for the types that have none.
double OpenFraction(const CModelProps& set, std::int32_t kind) {
  double out = 1.0;
  if (kind == kPropsEVT) {
    const auto& v = static_cast<const CProps_EVT&>(set);
    switch (v.ventType) {
      case CProps_EVT::kCustomFilter: return v.customOpenRatio;
      case CProps_EVT::kPerforatedPlate: return v.plateOpenRatio;
      case CProps_EVT::kGrille: return v.GetFreeAreaRatio(set.GetDocument(), out) ? out : 1.0;
      case CProps_EVT::kPorous: return v.porousOpenRatio;
      default: return 1.0;
    }
  }
  if (kind == kPropsPPR) {
    const auto& p = static_cast<const CProps_PPR&>(set);
    switch (p.objectType) {
      case CProps_PPR::kCustomFilter: return p.customFilterOpenRatio;
      case CProps_PPR::kPerforatedPlate: return p.plateOpenRatio;
      case CProps_PPR::kGrille: return p.GetFreeAreaRatio(set.GetDocument(), out) ? out : 1.0;
      case CProps_PPR::kCustom: return p.customOpenRatio;
      default: return 1.0;
    }
  }
  if (kind == kPropsPVR) {
    const auto& p = static_cast<const CProps_PVR&>(set);
    return p.objectType == CProps_PVR::kCustomFilter ? p.customFilterOpenRatio : 1.0;
  }
  return 1.0;
}

// A probe the power can read: a monitor probe in the model, named and enabled.
bool IsLiveProbe(const CDependentPropObjImpl& power, std::int32_t index, CNodeObj* model_root) {
  const std::string path = power.GetObjectPath(index);
  if (path.empty() || !model_root) return false;
  CNodeObj* node = FindNodeByPath(model_root, path);
  CCompObj* comp = node ? node->AsCompObj() : nullptr;
  return comp && comp->GetProps() && comp->GetProps()->GetKind() == kPropsMPO && !comp->HasFlags(node_flags::kDisabled);
}

}  // namespace

std::string InUnit(const common::CUnitsTable& units, int category, double si) {
  return FormatSignificant7(units.FromSICurrent(category, si, false)) + " " + units.Category(category).CurrentUnit().name;
}

TurbulenceInputs TurbulenceInputs::Of(const CGlobalSettings& global) {
  const bool reads = global.bEnableFlow != 0 && global.nMediumType != kVacuum && global.nFlowMode == 1;
  return {reads && global.nTurbModel >= 2 && global.nTurbModel <= 5, reads && global.nTurbModel == 1};
}

void CheckTurbulenceDefaults(Warnings& w, const CModelProps& set, std::int32_t kind, const std::string& path,
                             TurbulenceInputs active) {
  const TurbulenceRow* row = nullptr;
  for (const TurbulenceRow& r : kTurbulenceRows)
    if (r.kind == kind) row = &r;
  double viscosity = 0.0, intensity = 0.0;
  if (!row || !set.GetInflowTurbulence(viscosity, intensity)) return;
  if (active.viscosity && std::fabs(row->default_viscosity - viscosity) > kDefaultSlack) {
    const common::CUnitsTable& u = w.units;
    const std::string unit = u.Category(kTurbulenceUnits).CurrentUnit().name;
    w.Add(NotDefault("Turbulence Level", path, u.FromSICurrent(kTurbulenceUnits, viscosity, false), unit,
                     u.FromSICurrent(kTurbulenceUnits, row->default_viscosity, false)),
          path);
  }
  if (active.intensity && std::fabs(row->default_intensity - intensity) > kDefaultSlack)
    w.Add(NotDefault("Turbulence Level", path, intensity, "", row->default_intensity), path);
  if (kind == kPropsFAN || kind == kPropsEFN)
    // The fan's slip factor.
    if (const auto* fan = dynamic_cast<const CProps_FANx*>(&set); fan && std::fabs(kDefaultSlip - fan->slipFactor) > kDefaultSlack)
      w.Add(NotDefault("Slip Factor", path, fan->slipFactor, "", kDefaultSlip), path);
}

void CheckOpenFraction(Warnings& w, const CCompObj& node, const CModelProps& set, std::int32_t kind,
                       const std::string& path) {
  if (kind != kPropsEVT && kind != kPropsPPR && kind != kPropsPVR) return;
  if (kind != kPropsPVR && (node.GetId() == kRoomFloorId || node.GetId() == kRoomCeilingId)) return;
  if (OpenFraction(set, kind) < kLeastOpenFraction) w.Add("Percent Open of " + path + " is less than 10%", path);
}

void CheckConstantPowerFallback(Warnings& w, const CModelProps& set, CNodeObj* model_root, const std::string& path) {
  const auto* source = dynamic_cast<const CProps_HS3*>(&set);  // the heat source's probe power
  if (!source || !source->tempPower.IsDependent()) return;
  const CDependentPropObjImpl& power = source->tempPower;
  constexpr std::int32_t kSecondIsProbe = 0, kSecondIsConstant = 1;
  bool due = false;
  if (power.GetMode() == kSecondIsConstant) due = !IsLiveProbe(power, 0, model_root);
  else if (power.GetMode() == kSecondIsProbe) due = !IsLiveProbe(power, 0, model_root) || !IsLiveProbe(power, 1, model_root);
  if (due) w.Add("Constant Power will be used for Heat Source: " + path, path);
}

void CheckRegionDensity(Warnings& w, const CModelProps& set, const CGlobalSettings& global, const std::string& path) {
  const auto* region = dynamic_cast<const CProps_RGN*>(&set);  // the region's fluid
  if (!region || global.bEnableFlow == 0 || global.bEnableHeatTransfer == 0) return;
  if (std::hypot(global.fGVector[0], global.fGVector[1], global.fGVector[2]) <= 0.0) return;
  if (region->fluidType == CProps_RGN::kLiquid && !region->liquidDensity.IsDependent())
    w.Add("Density of liquid of the Fluid Region (" + path + ") is specified constant in non-isothermal environment.",
          path);
}

void CheckRackLoads(Warnings& w, const CCompObj& node, const CNodeObj* path_root, std::unordered_set<const CGroupObj*>& seen) {
  const auto* rack = dynamic_cast<const CRack*>(node.GetParent());
  if (!rack || !rack->Layout() || !seen.insert(rack).second) return;
  const std::string path = GetNodePath(rack, path_root, true);
  const common::CUnitsTable& u = w.units;
  for (const RackServer& s : rack->Layout()->Servers) {
    if (s.Kind != kRackServer && s.Kind != kRackWhole) continue;
    char text[512];
    if (s.HeatLoad > kMostServerHeat) {
      std::snprintf(text, sizeof text, "Server heat load of rack '%s' is more than %g %s", path.c_str(),
                    u.FromSICurrent(kHeatLoadUnits, kMostServerHeat, false),
                    u.Category(kHeatLoadUnits).CurrentUnit().name.c_str());
      w.Add(text, path);
    } else if (s.FlowRate > kMostServerFlow) {
      std::snprintf(text, sizeof text, "Server flow rate of rack '%s' is more than %g %s", path.c_str(),
                    u.FromSICurrent(kVolumeFlowUnits, kMostServerFlow, false),
                    u.Category(kVolumeFlowUnits).CurrentUnit().name.c_str());
      w.Add(text, path);
    }
  }
}

}  // namespace modeller::misc_warnings
