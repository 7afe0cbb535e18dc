// The window of "Tip of the Day" over its form: the tip window (10659) drawing the heading and
// the tip in its layout, "&Show tips at startup", "&Next tip" and Close; Esc closes as Close
// does, storing the same.
#pragma once

#include <wx/dialog.h>

#include <memory>

#include "modeller/forms/look/tip_dlg_form.hpp"

class wxCheckBox;

namespace modeller {

// The tip window's picture: the strip, the heading band and line, the heading and the wrapped
// tip, drawn into a bitmap of the client size.
wxBitmap DrawTipPicture(const wxSize& size, const std::string& tip);

class CTipDlg : public wxDialog {
 public:
  CTipDlg(wxWindow* parent, std::shared_ptr<CTipDlgForm> form);
  CTipDlgForm& Form() { return *form_; }
  wxWindow& TipWindow() { return *tip_; }
  void Press(int id);

 private:
  std::shared_ptr<CTipDlgForm> form_;
  wxWindow* tip_ = nullptr;
  wxCheckBox* show_ = nullptr;
};

}  // namespace modeller
