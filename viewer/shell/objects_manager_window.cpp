#include "shell/objects_manager_window.hpp"

#include "objects-manager/objects_manager_frame.hpp"
#include "shell/app_obj.hpp"

namespace viewer::shell {

ObjectsManagerWindow::ObjectsManagerWindow(CAppObj& app, wxFrame& owner, actions::ActionRegistry& registry,
                                           std::function<void(wxTopLevelWindow&, bool)> keep_on_screen,
                                           std::function<void()> document_changed)
    : app_(app),
      owner_(owner),
      registry_(registry),
      keep_on_screen_(std::move(keep_on_screen)),
      document_changed_(std::move(document_changed)) {}

ObjectsManagerWindow::~ObjectsManagerWindow() = default;

void ObjectsManagerWindow::Toggle() {
  using objects_manager::CObjectsManagerFrame;
  if (frame_ != nullptr) {
    frame_->Close();
    return;
  }
  CWndPlacement* record = app_.FrameLayout().GetObjectsManagerPlacement();
  auto* frame = new CObjectsManagerFrame(&owner_, app_.File().Title(), &record->pane_size, registry_, app_.GetPrompt(),
                                         app_.Units(), app_.TreeIcons());
  frame_ = frame;
  registry_.Register(frame->Actions());
  frame->on_document_changed = [this] { document_changed_(); };
  frame->on_closing = [this, frame] {
    registry_.Unregister(frame->Actions());
    StorePlacement();
    frame_ = nullptr;
    placement_.reset();
  };
  const gui::Placement stored = record->ToPlacement();
  // Without a stored place the frame opens in the middle of the screen.
  const bool restored = gui::ApplyPlacement(*frame, stored);
  if (!restored) frame->Centre();
  keep_on_screen_(*frame, !restored);
  frame->ShowPlaced();
  placement_ = std::make_unique<gui::Placement>(stored);
  frame->Track(placement_.get());
  frame->AttachDocument(&app_.Doc(), app_.ModelViewSettings().crObjManText);
  frame->Raise();
}

void ObjectsManagerWindow::StorePlacement() {
  if (frame_ != nullptr && placement_ != nullptr)
    app_.FrameLayout().GetObjectsManagerPlacement()->FromPlacement(*placement_);
}

}  // namespace viewer::shell
