#include "modeller/objects/parametric/import_report.hpp"

#include <cmath>

#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/project-io/report/report_writer.hpp"

namespace modeller {
namespace {
constexpr std::int32_t kDx = 409, kDy = 410, kDz = 411, kVolume = 339, kErrorPercent = 408;
}  // namespace

void WriteImportedBodyReport(const CImportObj& body, CReportWriter& report) {
  double step[3];
  body.GetResolution(step);
  report.BeginTitledGroup("Resolution");
  for (const std::int32_t label : {kDx, kDy, kDz}) {
    report.WriteLabel(label);
    report.WriteDouble(step[label - kDx]);
  }
  report.EndGroup();
  const CImportObjLayout* layout = body.Layout();
  if (!report.Details() || layout == nullptr) return;
  report.BeginTitledGroup("Volumetric Accuracy");
  report.WriteLabel(kVolume);
  report.WriteDouble(layout->gridVolume);
  // A body without volume (not yet measured, or flat) has no relative error to show.
  if (layout->bodyVolume > 0.0) {
    report.WriteLabel(kErrorPercent);
    report.WriteDouble(std::fabs(layout->bodyVolume - layout->gridVolume) / layout->bodyVolume * 100.0);
  }
  report.EndGroup();
}

void RegisterImportedBodyReport() {
  ParametricKindHooks hooks = GetParametricKindHooks(CImportObj::kClass.name);
  hooks.write_report = [](const CObjLayout&, CReportWriter& report, const CParametricObj& owner, IModelDocument*) {
    if (const auto* body = dynamic_cast<const CImportObj*>(&owner)) WriteImportedBodyReport(*body, report);
  };
  RegisterParametricKindHooks(CImportObj::kClass.name, std::move(hooks));
}

}  // namespace modeller
