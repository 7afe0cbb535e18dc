#include "modeller/ui/dialogs/batch/stop_batch_dlg.hpp"

#include <wx/button.h>
#include <wx/sizer.h>

#include "modeller/forms/batch/stop_batch_dlg_form.hpp"
#include "platform/gui/dialog_fit.hpp"

namespace modeller {

CStopBatchDlg::CStopBatchDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, kStopBatchTitle) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  for (const StopBatchChoice& choice : kStopBatchChoices) {
    auto* button = new wxButton(this, choice.id, choice.label);
    top->Add(button, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    button->Bind(wxEVT_BUTTON, [this, id = choice.id](wxCommandEvent&) { EndModal(id); });
  }
  top->AddSpacer(8);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
}

}  // namespace modeller
