#include "modeller/objects/datacentre/dc_report_rows.hpp"

#include <cstdio>
#include <string>

#include "common/units/units_table.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/project-io/report/report_writer.hpp"

namespace modeller {

namespace {
using labelled::Bool;
using labelled::Choice;
using labelled::Real;

// The vocabulary's ids of the units' rows.
namespace row {
inline constexpr std::int32_t kProperties = 36, kTotal = 63;
inline constexpr std::int32_t kFlowRate = 127, kPressureDrop = 226, kAlpha = 305, kThermalModel = 306,
                              kOperatingPoint = 307, kTwoPoints = 308, kSupplyT = 309, kReturnT = 310,
                              kRisePer5 = 311, kSensibleHeat = 312, kThermostat = 313, kThermostatT = 314,
                              kTileType = 319, kPlacement = 320, kPercentOpen = 321, kDamper = 322,
                              kDamperOpen = 323, kArea = 324, kMaxInletT = 325, kRearDoor = 326,
                              kHeatRemoval = 327, kExhaustDuct = 329, kDuctA = 330, kCutoutArea = 334, kState = 335,
                              kHeatLoad = 336, kDoorThickness = 337, kDuctHeight = 303;
inline constexpr std::int32_t kServers = 444, kInlets = 445, kOutlets = 446;
}  // namespace row

std::string Format(const char* pattern, double a, double b, double c) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

// A temperature or a power of the short form's texts in the user's current unit (SI without a
// units table), and that unit's name.
double Shown(const CReportWriter& w, std::int32_t category, double si) {
  const common::CUnitsTable* units = w.Units();
  return units != nullptr && category < units->CategoryCount() ? units->FromSICurrent(category, si, false) : si;
}
std::string UnitName(const CReportWriter& w, std::int32_t category, const char* si) {
  const common::CUnitsTable* units = w.Units();
  return units != nullptr && category < units->CategoryCount() ? units->Category(category).CurrentUnit().name : si;
}

// "Return %g / Supply %g / Rise %g": the temperatures in the current unit, the rise as stored.
std::string OperatingPointText(const CCoolMdlLayout& l, const CReportWriter& w) {
  using unit_categories::kTemperature;
  return Format("Return %g / Supply %g / Rise %g", Shown(w, kTemperature, l.opReturnT), Shown(w, kTemperature, l.opSupplyT),
                l.supplyRisePer5);
}

// "%g - %g (%s) / %g - %g (%s)": each point's return temperature and sensible heat in the
// current units, and the power unit's name.
std::string TwoPointsText(const CCoolMdlLayout& l, const CReportWriter& w) {
  using unit_categories::kPower;
  using unit_categories::kTemperature;
  const std::string power = UnitName(w, kPower, "W");
  std::string text;
  for (int i = 0; i < 2; ++i) {
    char part[160];
    std::snprintf(part, sizeof part, "%g - %g (%s)", Shown(w, kTemperature, l.pointReturnT[i]),
                  Shown(w, kPower, l.pointHeat[i]), power.c_str());
    text += (i > 0 ? " / " : "") + std::string(part);
  }
  return text;
}

// The thermal model's rows of a CRAC or a cooling device.
void ThermalRows(const CCoolMdlLayout& l, CReportWriter& w, bool full) {
  Choice(w, row::kThermalModel, l.constantSupplyT ? 0 : 1);
  if (l.constantSupplyT) {
    Real(w, row::kSupplyT, l.supplyT);
  } else if (full && l.useOperatingPoint) {
    Real(w, row::kReturnT, l.opReturnT);
    Real(w, row::kSupplyT, l.opSupplyT);
    Real(w, row::kRisePer5, l.supplyRisePer5);
  } else if (full) {
    for (int i = 0; i < 2; ++i) {
      Real(w, row::kSensibleHeat, l.pointHeat[i]);
      Real(w, row::kReturnT, l.pointReturnT[i]);
    }
  } else if (l.useOperatingPoint) {
    w.WriteLabel(row::kOperatingPoint);
    w.WriteQuotedText(OperatingPointText(l, w));
  } else {
    w.WriteLabel(row::kTwoPoints);
    w.WriteQuotedText(TwoPointsText(l, w));
  }
  if (full) {
    Bool(w, row::kThermostat, l.thermostatControl);
    if (l.thermostatControl) Real(w, row::kThermostatT, l.thermostatT);
  } else if (l.thermostatControl) {
    Real(w, row::kThermostatT, l.thermostatT);
  } else {
    Bool(w, row::kThermostat, false);
  }
}

void OpeningsTable(CReportWriter& w, std::int32_t table, const CFlowArray& flows) {
  w.BeginTable(table);
  for (const CFlow& f : flows) {
    w.WriteEnum(f.side);
    for (double v : {f.height, f.width, f.offsetV, f.offsetU}) w.WriteDouble(v);
    w.NextRow();
  }
  w.EndTable();
}

void CoolerRows(const CCoolMdlLayout& l, const CFlowArray* inlets, const CFlowArray* outlets, const double* alpha,
                CReportWriter& w, bool full) {
  if (full) w.BeginGroup(row::kProperties);
  Choice(w, row::kState, l.turnedOff ? 1 : 0);
  if (!l.turnedOff) {
    Real(w, row::kFlowRate, l.flowRate);
    if (full && alpha != nullptr) Real(w, row::kAlpha, *alpha);
    ThermalRows(l, w, full);
  }
  if (full && inlets != nullptr) {
    OpeningsTable(w, row::kInlets, *inlets);
    OpeningsTable(w, row::kOutlets, *outlets);
  }
  if (full) w.EndGroup();
}

void RackRows(const CRackLayout& l, CReportWriter& w, bool full) {
  double flow = 0, heat = 0;
  for (const RackServer& s : l.Servers) flow += s.FlowRate, heat += s.HeatLoad;
  if (!full) {
    Choice(w, row::kState, l.turnedOff ? 1 : 0);
    if (l.turnedOff) return;
    Real(w, row::kFlowRate, flow);
    Real(w, row::kMaxInletT, l.MaxInletTemperature);
    if (l.HasCableCutout) Real(w, row::kCutoutArea, l.CableCutoutArea);
    if (l.HasRearDoor) Real(w, row::kHeatRemoval, l.HeatRemovalPercent);
    Bool(w, row::kExhaustDuct, l.HasExhaustDuct);
    return;
  }
  w.BeginGroup(row::kProperties);
  Choice(w, row::kState, l.turnedOff ? 1 : 0);
  if (!l.turnedOff) {
    Real(w, row::kMaxInletT, l.MaxInletTemperature);
    Bool(w, row::kRearDoor, l.HasRearDoor);
    if (l.HasRearDoor) {
      Real(w, row::kHeatRemoval, l.HeatRemovalPercent);
      Real(w, row::kDoorThickness, l.RearDoorThickness);
    }
    Bool(w, row::kExhaustDuct, l.HasExhaustDuct);
    if (l.HasExhaustDuct) {
      const double ducts[4] = {l.DuctA, l.DuctB, l.DuctC, l.DuctD};
      for (int k = 0; k < 4; ++k) Real(w, row::kDuctA + k, ducts[k]);
      Real(w, row::kDuctHeight, l.DuctHeight);
    }
    Real(w, row::kCutoutArea, l.HasCableCutout ? l.CableCutoutArea : 0.0);
    w.BeginTable(row::kServers);
    for (const RackServer& s : l.Servers) {
      w.WriteEnum(s.Kind);
      for (double v : {s.Height, s.FlowRate, s.HeatLoad}) w.WriteDouble(v);
      w.NextRow();
    }
    w.EndTable();
    w.BeginGroup(row::kTotal);
    Real(w, row::kFlowRate, flow);
    Real(w, row::kHeatLoad, heat);
    w.EndGroup();
  }
  w.EndGroup();
}

void TileRows(const CTileLayout& l, CReportWriter& w, bool full) {
  w.BeginGroup(row::kProperties);
  Choice(w, row::kTileType, l.tileType);
  Choice(w, row::kPlacement, l.placement == 1 ? 1 : 0);
  if (l.tileType == tile_types::kPerforated) {
    Real(w, row::kPercentOpen, l.percentOpen);
    if (full) {
      Bool(w, row::kDamper, l.hasDamper);
      if (l.hasDamper) Real(w, row::kDamperOpen, l.damperPercentOpen);
    }
  } else if (l.tileType == tile_types::kCutout) {
    Real(w, row::kArea, l.cutoutArea);
  } else if (l.tileType == tile_types::kCustom) {
    Real(w, row::kFlowRate, l.tileFlow.GetIndependentValue());
    Real(w, row::kPressureDrop, l.pressureDrop);
  }
  w.EndGroup();
}

template <class Unit>
void Register() {
  SetParametricKindReport(Unit::kClass.name, [](const CObjLayout&, CReportWriter& w, const CParametricObj& owner,
                                                IModelDocument*) {
    if (const auto* unit = dynamic_cast<const CCoolMdl*>(&owner)) WriteUnitReportRows(*unit, w, true);
  });
}
}  // namespace

void WriteUnitReportRows(const CCoolMdl& unit, CReportWriter& w, bool full) {
  const CObjLayout* layout = unit.GetLayout();
  if (const auto* crac = dynamic_cast<const CCRACLayout*>(layout))
    CoolerRows(*crac, &crac->inlets, &crac->outlets, &crac->alpha, w, full);
  else if (const auto* device = dynamic_cast<const CCoolDeviceLayout*>(layout))
    CoolerRows(*device, nullptr, nullptr, nullptr, w, full);
  else if (const auto* rack = dynamic_cast<const CRackLayout*>(layout))
    RackRows(*rack, w, full);
  else if (const auto* tile = dynamic_cast<const CTileLayout*>(layout))
    TileRows(*tile, w, full);
}

void RegisterDataCentreReports() {
  Register<CCRAC>();
  Register<CCoolDevice>();
  Register<CRack>();
  Register<CTile>();
}

}  // namespace modeller
