// What the library windows do alike around their tree: the tree put to the left of the fields
// the frame laid out, and the context menu's rows enabled as the form's own controls are.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

#include <functional>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

// `tree` left of `dialog`'s fields, in one row that becomes the dialog's sizer; the tree takes the
// width left over when `tree_grows`, else the fields do.
wxBoxSizer* PutTreeLeftOfFields(wxWindow& dialog, wxWindow* tree, bool tree_grows);

// Whether the form's control `id` on the dialog itself is enabled (and shown, with `shown_too`).
std::function<bool(int id)> FormControlEnabled(CPropDlgBaseForm& form, bool shown_too);

}  // namespace modeller
