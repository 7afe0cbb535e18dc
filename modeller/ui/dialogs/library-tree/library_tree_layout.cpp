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

}  // namespace modeller
