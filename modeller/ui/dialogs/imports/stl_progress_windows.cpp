#include "modeller/ui/dialogs/imports/stl_progress_windows.hpp"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "common/text/user_prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {

CStlImportLegend::CStlImportLegend(wxWindow* owner, CStlImportLegendState& state)
    : wxDialog(owner, wxID_ANY, kStlLegendCaption, wxDefaultPosition, wxDefaultSize, wxCAPTION), state_(state) {
  object_ = new wxStaticText(this, 10697, wxString(), wxDefaultPosition, wxSize(300, -1), wxST_NO_AUTORESIZE);
  stage_line_ = new wxStaticText(this, 10690, wxString(), wxDefaultPosition, wxSize(300, -1), wxST_NO_AUTORESIZE);
  detail_ = new wxStaticText(this, 10742, wxString(), wxDefaultPosition, wxSize(300, -1), wxST_NO_AUTORESIZE);
  stage_ = new wxGauge(this, 10691, 100);
  step_ = new wxGauge(this, 10692, 100);
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  auto* top = new wxBoxSizer(wxVERTICAL);
  for (wxWindow* w : {static_cast<wxWindow*>(object_), static_cast<wxWindow*>(stage_line_),
                      static_cast<wxWindow*>(detail_), static_cast<wxWindow*>(stage_), static_cast<wxWindow*>(step_)})
    top->Add(w, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
  top->Add(cancel, 0, wxALIGN_CENTER | wxALL, 6);
  SetSizerAndFit(top);
  // Cancel asks at the next look of the reader; the window stays.
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { state_.RequestCancel(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { state_.RequestCancel(); });
  state_.changed = [this] { ShowState(); };
  CentreOnScreen();
}

CStlImportLegend::~CStlImportLegend() { state_.changed = nullptr; }

void CStlImportLegend::ShowState() {
  object_->SetLabel(gui::ToWx(state_.ObjectLine()));
  stage_line_->SetLabel(gui::ToWx(state_.StageLine()));
  detail_->SetLabel(gui::ToWx(state_.DetailLine()));
  stage_->SetValue(state_.StageBar());
  step_->SetValue(state_.StepBar());
  if (IsShown()) Update();
}

CStepImportLegend::CStepImportLegend(wxWindow* owner, common::IUserPrompt& prompt, std::atomic<bool>& cancel)
    : wxDialog(owner, wxID_ANY, "STEP File Import", wxDefaultPosition, wxDefaultSize, wxCAPTION),
      prompt_(prompt),
      cancel_(cancel) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Please Wait..."), 0, wxALIGN_CENTER | wxALL, 10);
  auto* button = new wxButton(this, wxID_CANCEL, "Cancel");
  top->Add(button, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AskToCancel(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { AskToCancel(); });
  CentreOnScreen();
}

void CStepImportLegend::AskToCancel() {
  if (common::AskYesNo(prompt_, kAreYouSure)) cancel_ = true;
}

}  // namespace modeller::ui
