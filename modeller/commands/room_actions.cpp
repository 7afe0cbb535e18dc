#include "modeller/commands/room_actions.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/datacentre/room_dlg_form.hpp"
#include "modeller/forms/frame/modal_edit.hpp"

namespace modeller {

bool RoomDialogAllowed(const CKelviaDoc* doc) { return doc != nullptr && doc->GetEditMode() != 2; }

void AddRoomScriptRow(actions::ActionTable& table, CAppObj& app) {
  const auto doc = [&app]() -> CKelviaDoc* { return app.HasSession() ? app.Session().OpenDocument() : nullptr; };
  table.Add(actions::Action(cmd::kRoomSettings, "&Room...").EnabledWhen([doc] { return RoomDialogAllowed(doc()); })
                .Does([&app, doc] {
                  CancelScriptedDialog(app);
                  CKelviaDoc* d = doc();
                  if (!RoomDialogAllowed(d)) return;
                  auto dialog = std::make_unique<ScriptedDialog>();
                  dialog->commit = std::make_unique<CModalEditCommit>(d, nullptr);
                  FormHost host;
                  host.doc = d;
                  host.units = &app.Context().Units();
                  dialog->form = std::make_unique<CRoomDlgForm>(host);
                  dialog->form->Open();
                  app.AppendLog(dialog->form->Caption());
                  app.ScriptDialog() = std::move(dialog);
                }));
}

}  // namespace modeller
