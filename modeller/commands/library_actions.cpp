#include "modeller/commands/library_actions.hpp"

#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/forms/library-sync/library_sync_form.hpp"
#include "modeller/forms/library-sync/sync_dialog_hook.hpp"

namespace modeller {
namespace {

// One library's rows; 0: the library has no such command.
struct LibraryRows {
  CKelviaLibUi& (CAppObj::*manager)();
  int newId, openId, closeId, saveId, saveAsId;
  const char* closeText;
};

const LibraryRows kLibraries[] = {
    {&CAppObj::ObjectsLibrary, cmd::kNewObjectsLibrary, cmd::kOpenObjectsLibrary, cmd::kCloseObjectsLibrary,
     cmd::kSaveObjectsLibrary, cmd::kSaveObjectsLibraryAs, "Close Objects Library"},
    {&CAppObj::PcbComponentsLibrary, cmd::kNewPcbLibrary, cmd::kOpenPcbLibrary, cmd::kClosePcbLibrary,
     cmd::kSavePcbLibrary, cmd::kSavePcbLibraryAs, "Close Library"},
    {&CAppObj::MaterialsLibrary, cmd::kNewMaterialsLibrary, cmd::kOpenMaterialsLibrary, 0, cmd::kSaveMaterialsLibrary,
     cmd::kSaveMaterialsLibraryAs, nullptr},
};

}  // namespace

void AddLibraryActions(actions::ActionTable& t, CAppObj& app) {
  using actions::Action;
  // Library mode belongs to the open project: without one there is nothing to edit it in.
  const auto doc = [&app]() -> CKelviaDoc* { return app.HasSession() ? app.Session().OpenDocument() : nullptr; };
  for (const LibraryRows& rows : kLibraries) {
    CKelviaLibUi* l = &(app.*rows.manager)();
    const auto open = [l] { return l->IsOpen(); };
    // The objects library's commands first offer to bring the model's copies of its objects up
    // to date; the command then waits for that dialog to close.
    const bool objects = rows.manager == &CAppObj::ObjectsLibrary;
    const auto synced_first = [doc, objects, open](int follow_up, std::function<void()> command) {
      return [doc, objects, open, follow_up, command] {
        CKelviaDoc* d = doc();
        if (objects && d != nullptr && open() && !d->IsSyncDialogOpen() && OpenSyncDialog(*d, follow_up, command)) return;
        command();
      };
    };
    t.Add(Action(rows.newId, "New Library").Does(synced_first(sync_follow_ups::kNew, [l] { l->OnNewLibrary(); })));
    t.Add(Action(rows.openId, "Open Library...").Does(synced_first(sync_follow_ups::kOpen, [l] { l->OnOpenLibrary(); })));
    if (rows.closeId != 0)
      t.Add(Action(rows.closeId, rows.closeText).EnabledWhen(open).Does(synced_first(sync_follow_ups::kClose, [l] { l->OnCloseLibrary(); })));
    t.Add(Action(rows.saveId, "Save Library").EnabledWhen([l] { return l->IsModified(); })
              .Does(synced_first(sync_follow_ups::kSave, [l] { l->OnSaveLibrary(); })));
    t.Add(Action(rows.saveAsId, "Save Library As...").EnabledWhen(open)
              .Does(synced_first(sync_follow_ups::kSaveAs, [l] { l->OnSaveLibraryAs(); })));
  }
  CKelviaLibUi* objects_library = &app.ObjectsLibrary();
  t.Add(Action(cmd::kSynchronizeObjectsLibrary, "Synchronize...")
            .EnabledWhen([doc, objects_library] {
              CKelviaDoc* d = doc();
              return d != nullptr && objects_library->IsOpen() && !d->IsSyncDialogOpen() && !CollectSyncEntries(*d).empty();
            })
            .Does([doc, &app] {
              CKelviaDoc* d = doc();
              if (d == nullptr) return;
              if (CollectSyncEntries(*d).empty())
                common::ShowWarningMessage(app.Context().Prompt(), "Nothing to synchronize");
              else
                OpenSyncDialog(*d, sync_follow_ups::kNone, nullptr);
            }));
  const auto library = [&app] { return dynamic_cast<CObjLib*>(app.ObjectsLibrary().Library()); };
  t.Add(Action(cmd::kEditLibraryObjects, "&Edit Library Objects")
            .EnabledWhen([doc, library] { return doc() != nullptr && library() != nullptr && !doc()->IsObjectDialogOpen(); })
            .CheckedWhen([doc] { return doc() != nullptr && doc()->IsEditingLibrary(); })
            .Does([doc] {
              if (CKelviaDoc* d = doc()) {
                if (d->IsEditingLibrary())
                  d->LeaveLibraryEdit();
                else
                  d->BeginLibraryEdit();
              }
            }));
}

}  // namespace modeller
