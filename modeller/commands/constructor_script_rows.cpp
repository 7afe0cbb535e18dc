#include "modeller/commands/constructor_script_rows.hpp"

#include <memory>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/selection_actions.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/composite/constructor_forms.hpp"
#include "modeller/forms/frame/modal_edit.hpp"

namespace modeller {

namespace constructor_script_rows {

CKelviaDoc* OpenDoc(CAppObj& app) { return app.HasSession() ? app.Session().OpenDocument() : nullptr; }

void OpenConstructor(CAppObj& app, int command) {
  CancelScriptedDialog(app);
  CKelviaDoc* doc = OpenDoc(app);
  if (doc == nullptr) return;
  std::unique_ptr<CConstructorForm> form;
  const bool opened = doc->BeginCompositeConstructionForm([&](CGroupObj& group) {
    form = MakeConstructorForm(command, group, ScriptFormHost(app, doc));
    if (!form) return false;
    // Modeless as the window is: its close ends the construction's step.
    form->SetModeless(true);
    (void)form->OpenAndBuild();
    return true;
  });
  if (!opened) return;
  auto dialog = std::make_unique<ScriptedDialog>();
  // The construction keeps its own step in the document: the script's commit has nothing to hold.
  dialog->commit = std::make_unique<CModalEditCommit>(nullptr, nullptr);
  app.AppendLog(form->Caption());
  dialog->form = std::move(form);
  app.ScriptDialog() = std::move(dialog);
}

}  // namespace constructor_script_rows

void AddConstructorScriptRows(actions::ActionTable& table, CAppObj& app) {
  for (int id = cmd::kConstructBlockWithHole; id <= cmd::kConstructInclinedBlock; ++id) {
    actions::Action* row = table.Find(id);
    if (row == nullptr) continue;
    row->EnabledWhen([&app] { return ConstructionMayStart(constructor_script_rows::OpenDoc(app)); });
    row->Does([&app, id] { constructor_script_rows::OpenConstructor(app, id); });
  }
}

}  // namespace modeller
