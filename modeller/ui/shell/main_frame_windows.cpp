// The frame's own windows: the Model Check window, the import window, the objects manager and
// the second main window, each made on demand and forgotten when it goes.
#include "modeller/ui/shell/main_frame.hpp"

#include "modeller/commands/command_ids.hpp"
#include "modeller/forms/checks/close_spacing_form.hpp"
#include "modeller/forms/imports/stl_import_session.hpp"
#include "modeller/ui/dialogs/checks/model_errors_dlg.hpp"
#include "modeller/ui/dialogs/imports/stl_import_wnd.hpp"
#include "modeller/ui/monitor/monitor_look.hpp"
#include "modeller/ui/monitor/monitor_wnd.hpp"
#include "modeller/ui/objects-manager/objects_manager_frame.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/shell/project_document.hpp"
#include "modeller/studies/opt_center.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "platform/gui/app.hpp"

namespace modeller::ui {

void CMainFrameWnd::ShowImportWindow(CKelviaDoc& doc, bool stl) {
  if (!second_) import_.Show(doc, stl);
}

void CMainFrameWnd::ShowModelCheck() {
  using cmd::kGlobalConditions;
  CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
  if (doc == nullptr) return;
  app_.Session().Grid().UpdateEmissivities();
  app_.Session().Checks().RunPending();
  if (model_check_ != nullptr) {
    model_check_->Raise();
    return;
  }
  ModelErrorsPageHost host{.doc = *doc, .units = app_.Context().Units(), .supportAddress = app_.Host().supportAddress};
  host.open = [this, doc](const RowTarget& target) {
    switch (target.kind) {
      case RowTarget::kGlobalConditions: SendCommand(kGlobalConditions); break;
      case RowTarget::kSolverSettings: SendCommand(cmd::kSolverSettings); break;
      case RowTarget::kObject:
        if (doc->SetCurrentObjectByName(target.path)) SendCommand(cmd::kObjectProperties);
        break;
      case RowTarget::kNothing: break;
    }
  };
  host.grid = &app_.Session().Grid();
  if (show_help) host.showHelp = [this] { show_help(kModelCheckHelpContext); };
  host.selectGridLine = [this, doc](const std::string& zone, int axis, double x) {
    if (grid_ui_ != nullptr) SelectZoneGridLine(*doc, app_.Session().Grid(), *grid_ui_, zone, axis, x);
  };
  model_check_ = new CModelErrorsDlg(this, app_.Session().Checks(), std::move(host));
  model_check_->closed = [this] { model_check_ = nullptr; };
  if (show_help) model_check_->showHelp = [this] { show_help(kModelCheckHelpContext); };
  model_check_->Show();
}

void CMainFrameWnd::ShowMates(const std::string& object) {
  ShowModelCheck();
  if (model_check_ != nullptr) model_check_->OpenPage(3, object);
}

void CMainFrameWnd::AddSecondWindow() {
  if (second_ || second_window_ != nullptr) {
    if (second_window_ != nullptr) second_window_->Raise();
    return;
  }
  second_window_ = new CMainFrameWnd(app_, layout_, documents_, project_, look_, this);
  second_window_->Bind(wxEVT_DESTROY, &CMainFrameWnd::OnSecondWindowDestroyed, this);
  const wxRect r = IsMaximized() ? wxRect(GetPosition(), wxSize(1000, 700)) : GetRect();
  second_window_->SetSize(r.x + 50, r.y + 50, r.width, r.height);
  second_window_->ShowDocument();
  second_window_->Show();
}

void CMainFrameWnd::OnSecondWindowDestroyed(wxWindowDestroyEvent& e) {
  if (e.GetWindow() == second_window_) second_window_ = nullptr;
  e.Skip();
}

}  // namespace modeller::ui
