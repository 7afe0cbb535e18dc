// The report list of the enclosure's wall patches.
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"
#include "modeller/project-io/report/report_writer.hpp"
#include "modeller/reports/kind_report_blocks.hpp"
#include "modeller/reports/kind_report_lists.hpp"

namespace modeller::kind_lists {

namespace {
namespace patch_label {
constexpr std::int32_t kAmbientTemperature = 83, kEmissivity = 115, kHeatFlux = 131, kHtc = 132, kPower = 161;
constexpr std::int32_t kTemperature = 172, kPatchType = 184, kRadiateToAmbient = 413;
}  // namespace patch_label
namespace patch_table {
constexpr std::int32_t kTemperature = 430, kAmbientTemperature = 431, kHeatFlux = 434, kPower = 435;
constexpr std::int32_t kHtcOfTemperature = 452, kHtcOfTime = 453;
}  // namespace patch_table
constexpr std::int32_t kHtcOfTimeChoice = 1;
}  // namespace

void WallPatch(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_EWP&>(set);
  const double area = kind_blocks::FaceArea(c.comp);
  labelled::Choice(w, patch_label::kPatchType, p.wallType);
  switch (p.wallType) {
    case CProps_EWP::kTemperature:
      kind_blocks::SteadyConstant(w, c, patch_label::kTemperature, patch_table::kTemperature, p.specifiedTemperature);
      break;
    case CProps_EWP::kHeatFlux:  // the third column: the patch's power
      kind_blocks::SteadyConstant(w, c, patch_label::kHeatFlux, patch_table::kHeatFlux, p.heatFlux, area);
      break;
    case CProps_EWP::kHtc:
      if (p.htcChoice == kHtcOfTimeChoice)
        kind_blocks::SteadyConstant(w, c, patch_label::kHtc, patch_table::kHtcOfTime, p.htcTime);
      else
        kind_blocks::SteadyConstant(w, c, patch_label::kHtc, patch_table::kHtcOfTemperature, p.htcTemperature);
      // A patch that follows the global ambient shows that one, as it is run.
      if (p.useDocumentAmbient != 0)
        labelled::Real(w, patch_label::kAmbientTemperature, c.ambientTemperature);
      else
        kind_blocks::SteadyConstant(w, c, patch_label::kAmbientTemperature, patch_table::kAmbientTemperature,
                                    p.ambientTemperature);
      labelled::Bool(w, patch_label::kRadiateToAmbient, p.radiateToAmbient != 0);
      break;
    case CProps_EWP::kPower:  // the third column: the power per patch area
      kind_blocks::SteadyConstant(w, c, patch_label::kPower, patch_table::kPower, p.power,
                                  area != 0.0 ? 1.0 / area : 0.0);
      break;
    default: break;
  }
  if (c.radiation) labelled::Real(w, patch_label::kEmissivity, p.emissivity);
  kind_blocks::Absorptivity(w, c, p.solarAbsorptivity);
}

}  // namespace modeller::kind_lists
