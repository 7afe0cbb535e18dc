#include "modeller/ui/shell/objects_manager_window.hpp"

#include <memory>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/frame_layout.hpp"
#include "modeller/ui/dialogs/small/confirmation_dlg.hpp"
#include "modeller/ui/objects-manager/objects_manager_frame.hpp"
#include "platform/gui/app.hpp"

namespace modeller::ui {

void ObjectsManagerWindow::Show(bool show) {
  CAppObj& app = host_.app;
  host_.layout.objects_manager_shown = show ? 1 : 0;
  if (!show) {
    if (frame_ != nullptr) {
      frame_->StorePlacement();
      Destroy();
    }
    return;
  }
  if (frame_ == nullptr) {
    frame_ = new CObjectsManagerFrame(
        &host_.owner, [&app]() -> CKelviaDoc* { return app.HasSession() ? app.Session().OpenDocument() : nullptr; },
        host_.layout, host_.command);
    frame_->on_destroyed = [this] { frame_ = nullptr; };
    frame_->show_mates = host_.show_mates;
    frame_->owner_closing = host_.owner_closing;
    frame_->first_activated = [this, &app] {
      if (frame_ == nullptr) return;
      FormHost host;
      host.units = &app.Context().Units();
      ShowNotice(frame_, std::make_shared<CConfirmationDlgForm>(host, app.Profile(), 1), gui::TheApp().GetPrompt());
    };
    frame_->UseCommands(host_.registry, host_.owner);
    frame_->model_data = [&app] { return app.HasSession() ? app.Session().Grid().GetActiveModelData() : nullptr; };
    frame_->solver_grid = [&app]() -> const CSolverGrid* {
      return app.HasSession() ? app.Session().Grid().Pipeline().GetRootGrid() : nullptr;
    };
    frame_->RetitleFor(host_.title());
  }
  frame_->Show();
  frame_->Raise();
}

void ObjectsManagerWindow::Destroy() {
  if (frame_ == nullptr) return;
  frame_->on_destroyed = nullptr;
  frame_->Destroy();
  frame_ = nullptr;
}

void ObjectsManagerWindow::LetGo() {
  if (frame_ != nullptr) frame_->on_destroyed = nullptr;
}

}  // namespace modeller::ui
