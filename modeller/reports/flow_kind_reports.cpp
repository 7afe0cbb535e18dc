// The report lists of the kinds that move or let in air: fans, enclosure fans, enclosure opens
// and flow sources.
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"
#include "modeller/project-io/report/report_writer.hpp"
#include "modeller/reports/kind_report_blocks.hpp"
#include "modeller/reports/kind_report_lists.hpp"

namespace modeller::kind_lists {

namespace {
namespace flow_label {
constexpr std::int32_t kGaugePressure = 82, kAmbientTemperature = 83, kEmissivity = 115;
constexpr std::int32_t kAngularVelocity = 123, kFanFailed = 124, kFlowRate = 127, kPower = 161;
constexpr std::int32_t kTurbulenceLevel = 179, kVelocity = 183, kSlipFactor = 260, kSkyTemperature = 262;
constexpr std::int32_t kMassFlowRate = 286, kFlowMode = 343, kSourceDirection = 407, kFanDirection = 414;
}  // namespace flow_label
namespace flow_table {
constexpr std::int32_t kPressureCurve = 421, kTemperatureCurve = 422, kTimeCurve = 423, kGaugePressure = 429;
constexpr std::int32_t kAmbientTemperature = 431, kTimePower = 432;
}  // namespace flow_table

// The fan curve's third column is the flow per face area; without a flat face the flow itself.
double PerFaceArea(const CCompObj* comp) {
  const double area = kind_blocks::FaceArea(comp);
  return area != 0.0 ? 1.0 / area : 1.0;
}

// A working fan's flow: a flow rate (constant or one of its curves) or a velocity.
void FlowItems(CReportWriter& w, const CProps_FANx& f, const KindReportContext& c) {
  if (f.flowSpec == 0) {
    const double factor = PerFaceArea(c.comp);
    labelled::Choice(w, flow_label::kFlowMode, f.curveKind);
    switch (f.curveKind) {
      case 1: labelled::Dependent(w, flow_label::kFlowRate, flow_table::kPressureCurve, f.flowRate, factor); break;
      case 2: {
        kind_blocks::TemperatureSources(w, f.objectFlow);
        const bool difference = w.Difference();
        w.SetDifference(true);  // the curve's argument is T1 - T2
        labelled::Dependent(w, flow_label::kFlowRate, flow_table::kTemperatureCurve, f.objectFlow, factor);
        w.SetDifference(difference);
        break;
      }
      case 3: labelled::Dependent(w, flow_label::kFlowRate, flow_table::kTimeCurve, f.timeFlow, factor); break;
      default: labelled::Real(w, flow_label::kFlowRate, f.flowRate.GetIndependentValue()); break;
    }
  } else {
    labelled::Real(w, flow_label::kVelocity, f.velocity);
  }
}

void FanItems(CReportWriter& w, const CProps_FANx& f, const KindReportContext& c) {
  if (f.failedFan != 0) {
    labelled::Bool(w, flow_label::kFanFailed, true);
  } else {
    FlowItems(w, f, c);
    labelled::Real(w, flow_label::kAngularVelocity, f.angularVelocity);
    labelled::Real(w, flow_label::kSlipFactor, f.slipFactor);
  }
  labelled::Real(w, flow_label::kTurbulenceLevel, f.turbulenceLevel);
  labelled::Choice(w, flow_label::kFanDirection, f.flowDirection[2] > 0 ? 0 : 1);
  kind_blocks::Absorptivity(w, c, f.solarAbsorptivity);
}

}  // namespace

void Fan(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& f = static_cast<const CProps_FAN&>(set);
  FanItems(w, f, c);
  if (c.heat) kind_blocks::SteadyConstant(w, c, flow_label::kPower, flow_table::kTimePower, f.power);
}

void EnclosureFan(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& f = static_cast<const CProps_EFN&>(set);
  FanItems(w, f, c);
  kind_blocks::SteadyConstant(w, c, flow_label::kAmbientTemperature, flow_table::kAmbientTemperature, f.ambientTemperature);
  kind_blocks::SteadyConstant(w, c, flow_label::kGaugePressure, flow_table::kGaugePressure, f.gaugePressure);
}

void EnclosureOpen(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_EOP&>(set);
  if (c.heat)
    kind_blocks::SteadyConstant(w, c, flow_label::kAmbientTemperature, flow_table::kAmbientTemperature, p.ambientTemperature);
  kind_blocks::SteadyConstant(w, c, flow_label::kGaugePressure, flow_table::kGaugePressure, p.gaugePressure);
  labelled::Real(w, flow_label::kTurbulenceLevel, p.turbulenceLevel);
  if (!c.radiation) return;
  labelled::Real(w, flow_label::kEmissivity, p.emissivity);
  labelled::Real(w, flow_label::kSkyTemperature,
                 p.skyFromAmbient != 0 ? p.ambientTemperature.GetIndependentValue() : p.skyTemperature);
}

void FlowSource(CReportWriter& w, const CModelProps& set, const KindReportContext& c) {
  const auto& p = static_cast<const CProps_FSR&>(set);
  labelled::Choice(w, flow_label::kSourceDirection, p.sink != 0 ? 1 : 0);
  if (p.flowType == 0)
    labelled::Real(w, flow_label::kFlowRate, p.volumeFlowRate);
  else
    labelled::Real(w, flow_label::kMassFlowRate, p.massFlowRate);
  if (c.heat && p.sink == 0)
    kind_blocks::SteadyConstant(w, c, flow_label::kAmbientTemperature, flow_table::kAmbientTemperature, p.ambientTemperature);
}

}  // namespace modeller::kind_lists
