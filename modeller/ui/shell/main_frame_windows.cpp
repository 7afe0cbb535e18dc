// The frame's own windows: the Model Check window, the import window, the objects manager and
// the second main window, each made on demand and forgotten when it goes.
#include "modeller/ui/shell/main_frame.hpp"

#include "modeller/commands/command_ids.hpp"
#include "modeller/forms/checks/close_spacing_form.hpp"
#include "modeller/forms/imports/stl_import_session.hpp"
#include "modeller/ui/dialogs/checks/model_errors_dlg.hpp"
#include "modeller/ui/dialogs/small/confirmation_dlg.hpp"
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
  if (second_) return;
  if (!import_session_) {
    import_session_ = std::make_unique<CStlImportSession>(app_.Context().Units());
    import_session_->SetLastPath(app_.Profile().lastStlImportFile);
  }
  import_session_->SetMode(stl ? StlImportMode::kStl : StlImportMode::kStep);
  if (import_window_ != nullptr) {
    import_window_->SetDocument(doc);
    import_window_->TakeMode();
  } else {
    import_window_ = new CStlImportWnd(this, *import_session_, doc, app_.Context().Prompt(), app_.Context().Units());
    const WindowPlacementRecord& placed = layout_.import_window;
    if (placed.IsSet() && placed.right > placed.left && placed.bottom > placed.top)
      import_window_->SetSize(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
    import_window_->closed = [this] {
      // Closed by the user: it comes back where it was left, the last file's folder with it.
      const wxRect r = import_window_->GetRect();
      layout_.import_window = {44, 0, import_window_->IsMaximized() ? 3 : 1, -1, -1, -1, -1,
                               r.x, r.y, r.x + r.width, r.y + r.height};
      app_.Profile().lastStlImportFile = import_session_->LastPath();
      import_window_ = nullptr;
    };
    if (show_help) import_window_->showHelp = [this] { show_help(import_window_->HelpContext()); };
    import_window_->convertStep = [this](const std::string& path, const std::atomic<bool>& cancel,
                                         const std::function<void(std::unique_ptr<CStlObject>)>& onPart,
                                         const std::function<void()>& idle, std::string& why) {
      return ConvertStepFile(app_.Meshford(), path, app_.RunFolderPath(), cancel, onPart, idle, &why);
    };
  }
  import_window_->Show();
  import_window_->Raise();
}

void CMainFrameWnd::CloseImportWindow() {
  if (import_window_ == nullptr) return;
  if (import_window_->Converting()) {
    // The worker ends first: the window forgets the document and goes once it has.
    CStlImportWnd* window = import_window_;
    window->ForgetDocument();
    window->CancelConversionThen([this, window] {
      if (import_window_ == window) window->Close(true);
    });
    return;
  }
  // Deleted at once: the frame and the document go after it.
  delete import_window_;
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

void CMainFrameWnd::ShowObjectsManager(bool show) {
  layout_.objects_manager_shown = show ? 1 : 0;
  if (!show) {
    if (objects_manager_ != nullptr) {
      objects_manager_->StorePlacement();
      objects_manager_->on_destroyed = nullptr;
      objects_manager_->Destroy();
      objects_manager_ = nullptr;
    }
    return;
  }
  if (objects_manager_ == nullptr) {
    objects_manager_ = new CObjectsManagerFrame(
        this, [this]() -> CKelviaDoc* { return app_.HasSession() ? app_.Session().OpenDocument() : nullptr; }, layout_,
        [this](int command) { SendCommand(command); });
    objects_manager_->on_destroyed = [this] { objects_manager_ = nullptr; };
    objects_manager_->show_mates = [this](const std::string& name) {
      ShowModelCheck();
      if (model_check_ != nullptr) model_check_->OpenPage(3, name);
    };
    objects_manager_->owner_closing = [this] { return closing_; };
    objects_manager_->first_activated = [this] {
      if (objects_manager_ == nullptr) return;
      FormHost host;
      host.units = &app_.Context().Units();
      ShowNotice(objects_manager_, std::make_shared<CConfirmationDlgForm>(host, app_.Profile(), 1),
                 gui::TheApp().GetPrompt());
    };
    objects_manager_->UseCommands(registry_, *this);
    objects_manager_->model_data = [this] { return app_.HasSession() ? app_.Session().Grid().GetActiveModelData() : nullptr; };
    objects_manager_->solver_grid = [this]() -> const CSolverGrid* {
      return app_.HasSession() ? app_.Session().Grid().Pipeline().GetRootGrid() : nullptr;
    };
    objects_manager_->RetitleFor(project_.Title());
  }
  objects_manager_->Show();
  objects_manager_->Raise();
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
