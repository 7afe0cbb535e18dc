#include "modeller/commands/library_actions.hpp"

#include "modeller/app/library_ui.hpp"
#include "modeller/commands/command_ids.hpp"

namespace modeller {

void AddPcbLibraryActions(actions::ActionTable& t, CKelviaLibUi& library) {
  using actions::Action;
  CKelviaLibUi* l = &library;
  const auto open = [l] { return l->IsOpen(); };
  t.Add(Action(cmd::kNewPcbLibrary, "New Library").Does([l] { l->OnNewLibrary(); }));
  t.Add(Action(cmd::kOpenPcbLibrary, "Open Library...").Does([l] { l->OnOpenLibrary(); }));
  t.Add(Action(cmd::kClosePcbLibrary, "Close Library").EnabledWhen(open).Does([l] { l->OnCloseLibrary(); }));
  t.Add(Action(cmd::kSavePcbLibrary, "Save Library").EnabledWhen([l] { return l->IsModified(); }).Does([l] {
    l->OnSaveLibrary();
  }));
  t.Add(Action(cmd::kSavePcbLibraryAs, "Save Library As...").EnabledWhen(open).Does([l] { l->OnSaveLibraryAs(); }));
}

}  // namespace modeller
