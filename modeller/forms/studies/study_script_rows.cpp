#include "modeller/forms/studies/study_script_rows.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/app/study_script.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/studies/cmd_parameters_form.hpp"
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
