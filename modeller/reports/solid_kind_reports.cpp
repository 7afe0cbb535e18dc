// The report lists of the solid kinds beside the blocks: phase-change blocks, resistors and
// thermal vias.
#include <string>

#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"
#include "modeller/project-io/report/report_writer.hpp"
#include "modeller/reports/kind_report_blocks.hpp"
#include "modeller/reports/kind_report_lists.hpp"

namespace modeller::kind_lists {

namespace {
namespace solid_label {
constexpr std::int32_t kDensity = 113, kEmissivity = 115, kHeatCapacity = 130, kConductivity = 174;
constexpr std::int32_t kComponentType = 279, kJunctionCase = 280, kJunctionBoard = 281, kJunctionSide = 282;
constexpr std::int32_t kMeltingTemperature = 345, kMeltingRange = 346, kLatentHeat = 347;
constexpr std::int32_t kInitialTemperature = 390, kViaCount = 394, kDiameter = 395, kPlatingThickness = 396;
constexpr std::int32_t kPlatingMaterial = 397, kPercentFilled = 398, kFillMaterial = 399, kMaxTemperature = 401;
}  // namespace solid_label
constexpr std::int32_t kPcmConductivityTable = 439;

// The resistor model whose three-resistor type writes its resistances.
constexpr std::int32_t kCompactModel = 3, kThreeResistors = 5;

// A via's plating and fill by their material's name; "Custom" adds its conductivity.
void ViaMaterial(CReportWriter& w, std::int32_t label, const char* const (&names)[3], std::int32_t material,
                 double conductivity) {
  w.WriteLabel(label);
  w.WriteQuotedText(material >= 0 && material < 3 ? names[material] : names[2]);
  if (material < 0 || material >= 2) labelled::Real(w, solid_label::kConductivity, conductivity);
}

}  // namespace

void PhaseChangeBlock(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_PCM&>(set);
  labelled::Real(w, solid_label::kMeltingTemperature, p.meltingTemperature);
  const bool difference = w.Difference();
  w.SetDifference(true);  // a range of temperatures, not one
  labelled::Real(w, solid_label::kMeltingRange, p.meltingRange);
  w.SetDifference(difference);
  labelled::Real(w, solid_label::kLatentHeat, p.latentHeat);
  labelled::Dependent(w, solid_label::kConductivity, kPcmConductivityTable, p.conductivityTable);
  kind_blocks::Transient(w, c, p.density, p.heatCapacity, p.initialTemperature);
  labelled::Real(w, solid_label::kMaxTemperature, p.maxTemperature);
  kind_blocks::Emissivity(w, c, p.radiationEnabled != 0, p.emissivity);
  kind_blocks::Absorptivity(w, c, p.solarAbsorptivity);
}

void Resistor(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_RES&>(set);
  labelled::Choice(w, solid_label::kComponentType, p.componentType);
  if (p.resistorModel == kCompactModel && p.componentType == kThreeResistors) {
    labelled::Real(w, solid_label::kJunctionBoard, p.rJunctionBoard);
    labelled::Real(w, solid_label::kJunctionCase, p.rJunctionCase);
    labelled::Real(w, solid_label::kJunctionSide, p.rJunctionSide);
  }
  if (p.heatSource) kind_blocks::HeatSource(w, *p.heatSource);
  if (c.transient) {
    labelled::Real(w, solid_label::kDensity, p.density);
    labelled::Real(w, solid_label::kHeatCapacity, p.heatCapacity);
    labelled::Real(w, solid_label::kInitialTemperature, p.initialTemperature);
  }
  labelled::Real(w, solid_label::kMaxTemperature, p.maxTemperature);
  if (c.radiation) labelled::Real(w, solid_label::kEmissivity, p.emissivity);
  kind_blocks::Absorptivity(w, c, p.solarAbsorptivity);
}

void ThermalVia(CReportWriter& w, const CModelProps& set, const KindReportContext&) {
  const auto& p = static_cast<const CProps_THV&>(set);
  static constexpr const char* kPlatings[3] = {"Copper (Pure)", "Copper (Aluminized)", "Custom"};
  static constexpr const char* kFills[3] = {"None", "Au/Sn Solder", "Custom"};
  labelled::Integer(w, solid_label::kViaCount, p.viaCount);
  labelled::Real(w, solid_label::kDiameter, p.diameter);
  labelled::Real(w, solid_label::kPlatingThickness, p.platingThickness);
  ViaMaterial(w, solid_label::kPlatingMaterial, kPlatings, p.platingMaterial, p.plating[0]);
  labelled::Real(w, solid_label::kPercentFilled, p.percentFilled);
  ViaMaterial(w, solid_label::kFillMaterial, kFills, p.fillMaterial, p.fill[0]);
}

}  // namespace modeller::kind_lists
