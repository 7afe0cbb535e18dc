#include "platform/gui/progress.hpp"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace gui {

int ProgressPercent(std::int64_t position, std::int64_t total) {
  if (total <= 0 || position <= 0) return 0;
  if (position >= total) return 100;
  // Exact for every 64-bit position and total.
  return static_cast<int>(static_cast<__int128>(position) * 100 / total);
}

ProgressWindow::ProgressWindow(wxWindow* parent, const wxString& title, const wxString& text)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  text_ = new wxStaticText(this, 1137, text);
  bar_ = new wxGauge(this, 1136, 100, wxDefaultPosition, wxSize(260, -1));
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  sizer->Add(text_, 0, wxALL | wxEXPAND, 8);
  sizer->Add(bar_, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  sizer->Add(cancel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 8);
  SetSizerAndFit(sizer);
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { cancelled_ = true; });
  // A window manager may map the owner after this window (a frame shown just before a long
  // operation starts is mapped once its borders are known) and put it on top: each activation
  // of the owner brings this window back over it, as the owner is disabled meanwhile.
  owner_ = parent != nullptr ? wxGetTopLevelParent(parent) : nullptr;
  if (owner_ != nullptr) owner_->Bind(wxEVT_ACTIVATE, &ProgressWindow::OnOwnerActivated, this);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (e.CanVeto()) {
      cancelled_ = true;
      e.Veto();
    } else {
      e.Skip();
    }
  });
}

ProgressWindow::~ProgressWindow() {
  if (owner_ != nullptr) owner_->Unbind(wxEVT_ACTIVATE, &ProgressWindow::OnOwnerActivated, this);
}

void ProgressWindow::OnOwnerActivated(wxActivateEvent& e) {
  e.Skip();
  if (e.GetActive() && IsShown()) Raise();
}

void ProgressWindow::SetText(const wxString& text) { text_->SetLabel(text); }

void ProgressWindow::SetLoadProgress(std::int64_t position, std::int64_t total) {
  int percent = ProgressPercent(position, total);
  if (percent != bar_->GetValue()) bar_->SetValue(percent);
}

int ProgressWindow::Percent() const { return bar_->GetValue(); }

bool ProgressWindow::Pump() {
  auto now = std::chrono::steady_clock::now();
  if (!cancelled_ && now - last_pump_ < kPumpInterval) return true;
  last_pump_ = now;
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive(); loop != nullptr) {
    // Only what is pending now: a steady stream of events cannot hold the working loop.
    for (int i = 0; i < 200 && loop->Pending(); ++i) loop->Dispatch();
  }
  if (!cancelled_) return true;
  cancelled_ = false;
  return false;
}

}  // namespace gui
