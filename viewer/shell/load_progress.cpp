#include "shell/load_progress.hpp"

#include "platform/gui/wx_text.hpp"

namespace viewer::shell {

CLoadProgress::CLoadProgress(wxWindow* parent, std::function<void(gui::ProgressWindow&)> on_pump)
    : window_(new gui::ProgressWindow(parent, "Vistrane", "")), on_pump_(std::move(on_pump)) {
  window_->CentreOnParent();
  window_->Show();
}

CLoadProgress::~CLoadProgress() { window_->Destroy(); }

void CLoadProgress::SetText(const std::string& text) {
  window_->SetText(gui::ToWx(text));
  window_->Fit();
}

void CLoadProgress::SetLoadProgress(int percent) { window_->SetLoadProgress(percent, 100); }

bool CLoadProgress::PumpProgressMessages() {
  if (on_pump_) on_pump_(*window_);
  return window_->Pump();
}

}  // namespace viewer::shell
