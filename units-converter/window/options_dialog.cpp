#include "window/options_dialog.hpp"

#include <algorithm>

#include <wx/button.h>
#include <wx/stattext.h>

#include "editor/field_text.hpp"
#include "platform/gui/wx_text.hpp"
#include "window/help_key.hpp"
#include "window/unitra_app.hpp"
#include "window/window_ids.hpp"

namespace unitra::window {

OptionsDialog::OptionsDialog(wxWindow* parent, UnitraApp& app)
    : wxDialog(parent, wxID_ANY, "Options", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      app_(app) {
  SetClientSize(ConvertDialogToPixels(wxSize(150, 96)));
  auto at = [&](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [&](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  const OptionsForm form = OptionsForm::From(app.Settings());
  on_top_ = new wxCheckBox(this, kAlwaysOnTopBox, "Always on &Top", at(7, 7), size(90, 10));
  clipboard_ = new wxCheckBox(this, kClipboardBox, "Output to &Clipboard", at(7, 21), size(90, 10));
  hide_logo_ = new wxCheckBox(this, kHideLogoBox, "Hide &Logo", at(7, 35), size(90, 10));
  new wxStaticText(this, wxID_ANY, "Result Precision", at(7, 53), size(60, 10));
  precision_ = new wxTextCtrl(this, kPrecisionEdit, gui::ToWx(form.precision), at(70, 51), size(30, 12));
  spin_ = new wxSpinButton(this, kPrecisionSpin, at(100, 51), size(10, 12), wxSP_VERTICAL | wxSP_ARROW_KEYS);
  spin_->SetRange(kSpinPrecisionMin, kSpinPrecisionMax);
  spin_->SetValue(std::clamp(app.Settings().precision, kSpinPrecisionMin, kSpinPrecisionMax));
  new wxButton(this, wxID_OK, "OK", at(7, 75), size(42, 14));
  new wxButton(this, wxID_CANCEL, "Cancel", at(54, 75), size(42, 14));
  new wxButton(this, kHelpButton, "Help", at(101, 75), size(42, 14));
  on_top_->SetValue(form.always_on_top);
  clipboard_->SetValue(form.copy_to_clipboard);
  hide_logo_->SetValue(form.hide_logo);

  Bind(wxEVT_BUTTON, &OptionsDialog::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { app_.ShowHelpTopic(kOptionsHelpTopic); }, kHelpButton);
  HelpOnF1(*this);
  spin_->Bind(wxEVT_SPIN, &OptionsDialog::OnSpin, this);
  precision_->Bind(wxEVT_TEXT, &OptionsDialog::OnPrecisionText, this);
  CentreOnParent();
}

OptionsForm OptionsDialog::Form() const {
  return {on_top_->GetValue(), clipboard_->GetValue(), hide_logo_->GetValue(), gui::FromWx(precision_->GetValue())};
}

void OptionsDialog::OnOk(wxCommandEvent&) {
  Form().ApplyTo(app_.Settings());
  EndModal(wxID_OK);
}

// The arrows step the number in the field; a number typed there is where they step from.
void OptionsDialog::OnSpin(wxSpinEvent& event) { precision_->ChangeValue(wxString::Format("%d", event.GetPosition())); }

void OptionsDialog::OnPrecisionText(wxCommandEvent&) {
  const auto typed = static_cast<long long>(ReadPrecision(gui::FromWx(precision_->GetValue())));
  spin_->SetValue(static_cast<int>(std::min<long long>(typed, kSpinPrecisionMax)));
}

bool OpenOptionsDialog(wxWindow* parent, UnitraApp& app) {
  OptionsDialog dialog(parent, app);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace unitra::window
