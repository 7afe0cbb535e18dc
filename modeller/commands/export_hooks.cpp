#include "modeller/commands/export_hooks.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/commands/file_actions.hpp"
#include <filesystem>

#include "modeller/exports/step_export.hpp"
#include "modeller/exports/stl_export.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

const common::CUnitDef& LengthUnit(const common::CUnitsTable& units, int unit) {
  const common::CUnitsCategory& length = units.Category(unit_categories::kLength);
  // An index past the list means the current unit.
  return unit >= 0 && static_cast<std::size_t>(unit) < length.units.size() ? length.units[static_cast<std::size_t>(unit)]
                                                                            : length.CurrentUnit();
}

void Tell(CKelviaDoc& doc, const std::string& text) {
  doc.App().Prompt().Ask(text, common::PromptButtons::Ok, common::PromptIcon::Error);
}

}  // namespace

void RegisterAppExporters(CAppObj& app) {
  ModelExporters exporters;  // its STEP and STL rows; the window's other hooks stay
  exporters.step = [&app](CKelviaDoc& doc, const std::string& path, int unit, const std::string& author,
                          const std::string& company) {
    if (!app.HasSession() || &app.Session().Document() != &doc) return false;
    const CMeshfordModule& m = app.Meshford();
    const MeshfordStepExports module{m.Find<ExportMeshfordBeginFn>("ExportMeshfordBegin"),
                                     m.Find<ExportMeshfordParamBeginFn>("ExportMeshfordParamBegin"),
                                     m.Find<ExportMeshfordPartBeginFn>("ExportMeshfordPartBegin"),
                                     m.Find<ExportMeshfordProcessObjectFn>("ExportMeshfordProcessObject"),
                                     m.Find<ExportMeshfordPartEndFn>("ExportMeshfordPartEnd"),
                                     m.Find<ExportMeshfordParamEndFn>("ExportMeshfordParamEnd"),
                                     m.Find<ExportMeshfordEndFn>("ExportMeshfordEnd"),
                                     m.Find<ExportMeshfordProcessMeshFn>("ExportMeshfordProcessMesh")};
    if (!module.Complete()) {
      Tell(doc, kStepModuleMissing);
      return false;
    }
    CPreprocModelData* data = app.Session().Grid().GetModelData();
    if (data == nullptr) return false;
    const std::string project = std::filesystem::path(doc.GetPathName()).stem().string();
    const StepExportOutcome outcome =
        ExportStep(*data, {path, author, company, project}, LengthUnit(doc.App().Units(), unit), module);
    if (outcome == StepExportOutcome::kNoModule) Tell(doc, kStepModuleMissing);
    if (outcome == StepExportOutcome::kFailed) Tell(doc, StepWriteFailureText(path));
    return outcome == StepExportOutcome::kWritten;
  };
  exporters.stl = [&app](CKelviaDoc& doc, const std::string& path, bool binary, int unit, bool single_file) {
    if (!app.HasSession() || &app.Session().Document() != &doc) return false;
    CPreprocModelData* data = app.Session().Grid().GetModelData();
    if (data == nullptr) return false;
    const StlExportResult r = ExportStl(*data, path, LengthUnit(doc.App().Units(), unit), {binary, single_file});
    if (!r.ok) Tell(doc, StlWriteFailureText(r.failed_path));
    return r.ok;
  };
  // Only the STEP and STL exporters; the window's other hooks stay.
  app.DocumentDialogs().exporters.step = std::move(exporters.step);
  app.DocumentDialogs().exporters.stl = std::move(exporters.stl);
}

void UnregisterAppExporters(CAppObj& app) {
  app.DocumentDialogs().exporters.step = nullptr;
  app.DocumentDialogs().exporters.stl = nullptr;
}

}  // namespace modeller
