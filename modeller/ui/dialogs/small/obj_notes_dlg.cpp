#include "modeller/ui/dialogs/small/obj_notes_dlg.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

CObjNotesDlg::CObjNotesDlg(wxWindow* parent, std::shared_ptr<CObjNotesDlgForm> form, std::function<void()> show_help)
    : wxDialog(parent, wxID_ANY, gui::ToWx(form->Caption()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      form_(std::move(form)) {
  form_->Open();
  // Multi-line: Enter stays in the box as a new line instead of pressing OK.
  text_ = new wxTextCtrl(this, notes_controls::kText, gui::ToWx(form_->Text()), wxDefaultPosition, wxSize(320, 160),
                         wxTE_MULTILINE);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (const auto& [id, caption] : {std::pair{form_buttons::kOk, "OK"}, std::pair{form_buttons::kCancel, "Cancel"}}) {
    buttons->Add(new wxButton(this, id, caption), 0, wxLEFT, 4);
    Bind(wxEVT_BUTTON, [this, id = id](wxCommandEvent&) { Press(id); }, id);
  }
  // The help command's own id is beyond the toolkit's.
  auto* help = new wxButton(this, wxID_HELP, "&Help");
  buttons->Add(help, 0, wxLEFT, 4);
  help->Enable(static_cast<bool>(show_help));
  Bind(wxEVT_BUTTON, [show_help = std::move(show_help)](wxCommandEvent&) {
    if (show_help) show_help();
  }, wxID_HELP);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(text_, 1, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
  SetMinSize(wxSize(notes_controls::kMinWidth, notes_controls::kMinHeight));
  SetEscapeId(form_buttons::kCancel);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Press(form_buttons::kCancel); });
  text_->SetFocus();
}

void CObjNotesDlg::Press(int id) {
  form_->SetText(notes_controls::kText, gui::FromWx(text_->GetValue()));
  if (!form_->Press(id).closed) return;
  if (IsModal())
    EndModal(id == form_buttons::kOk ? wxID_OK : wxID_CANCEL);
  else
    Hide();
}

}  // namespace modeller
