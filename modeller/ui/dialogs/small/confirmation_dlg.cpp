#include "modeller/ui/dialogs/small/confirmation_dlg.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace nc = notice_controls;

CConfirmationDlg::CConfirmationDlg(wxWindow* parent, std::shared_ptr<CConfirmationDlgForm> form)
    : wxDialog(parent, wxID_ANY, gui::ToWx(form->Caption())), form_(std::move(form)) {
  form_->Open();
  auto* text = new wxStaticText(this, nc::kText, gui::ToWx(form_->Text()));
  text->Wrap(360);
  box_ = new wxCheckBox(this, nc::kDontShowAgain, "&Do not show this dialog again");
  auto* ok = new wxButton(this, form_buttons::kOk, "OK");
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(text, 0, wxALL, 12);
  top->Add(box_, 0, wxLEFT | wxRIGHT, 12);
  top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
  SetEscapeId(form_buttons::kCancel);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(form_buttons::kOk); }, form_buttons::kOk);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(form_buttons::kCancel); }, form_buttons::kCancel);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Press(form_buttons::kCancel); });
  ok->SetFocus();
}

void CConfirmationDlg::Press(int id) {
  form_->SetCheck(nc::kDontShowAgain, box_->GetValue());
  if (!form_->Press(id).closed) return;
  if (IsModal())
    EndModal(id == form_buttons::kOk ? wxID_OK : wxID_CANCEL);
  else
    Hide();
}

void ShowNotice(wxWindow* parent, std::shared_ptr<CConfirmationDlgForm> form, gui::Prompt& prompt) {
  if (!form->Shows()) return;
  CConfirmationDlg dialog(parent, std::move(form));
  prompt.RunDialog(dialog);
}

}  // namespace modeller
