// The window of "Notes" over its form: one multi-line box (Enter makes a new line in it) that
// follows the window's size, OK, Cancel and Help at the bottom right; no smaller than 260 x 160.
// Help opens the notes' help page; it is disabled without one.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>

#include "modeller/forms/look/obj_notes_dlg_form.hpp"

class wxTextCtrl;

namespace modeller {

class CObjNotesDlg : public wxDialog {
 public:
  CObjNotesDlg(wxWindow* parent, std::shared_ptr<CObjNotesDlgForm> form, std::function<void()> show_help = {});
  wxTextCtrl& TextBox() { return *text_; }
  // As the buttons do: the box's text to the form, then OK (1) or Cancel (2).
  void Press(int id);

 private:
  std::shared_ptr<CObjNotesDlgForm> form_;
  wxTextCtrl* text_ = nullptr;
};

}  // namespace modeller
