// The notice window over its form: the text, "&Do not show this dialog again" and OK; Esc and
// the close box end it without storing. Not shown at all when the notice is switched off.
#pragma once

#include <wx/dialog.h>

#include <memory>

#include "modeller/forms/look/confirmation_dlg_form.hpp"

class wxCheckBox;
namespace gui {
class Prompt;
}

namespace modeller {

class CConfirmationDlg : public wxDialog {
 public:
  CConfirmationDlg(wxWindow* parent, std::shared_ptr<CConfirmationDlgForm> form);
  wxCheckBox& DontShowAgain() { return *box_; }
  void Press(int id);

 private:
  std::shared_ptr<CConfirmationDlgForm> form_;
  wxCheckBox* box_ = nullptr;
};

// Runs the notice through the program's prompt (tests and scripts answer it there) unless it
// is switched off.
void ShowNotice(wxWindow* parent, std::shared_ptr<CConfirmationDlgForm> form, gui::Prompt& prompt);

}  // namespace modeller
