#include "modeller/app/study_script_rows.hpp"

#include <memory>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/study_run.hpp"
#include "modeller/checks/model_checks.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/app/study_script.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/studies/cmd_parameters_form.hpp"
#include "modeller/forms/studies/opt_center_form.hpp"
#include "modeller/forms/studies/parametrization_form.hpp"
#include "modeller/studies/study_hooks.hpp"

namespace modeller {

namespace {

void OpenScriptDialog(CAppObj& app, std::unique_ptr<CPropDlgBaseForm> form) {
  auto dialog = std::make_unique<ScriptedDialog>();
  // The dialogs change the study at once: the close commits nothing.
  dialog->commit = std::make_unique<CModalEditCommit>(nullptr, nullptr);
  dialog->form = std::move(form);
  dialog->form->Open();
  app.ScriptDialog() = std::move(dialog);
}

// The programs a study's page starts, never waited for; each one that has ended is reaped at the
// next start.
std::function<bool(const platform::LaunchOptions&)> DetachedStarts() {
  auto children = std::make_shared<std::vector<std::unique_ptr<platform::ChildProcess>>>();
  return [children](const platform::LaunchOptions& launch) {
    std::erase_if(*children, [](const auto& child) { return child->TryReap().has_value(); });
    auto child = std::make_unique<platform::ChildProcess>();
    std::string error;
    if (!child->Launch(launch, error)) return false;
    children->push_back(std::move(child));
    return true;
  };
}

std::unique_ptr<CPropDlgBaseForm> ScriptOptCenter(CAppObj& app, CKelviaDoc& doc) {
  SheetHost host;
  host.memory = &app.Context().Dialogs();
  host.doc = &doc;
  host.units = &app.Context().Units();
  host.prompt = &app.Prompt();
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  OptCenterRuns runs;
  runs.start = [&app](std::string& why) { return app.Study().Start(why); };
  runs.stop = [&app] { app.Study().Stop(); };
  runs.launch = DetachedStarts();
  runs.programFile = app.Paths().folder + "boardwise";
  runs.viewer = app.Paths().viewer;
  // The viewer gets the case's results as its one argument.
  runs.openInViewer = [&app, start = runs.launch](const std::string& file) {
    platform::LaunchOptions launch = ViewCaseLaunch(app.Paths().viewer, file);
    return start(launch);
  };
  // The run's own clipboard; the log shows what was copied.
  runs.setClipboardText = [&app](const std::string& text) {
    app.clipboardText = text;
    app.AppendLog("Copied:\n" + text);
  };
  runs.modelUsable = [&app] { return !app.Session().Checks().HasModelConflicts(true); };
  runs.projectPath = doc.GetPathName();
  // A script picks its objects beforehand: "Add object..." takes the current one.
  OptObjectChooser choose = [&doc] {
    std::vector<CNodeObj*> chosen;
    if (doc.GetCurrentObject() != nullptr) chosen.push_back(doc.GetCurrentObject());
    return chosen;
  };
  return std::make_unique<COptCenterDlgForm>(doc, GetOptCenter(doc), std::move(host), std::move(runs), std::move(choose));
}

}  // namespace

void AddStudyScriptRows(actions::ActionTable& table, CAppObj& app) {
  const auto has_project = [&app] { return app.HasSession() && app.Session().OpenDocument() != nullptr; };
  table.Add(actions::Action(cmd::kModelParameters, "Optimization &Parameters...")
                .Tip("Optimization Parameters")
                .EnabledWhen(has_project)
                .Does([&app, has_project] {
                  if (!has_project()) return;
                  CKelviaDoc& doc = *app.Session().OpenDocument();
                  FormHost host;
                  host.units = &app.Context().Units();
                  host.prompt = &app.Prompt();
                  ParametersDlgContext context;
                  context.doc = &doc;
                  context.lib = &GetCmdParametersLib(doc);
                  OpenScriptDialog(app, std::make_unique<CCmdParametersDlgForm>(std::move(host), std::move(context)));
                }));
  table.Add(actions::Action(cmd::kOptimisationCentre, "Vantrel")
                .Tip("Display Vantrel dialog")
                .EnabledWhen(has_project)
                .Does([&app, has_project] {
                  if (!has_project()) return;
                  OpenScriptDialog(app, ScriptOptCenter(app, *app.Session().OpenDocument()));
                }));
  table.Add(
      actions::Action(cmd::kParametrization, "P&arameterization...").EnabledWhen(has_project).Does([&app, has_project] {
        if (!has_project()) return;
        CKelviaDoc& doc = *app.Session().OpenDocument();
        FormHost host;
        host.units = &app.Context().Units();
        host.prompt = &app.Prompt();
        ParametrizationContext context;
        context.doc = &doc;
        context.center = &GetParametrizationCenter(doc);
        // A script picks its objects beforehand: "Add Object..." takes the current one.
        context.selectObjects = [&doc] {
          std::vector<CNodeObj*> chosen;
          if (doc.GetCurrentObject() != nullptr) chosen.push_back(doc.GetCurrentObject());
          return chosen;
        };
        context.writeBatch = &WriteStudyBatch;
        // The run's own clipboard, as its other commands copy and paste.
        context.clipboardText = [&app] { return app.clipboardText; };
        context.setClipboardText = [&app](const std::string& text) { app.clipboardText = text; };
        OpenScriptDialog(app, std::make_unique<CParametrizationDlgForm>(std::move(host), std::move(context)));
      }));
}

}  // namespace modeller
