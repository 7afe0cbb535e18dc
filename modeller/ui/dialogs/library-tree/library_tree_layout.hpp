// What the library windows do alike around their tree: the tree put to the left of the fields
// the frame laid out, the context menu's rows enabled as the form's own controls are, and the
// hooks that hand the tree's gestures to the form.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

#include <functional>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/ui/dialogs/library-tree/library_tree_ctrl.hpp"

namespace modeller {

// `tree` left of `dialog`'s fields, in one row that becomes the dialog's sizer; the tree takes the
// width left over when `tree_grows`, else the fields do.
wxBoxSizer* PutTreeLeftOfFields(wxWindow& dialog, wxWindow* tree, bool tree_grows);

// Whether the form's control `id` on the dialog itself is enabled (and shown, with `shown_too`).
std::function<bool(int id)> FormControlEnabled(CPropDlgBaseForm& form, bool shown_too);

// A press of `button` pops the tree's context menu up under it and goes no further.
void PopTreeMenuUnder(wxWindow* button, CLibraryTreeCtrl& tree);

// The window's ways into its form, for the hooks below.
struct LibraryWindowActions {
  std::function<void()> show;         // the form's state onto the window
  std::function<void(int id)> press;  // a press of one of the form's controls
  std::function<void()> treeEdited;   // the form told that the window edited the libraries
};

// The hooks every library window gives its tree: a row chosen is the form's choice `tree_id`, an
// edit in the window is told to the form, both shown again; the menu's rows are enabled as the
// form's controls (`shown_too` as above), a command is pressed once the menu has closed, and the
// Delete key presses `remove_id`. The window adds its pictures, menu, name rule and the rest.
LibraryTreeHooks FormTreeHooks(wxWindow& window, CPropDlgBaseForm& form, int tree_id, int remove_id, bool shown_too,
                               LibraryWindowActions actions);

}  // namespace modeller
