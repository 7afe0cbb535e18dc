// The convergence monitor window of the open project (ConvergenceMonitorWindow).
#include "modeller/ui/shell/convergence_monitor_window.hpp"

#include <memory>
#include <string>

#include "modeller/ui/dialogs/small/confirmation_dlg.hpp"
#include "modeller/ui/monitor/monitor_look.hpp"
#include "modeller/ui/monitor/monitor_wnd.hpp"
#include "modeller/studies/opt_center.hpp"
#include "platform/gui/app.hpp"

namespace modeller::ui {

void ConvergenceMonitorWindow::Show(bool show, bool activate) {
  if (!show) {
    if (window_ != nullptr) {
      KeepPlacement();
      CMonitorWnd* going = window_;
      window_ = nullptr;
      going->closed = nullptr;
      going->Destroy();
    }
    return;
  }
  CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
  if (window_ != nullptr || doc == nullptr) return;
  window_ = ShowConvergenceMonitor(&owner_, *doc, events_, MonitorLookFromProfile(app_.Profile()), activate);
  if (placement_ != nullptr && placement_->IsSet() && placement_->right > placement_->left && placement_->bottom > placement_->top)
    window_->SetSize(placement_->left, placement_->top, placement_->right - placement_->left, placement_->bottom - placement_->top);
  // The Copy's notice, until the user switches it off.
  window_->copied = [this] {
    FormHost host;
    host.units = &app_.Context().Units();
    ShowNotice(&owner_, std::make_shared<CConfirmationDlgForm>(host, app_.Profile(), 0), gui::TheApp().GetPrompt());
  };
  window_->closed = [this] {
    KeepPlacement();  // closed by the user: it comes back where it was left
    window_ = nullptr;
  };
  // During a study the title names the case being solved.
  window_->studyCase = [doc] {
    const COptCenter& center = GetOptCenter(*doc);
    if (!center.IsStudyRunning() || center.currentCase < 0 || center.currentCase >= center.CaseCount()) return std::string();
    return center.GetCase(center.currentCase).name;
  };
  window_->UpdateTitle();
}

void ConvergenceMonitorWindow::KeepPlacement() {
  if (window_ == nullptr || placement_ == nullptr) return;
  const wxRect r = window_->GetRect();
  *placement_ = {44, 0, window_->IsMaximized() ? 3 : 1, -1, -1, -1, -1, r.x, r.y, r.x + r.width, r.y + r.height};
}

}  // namespace modeller::ui
