#include "modeller/commands/notes_actions.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/look/obj_notes_dlg_form.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/model/tree/ui_hooks.hpp"

namespace modeller {

namespace notes_actions {

bool CanEditNotes(CKelviaDoc* doc) { return doc != nullptr && doc->GetCurrentObject() != nullptr && !doc->IsObjectDialogOpen(); }

void EditNotes(CKelviaDoc& doc) {
  CNodeObj* node = doc.GetCurrentObject();
  if (node == nullptr) return;
  CCommit commit = doc.Commit(CommitKind::kEdit, "Notes", node);
  commit.Stage(Change::kProperties, node);
  if (node->EditNotes(nullptr))
    commit.Push();
  else
    commit.Discard();
}

void OpenScriptNotes(CAppObj& app) {
  CancelScriptedDialog(app);
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (!CanEditNotes(doc)) return;
  CNodeObj* node = doc->GetCurrentObject();
  auto dialog = std::make_unique<ScriptedDialog>();
  // The commit first: a Cancel takes the notes object made here away again.
  dialog->commit = std::make_unique<CModalEditCommit>(doc, node);
  if (node->GetNotes() == nullptr) node->SetNotes(new CNodeNotes);
  FormHost host;
  host.units = &app.Context().Units();
  dialog->form = std::make_unique<CObjNotesDlgForm>(host, *node->GetNotes(), node);
  dialog->form->Open();
  app.AppendLog(dialog->form->Caption());
  app.ScriptDialog() = std::move(dialog);
}

}  // namespace notes_actions

void AddNotesActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  t.Add(actions::Action(cmd::kObjectNotes, "&Notes").Tip("Object Notes")
            .EnabledWhen([&state] {
              CKelviaDoc* doc = OpenDocument(state);
              return notes_actions::CanEditNotes(doc) && doc->App().Services().editNotes;
            })
            .Does(OnOpenDocument(state, std::move(done), [](CKelviaDoc& d) { notes_actions::EditNotes(d); })));
}

void AddNotesScriptRows(actions::ActionTable& table, CAppObj& app) {
  actions::Action* row = table.Find(cmd::kObjectNotes);
  if (row == nullptr) return;
  row->EnabledWhen([&app] { return notes_actions::CanEditNotes(app.HasSession() ? app.Session().OpenDocument() : nullptr); });
  row->Does([&app] { notes_actions::OpenScriptNotes(app); });
}

}  // namespace modeller
