#include "modeller/commands/library_actions.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/commands/command_ids.hpp"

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
  for (const LibraryRows& rows : kLibraries) {
    CKelviaLibUi* l = &(app.*rows.manager)();
    const auto open = [l] { return l->IsOpen(); };
    t.Add(Action(rows.newId, "New Library").Does([l] { l->OnNewLibrary(); }));
    t.Add(Action(rows.openId, "Open Library...").Does([l] { l->OnOpenLibrary(); }));
    if (rows.closeId != 0) t.Add(Action(rows.closeId, rows.closeText).EnabledWhen(open).Does([l] { l->OnCloseLibrary(); }));
    t.Add(Action(rows.saveId, "Save Library").EnabledWhen([l] { return l->IsModified(); }).Does([l] { l->OnSaveLibrary(); }));
    t.Add(Action(rows.saveAsId, "Save Library As...").EnabledWhen(open).Does([l] { l->OnSaveLibraryAs(); }));
  }
  // Library mode belongs to the open project: without one there is nothing to edit it in.
  const auto doc = [&app]() -> CKelviaDoc* { return app.HasSession() ? app.Session().OpenDocument() : nullptr; };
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
