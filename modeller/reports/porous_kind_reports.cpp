// The report lists of the kinds air passes through with a loss or that hold a fluid of their
// own: porous sheets, porous volumes, enclosure vents and fluid regions.
#include <cstdio>
#include <string>

#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"
#include "modeller/project-io/report/report_writer.hpp"
#include "modeller/reports/kind_report_blocks.hpp"
#include "modeller/reports/kind_report_lists.hpp"

namespace modeller::kind_lists {

namespace {
namespace loss_label {
constexpr std::int32_t kAirFilter = 80, kGaugePressure = 82, kAmbientTemperature = 83, kCharacteristicEnergy = 106;
constexpr std::int32_t kCollisionDiameter = 107, kDensity = 113, kViscosity = 114, kEmissivity = 115;
constexpr std::int32_t kFlowRate = 127, kHeatCapacity = 130, kInertialResistance = 145, kMolecularMass = 151;
constexpr std::int32_t kMonoatomic = 152, kPercentOpen = 159, kPermeability = 160, kRelativeHumidity = 167;
constexpr std::int32_t kTemperature = 172, kConductivity = 174, kThermalModel = 176;
constexpr std::int32_t kTurbulenceLevel = 179, kVolumeObject = 224, kApproachVelocity = 225, kPressureDrop = 226;
constexpr std::int32_t kMainFlowDirection = 227, kFilterMaterial = 228, kSheetObject = 229, kHoleDiameter = 230;
constexpr std::int32_t kSlatThickness = 231, kSlatPitch = 232, kFluid = 287, kAbsorptivity = 344;
constexpr std::int32_t kSlatAngle = 402, kTransmissivity = 412;
}  // namespace loss_label
namespace loss_table {
constexpr std::int32_t kVolumeCurve = 418, kSheetCurve = 419, kVentCurve = 420, kGaugePressure = 429;
constexpr std::int32_t kTemperature = 430, kAmbientTemperature = 431, kViscosity = 440;
constexpr std::int32_t kDensity = 441;
}  // namespace loss_table

// The sets keep open areas as ratios; the report's item is a percentage.
void PercentOpen(CReportWriter& w, double ratio) { labelled::Real(w, loss_label::kPercentOpen, 100.0 * ratio); }

void FilterName(CReportWriter& w, std::int32_t row) {
  w.WriteLabel(loss_label::kFilterMaterial);
  // A row past the catalogue (a damaged file) is named as unknown rather than read.
  w.WriteText(row >= 0 && row < kFilterMediaCount ? GetFilterMedium(row).name : "Unknown");
}

// A loss curve's third column is the flow per area; without an area the curve has two columns.
double PerArea(double area) { return area != 0.0 ? 1.0 / area : 0.0; }

double SheetArea(const CCompObj* comp) {
  if (comp == nullptr) return 0.0;
  double size[3] = {0, 0, 0};
  comp->GetSize(size);
  return size[0] * size[1];
}

// A custom filter's loss: its curve of flow against pressure drop (with, for a single point,
// the drop it holds at that flow) or one approach velocity with its drop.
void CustomFilterLoss(CReportWriter& w, std::int32_t flow_spec, const CDependentPropImpl& curve, std::int32_t table,
                      double factor, double velocity, double pressure_drop) {
  if (flow_spec == 0) {
    labelled::Dependent(w, loss_label::kFlowRate, table, curve, factor);
    if (!curve.IsDependent()) labelled::Real(w, loss_label::kPressureDrop, pressure_drop);
    return;
  }
  labelled::Real(w, loss_label::kApproachVelocity, velocity);
  labelled::Real(w, loss_label::kPressureDrop, pressure_drop);
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// What follows the fluid's kind: its defining properties in SI, or "Unknown" when the set
// holds none that a solver could use. Water is the program's own and needs no summary.
std::string FluidSummary(const CProps_RGN& p) {
  switch (p.fluidType) {
    case CProps_RGN::kLiquid: {
      const double density = p.liquidDensity.GetIndependentValue();
      if (!(density > 0.0) || !(p.liquidConductivity > 0.0)) return ", Unknown";
      return ", " + Number(density) + " kg/m3, " + Number(p.viscosity.GetIndependentValue()) + " Pa s, " +
             Number(p.liquidConductivity) + " W/(m K), " + Number(p.liquidHeatCapacity) + " J/(kg K)";
    }
    case CProps_RGN::kGas:
      if (!(p.molarMass > 0.0) || !(p.gasHeatCapacity > 0.0)) return ", Unknown";
      return ", " + Number(p.molarMass) + " g/mol, " + Number(p.gasHeatCapacity) + " J/(kg K)" +
             (p.monoatomic != 0 ? ", monoatomic" : "");
    default: return "";
  }
}

}  // namespace

void PlanarPorous(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_PPR&>(set);
  labelled::Choice(w, loss_label::kSheetObject, p.objectType);
  switch (p.objectType) {
    case CProps_PPR::kLibraryFilter:
      FilterName(w, p.libraryFilter);
      PercentOpen(w, p.filterOpenRatio);
      break;
    case CProps_PPR::kCustomFilter:
      PercentOpen(w, p.customFilterOpenRatio);
      CustomFilterLoss(w, p.flowSpec, p.pressureDropTable, loss_table::kSheetCurve, PerArea(SheetArea(c.comp)),
                       p.customFilterVelocity, p.customFilterPressureDrop);
      break;
    case CProps_PPR::kPerforatedPlate:
      PercentOpen(w, p.plateOpenRatio);
      labelled::Real(w, loss_label::kHoleDiameter, p.holeDiameter);
      break;
    case CProps_PPR::kGrille: {
      double free = 0.0;
      p.GetFreeAreaRatio(c.doc, free);
      PercentOpen(w, free);
      labelled::Real(w, loss_label::kSlatThickness, p.slatThickness);
      labelled::Real(w, loss_label::kSlatPitch, p.slatPitch);
      labelled::Real(w, loss_label::kSlatAngle, p.slatAngle);
      break;
    }
    default:
      PercentOpen(w, p.customOpenRatio);
      labelled::Real(w, loss_label::kInertialResistance, p.inertialResistance);
      labelled::Real(w, loss_label::kPermeability, p.permeability);
      break;
  }
  // A library filter conducts as its medium does.
  if (p.objectType != CProps_PPR::kLibraryFilter && c.heat) labelled::Real(w, loss_label::kConductivity, p.conductivity);
  if (p.heatSource) kind_blocks::HeatSource(w, *p.heatSource);
  if (p.objectType == CProps_PPR::kCustom) labelled::Bool(w, loss_label::kAirFilter, p.airFilter != 0);
  kind_blocks::Emissivity(w, c, p.radiationEnabled != 0, p.emissivity);
  kind_blocks::Absorptivity(w, c, p.solarAbsorptivity);
}

void VolumePorous(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_PVR&>(set);
  labelled::Choice(w, loss_label::kVolumeObject, p.objectType);
  if (p.objectType == CProps_PVR::kCustom) {
    labelled::Real(w, loss_label::kInertialResistance, p.inertialResistance);
    labelled::Real(w, loss_label::kPermeability, p.permeability);
    PercentOpen(w, p.customOpenRatio);
  } else {
    const bool library = p.objectType == CProps_PVR::kLibraryFilter;
    const std::int32_t local_axis = library ? p.libraryFlowDirection : p.flowDirection;
    if (library) {
      FilterName(w, p.libraryFilter);
    } else {
      // The curve's third column is the flow per area of the face the flow crosses.
      double size[3] = {0, 0, 0};
      if (c.comp != nullptr) c.comp->GetSize(size);
      const int axis = local_axis >= 0 && local_axis < 3 ? local_axis : 0;
      CustomFilterLoss(w, p.flowSpec, p.pressureDropTable, loss_table::kVolumeCurve,
                       PerArea(size[(axis + 1) % 3] * size[(axis + 2) % 3]), p.customFilterVelocity,
                       p.customFilterPressureDrop);
    }
    PercentOpen(w, library ? p.filterOpenRatio : p.customFilterOpenRatio);
    const int world_axis = local_axis >= 0 && local_axis < 3 ? c.placement.InverseAxisIndex(local_axis) : -1;
    labelled::Choice(w, loss_label::kMainFlowDirection, world_axis >= 0 && world_axis < 3 ? world_axis : 0);
  }
  if (c.heat) {
    labelled::Choice(w, loss_label::kThermalModel, p.thermalModel);
    if (p.thermalModel == 0) {
      kind_blocks::SteadyConstant(w, c, loss_label::kTemperature, loss_table::kTemperature, p.specifiedTemperature);
    } else if (p.thermalModel == 1) {
      kind_blocks::Conductivity(w, p.conductivityTable, p.conductivity);
      if (p.heatSource) kind_blocks::HeatSource(w, *p.heatSource);
      kind_blocks::Transient(w, c, p.density, p.heatCapacity, p.initialTemperature);
    }
  }
  kind_blocks::Emissivity(w, c, p.radiationEnabled != 0, p.emissivity);
  kind_blocks::Absorptivity(w, c, p.solarAbsorptivity);
}

void EnclosureVent(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_EVT&>(set);
  labelled::Choice(w, loss_label::kSheetObject, p.ventType);
  switch (p.ventType) {
    case CProps_EVT::kFilter:
      FilterName(w, p.catalogueIndex);
      PercentOpen(w, p.filterOpenRatio);
      break;
    case CProps_EVT::kCustomFilter:
      PercentOpen(w, p.customOpenRatio);
      CustomFilterLoss(w, p.flowMode, p.flowRate, loss_table::kVentCurve, PerArea(SheetArea(c.comp)),
                       p.approachVelocity, p.pressureDrop);
      break;
    case CProps_EVT::kPerforatedPlate:
      PercentOpen(w, p.plateOpenRatio);
      labelled::Real(w, loss_label::kApproachVelocity, p.plateVelocity);
      labelled::Real(w, loss_label::kHoleDiameter, p.holeDiameter);
      break;
    case CProps_EVT::kGrille:
      // The free area the slats leave, as the solver takes it.
      PercentOpen(w, p.slatPitch > 0.0 ? (p.slatPitch - p.slatThickness) / p.slatPitch : 0.0);
      labelled::Real(w, loss_label::kApproachVelocity, p.grilleVelocity);
      labelled::Real(w, loss_label::kSlatThickness, p.slatThickness);
      labelled::Real(w, loss_label::kSlatPitch, p.slatPitch);
      break;
    default:
      PercentOpen(w, p.porousOpenRatio);
      labelled::Real(w, loss_label::kInertialResistance, p.inertialResistance);
      labelled::Real(w, loss_label::kPermeability, p.permeability);
      break;
  }
  if (p.ventType != CProps_EVT::kFilter) labelled::Real(w, loss_label::kConductivity, p.conductivity);
  kind_blocks::SteadyConstant(w, c, loss_label::kAmbientTemperature, loss_table::kAmbientTemperature, p.ambientTemperature);
  kind_blocks::SteadyConstant(w, c, loss_label::kGaugePressure, loss_table::kGaugePressure, p.gaugePressure);
  labelled::Real(w, loss_label::kTurbulenceLevel, p.turbulenceLevel);
  if (c.radiation) labelled::Real(w, loss_label::kEmissivity, p.emissivity);
  if (c.solar && p.solarEnabled != 0) {
    labelled::Real(w, loss_label::kAbsorptivity, p.solarAbsorptivity);
    labelled::Real(w, loss_label::kTransmissivity, p.solarTransmissivity);
  }
}

void FluidRegion(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_RGN&>(set);
  w.WriteLabel(loss_label::kFluid);
  w.WriteEnumWithSuffix(p.fluidType, FluidSummary(p));
  switch (p.fluidType) {
    case CProps_RGN::kLiquid:
      labelled::Dependent(w, loss_label::kViscosity, loss_table::kViscosity, p.viscosity);
      labelled::Real(w, loss_label::kConductivity, p.liquidConductivity);
      labelled::Dependent(w, loss_label::kDensity, loss_table::kDensity, p.liquidDensity);
      if (c.transient) labelled::Real(w, loss_label::kHeatCapacity, p.liquidHeatCapacity);
      break;
    case CProps_RGN::kGas:
      labelled::Real(w, loss_label::kMolecularMass, p.molarMass);
      labelled::Real(w, loss_label::kHeatCapacity, p.gasHeatCapacity);
      labelled::Real(w, loss_label::kCharacteristicEnergy, p.characteristicEnergy);
      labelled::Real(w, loss_label::kCollisionDiameter, p.collisionDiameter);
      labelled::Bool(w, loss_label::kMonoatomic, p.monoatomic != 0);
      labelled::Real(w, loss_label::kRelativeHumidity, p.relativeHumidity);
      break;
    default: break;  // water: the program's own properties
  }
}

}  // namespace modeller::kind_lists
