// The report lists of the conducting kinds: solid blocks, heat sources and plates.
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"
#include "modeller/project-io/report/report_writer.hpp"
#include "modeller/reports/kind_report_blocks.hpp"
#include "modeller/reports/kind_report_lists.hpp"

namespace modeller::kind_lists {

namespace {
namespace thermal_label {
constexpr std::int32_t kEnableEmissivity = 118, kFlowRate = 127, kInletTemperature = 146;
constexpr std::int32_t kRoughnessMinus = 169, kRoughnessPlus = 170, kTemperature = 172;
constexpr std::int32_t kThermalModel = 176, kThermalResistance = 218, kMaterial = 342;
constexpr std::int32_t kEmissivityMinus = 116, kEmissivityPlus = 117, kInPlane = 388, kThroughPlane = 389;
constexpr std::int32_t kMaxTemperature = 401;
}  // namespace thermal_label
constexpr std::int32_t kTemperatureTable = 430;

void Material(CReportWriter& w, const std::string& name) {
  w.WriteLabel(thermal_label::kMaterial);
  w.WriteText(name);
}

void ColdPlate(CReportWriter& w, double inlet, double resistance, double flow) {
  labelled::Real(w, thermal_label::kInletTemperature, inlet);
  labelled::Real(w, thermal_label::kThermalResistance, resistance);
  labelled::Real(w, thermal_label::kFlowRate, flow);
}

}  // namespace

void SolidBlock(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_SBL&>(set);
  if (!c.heat) return;
  labelled::Choice(w, thermal_label::kThermalModel, p.blockType);
  switch (p.blockType) {
    case CProps_SBL::kSpecifiedTemperature:
      kind_blocks::SteadyConstant(w, c, thermal_label::kTemperature, kTemperatureTable, p.specifiedTemperature);
      break;
    case CProps_SBL::kConducting:
      Material(w, p.GetMaterialName());
      kind_blocks::Conductivity(w, p.conductivityCurve, p.conductivity);
      kind_blocks::Transient(w, c, p.density, p.heatCapacity, p.initialTemperature);
      if (p.heatSource) kind_blocks::HeatSource(w, *p.heatSource);
      break;
    case CProps_SBL::kLiquidCooled: ColdPlate(w, p.inletTemperature, p.thermalResistance, p.liquidFlowRate); break;
    default: break;
  }
  labelled::Real(w, thermal_label::kMaxTemperature, p.maxTemperature);
  kind_blocks::Emissivity(w, c, p.radiationEnabled != 0, p.emissivity);
  kind_blocks::Absorptivity(w, c, p.solarAbsorptivity);
}

void HeatSource(CReportWriter& w, const CModelProps& set, const KindReportContext&) {
  kind_blocks::HeatSource(w, static_cast<const CProps_HSx&>(set));
}

void Plate(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_PLT&>(set);
  if (c.heat) {
    labelled::Choice(w, thermal_label::kThermalModel, p.thermalModel);
    switch (p.thermalModel) {
      case CProps_PLT::kSpecifiedTemperature:
        kind_blocks::SteadyConstant(w, c, thermal_label::kTemperature, kTemperatureTable, p.specifiedTemperature);
        break;
      case CProps_PLT::kConjugate:
        Material(w, p.GetMaterialName());
        labelled::Real(w, thermal_label::kInPlane, p.conductivity[0]);
        labelled::Real(w, thermal_label::kThroughPlane, p.conductivity[2]);
        if (p.heatSource) kind_blocks::HeatSource(w, *p.heatSource);
        break;
      case CProps_PLT::kColdPlate: ColdPlate(w, p.inletTemperature, p.thermalResistance, p.flowRate); break;
      default: break;
    }
  }
  // The roughness counts for the flow, heat transfer solved or not.
  labelled::Real(w, thermal_label::kRoughnessMinus, p.roughnessMinus);
  labelled::Real(w, thermal_label::kRoughnessPlus, p.roughnessPlus);
  if (c.radiation) {
    const bool enabled = p.radiationEnabled != 0;
    if (c.model1) labelled::Bool(w, thermal_label::kEnableEmissivity, enabled);
    if (!c.model1 || enabled) {
      labelled::Real(w, thermal_label::kEmissivityMinus, p.emissivityMinus);
      labelled::Real(w, thermal_label::kEmissivityPlus, p.emissivityPlus);
    }
  }
  kind_blocks::Absorptivity(w, c, p.solarAbsorptivity);
}

}  // namespace modeller::kind_lists
