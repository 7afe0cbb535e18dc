#include "modeller/reports/kind_report_blocks.hpp"

#include <cmath>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"
#include "modeller/project-io/report/report_writer.hpp"

namespace modeller {

KindReportContext ReportContextOf(CKelviaDoc& doc, const CCompObj* comp, const common::CTransform& placement) {
  KindReportContext c;
  c.comp = comp;
  c.doc = &doc;
  c.placement = placement;
  c.transient = doc.IsTransient();
  c.ambientTemperature = doc.GetAmbientTemperature();
  if (const CGlobalSettings* g = doc.GetGlobalSettings()) {
    c.heat = g->bEnableHeatTransfer != 0;
    c.radiation = g->bEnableRadiation != 0;
    c.model1 = g->nRadiationModel == 1;
    c.solar = g->bSolarEnabled != 0;
  }
  return c;
}

namespace kind_blocks {

namespace {
namespace label {
constexpr std::int32_t kDensity = 113, kEmissivity = 115, kEnableEmissivity = 118, kHeatCapacity = 130;
constexpr std::int32_t kPower = 161, kTemperature = 172, kPowerType = 234, kT1Source = 235, kT2Source = 236;
constexpr std::int32_t kConductivity = 174, kConductivities = 175;
constexpr std::int32_t kProbeName = 237, kCurrent = 247, kAbsorptivity = 344, kInitialTemperature = 390;
}  // namespace label
namespace table {
constexpr std::int32_t kTimePower = 432, kTemperaturePower = 436, kConductivity = 439, kDensity = 441;
constexpr std::int32_t kHeatCapacity = 442;
}  // namespace table

// The report's power types (234) are numbered otherwise than the source's modes.
constexpr std::int32_t kConstantPower = 0, kTimePower = 1, kTemperaturePower = 2, kJouleHeating = 3;
constexpr std::int32_t kProbeSource = 0, kConstantSource = 1;

void ProbePath(CReportWriter& w, const CDependentPropObjImpl& value, std::int32_t index) {
  w.WriteLabel(label::kProbeName);
  w.WriteText(value.GetObjectPath(index));
}

}  // namespace

double FaceArea(const CCompObj* comp) {
  if (comp == nullptr) return 0.0;
  double size[3] = {0, 0, 0};
  comp->GetSize(size);
  for (int flat = 0; flat < 3; ++flat)
    if (std::fabs(size[flat]) <= 1e-6) return size[(flat + 1) % 3] * size[(flat + 2) % 3];
  return 0.0;
}

void SteadyConstant(CReportWriter& w, const KindReportContext& c, std::int32_t label, std::int32_t table,
                    const CDependentPropImpl& value, double factor) {
  labelled::Dependent(w, label, table, value, factor, !c.transient);
}

void Emissivity(CReportWriter& w, const KindReportContext& c, bool enabled, double emissivity) {
  if (!c.radiation) return;
  if (c.model1) {
    labelled::Bool(w, label::kEnableEmissivity, enabled);
    if (!enabled) return;
  }
  labelled::Real(w, label::kEmissivity, emissivity);
}

void Absorptivity(CReportWriter& w, const KindReportContext& c, double absorptivity) {
  if (c.solar) labelled::Real(w, label::kAbsorptivity, absorptivity);
}

void Transient(CReportWriter& w, const KindReportContext& c, const CDependentPropImpl& density,
               const CDependentPropImpl& heat_capacity, double initial_temperature) {
  if (!c.transient) return;
  labelled::Dependent(w, label::kDensity, table::kDensity, density);
  labelled::Dependent(w, label::kHeatCapacity, table::kHeatCapacity, heat_capacity);
  labelled::Real(w, label::kInitialTemperature, initial_temperature);
}

void TemperatureSources(CReportWriter& w, const CDependentPropObjImpl& value) {
  labelled::Choice(w, label::kT1Source, kProbeSource);
  ProbePath(w, value, 0);
  if (value.GetMode() == kConstantSource) {
    labelled::Choice(w, label::kT2Source, kConstantSource);
    labelled::Real(w, label::kTemperature, value.GetConstantT2());
  } else {
    labelled::Choice(w, label::kT2Source, kProbeSource);
    ProbePath(w, value, 1);
  }
}

void Conductivity(CReportWriter& w, const CDependentPropImpl& curve, const double components[3]) {
  if (curve.IsDependent() && curve.GetFunction() != nullptr && !curve.GetFunction()->Points().empty())
    labelled::Dependent(w, label::kConductivity, table::kConductivity, curve);
  else
    labelled::Vector(w, label::kConductivities, components);
}

void HeatSource(CReportWriter& w, const CProps_HSx& source) {
  switch (source.powerMode) {
    case CProps_HSx::kTemperature: {
      labelled::Choice(w, label::kPowerType, kTemperaturePower);
      TemperatureSources(w, source.tempPower);
      const bool difference = w.Difference();
      w.SetDifference(true);  // the table's argument is T1 - T2
      labelled::Dependent(w, label::kPower, table::kTemperaturePower, source.tempPower);
      w.SetDifference(difference);
      return;
    }
    case CProps_HSx::kTime:
      labelled::Choice(w, label::kPowerType, kTimePower);
      labelled::Dependent(w, label::kPower, table::kTimePower, source.timePower);
      return;
    case CProps_HSx::kJoule:
      labelled::Choice(w, label::kPowerType, kJouleHeating);
      labelled::Real(w, label::kCurrent, source.current);
      return;
    default:
      labelled::Choice(w, label::kPowerType, kConstantPower);
      labelled::Real(w, label::kPower, source.tempPower.GetIndependentValue());
      return;
  }
}

}  // namespace kind_blocks
}  // namespace modeller
