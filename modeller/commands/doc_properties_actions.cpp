#include "modeller/commands/doc_properties_actions.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/look/doc_properties_dlg_form.hpp"
#include "modeller/forms/look/internal_settings_dlg_form.hpp"

namespace modeller {

void AddDocPropertiesScriptRows(actions::ActionTable& table, CAppObj& app) {
  const auto doc = [&app]() -> CKelviaDoc* { return app.HasSession() ? app.Session().OpenDocument() : nullptr; };
  table.Add(actions::Action(cmd::kFileProperties, "P&roperties...").EnabledWhen([doc] { return doc() != nullptr; })
                .Does([&app, doc] {
                  CancelScriptedDialog(app);
                  CKelviaDoc* d = doc();
                  if (d == nullptr) return;
                  auto dialog = std::make_unique<ScriptedDialog>();
                  dialog->commit = std::make_unique<CModalEditCommit>(d, nullptr);
                  FormHost host;
                  host.units = &app.Context().Units();
                  dialog->form = std::make_unique<CDocPropertiesDlgForm>(host, d->DocProperties());
                  dialog->form->Open();
                  app.AppendLog(dialog->form->Caption());
                  app.ScriptDialog() = std::move(dialog);
                }));
  table.Add(actions::Action(cmd::kInternalSettings, "&Internal Settings...").Key("Ctrl+Shift+I").Does([&app] {
    CancelScriptedDialog(app);
    auto dialog = std::make_unique<ScriptedDialog>();
    dialog->commit = std::make_unique<CModalEditCommit>(nullptr, nullptr);  // it changes nothing
    FormHost host;
    host.units = &app.Context().Units();
    dialog->form = std::make_unique<CInternalSettingsDlgForm>(host);
    dialog->form->Open();
    app.AppendLog(dialog->form->Caption());
    app.ScriptDialog() = std::move(dialog);
  }));
}

}  // namespace modeller
