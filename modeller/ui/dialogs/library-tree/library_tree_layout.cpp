#include "modeller/ui/dialogs/library-tree/library_tree_layout.hpp"

namespace modeller {

wxBoxSizer* PutTreeLeftOfFields(wxWindow& dialog, wxWindow* tree, bool tree_grows) {
  wxSizer* fields = dialog.GetSizer();
  dialog.SetSizer(nullptr, false);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(tree, tree_grows ? 1 : 0, wxEXPAND | wxALL, 8);
  row->Add(fields, tree_grows ? 0 : 1, wxEXPAND);
  dialog.SetSizer(row);
  return row;
}

std::function<bool(int id)> FormControlEnabled(CPropDlgBaseForm& form, bool shown_too) {
  return [&form, shown_too](int id) {
    const FormControl* control = form.Controls().FindIn(id, kDialogItself);
    return control != nullptr && control->enabled && (!shown_too || control->shown);
  };
}

void PopTreeMenuUnder(wxWindow* button, CLibraryTreeCtrl& tree) {
  if (button == nullptr) return;
  button->Bind(wxEVT_BUTTON, [&tree, button](wxCommandEvent&) {
    (void)tree.ShowContextMenu(tree.GetSelection(), tree.ScreenToClient(button->GetScreenPosition()));
  });
}

LibraryTreeHooks FormTreeHooks(wxWindow& window, CPropDlgBaseForm& form, int tree_id, int remove_id, bool shown_too,
                               LibraryWindowActions actions) {
  LibraryTreeHooks hooks;
  hooks.chosen = [&form, tree_id, show = actions.show](int index) {
    (void)form.Choose(tree_id, index);
    show();
  };
  hooks.edited = [edited = actions.treeEdited, show = actions.show] {
    edited();
    show();
  };
  hooks.enabled = FormControlEnabled(form, shown_too);
  hooks.command = [&window, press = actions.press](int id) { window.CallAfter([press, id] { press(id); }); };
  hooks.remove = [press = actions.press, remove_id] { press(remove_id); };
  return hooks;
}

}  // namespace modeller
