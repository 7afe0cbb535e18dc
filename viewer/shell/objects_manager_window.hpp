// The viewer's objects manager frame: opened on the document and closed by one command, its
// actions in the program's registry while it is open, and where the user leaves it kept in the
// layout records.
#pragma once

#include <functional>
#include <memory>

#include <wx/frame.h>

#include "platform/actions/action_table.hpp"
#include "platform/gui/frames.hpp"

namespace viewer::objects_manager {
class CObjectsManagerFrame;
}

namespace viewer::shell {

class CAppObj;

class ObjectsManagerWindow {
 public:
  // `owner`: the frame's parent; `keep_on_screen` moves it inside the screen (true: placed by
  // default); `document_changed`: what its edits of the document are followed by.
  ObjectsManagerWindow(CAppObj& app, wxFrame& owner, actions::ActionRegistry& registry,
                       std::function<void(wxTopLevelWindow&, bool)> keep_on_screen,
                       std::function<void()> document_changed);
  ~ObjectsManagerWindow();
  ObjectsManagerWindow(const ObjectsManagerWindow&) = delete;
  ObjectsManagerWindow& operator=(const ObjectsManagerWindow&) = delete;

  // Closes the frame when it is open, else opens it on the document where it was left (in the
  // middle of the screen the first time).
  void Toggle();
  // Where the open frame stands, into the layout records.
  void StorePlacement();
  objects_manager::CObjectsManagerFrame* Frame() const { return frame_; }

 private:
  CAppObj& app_;
  wxFrame& owner_;
  actions::ActionRegistry& registry_;
  std::function<void(wxTopLevelWindow&, bool)> keep_on_screen_;
  std::function<void()> document_changed_;
  objects_manager::CObjectsManagerFrame* frame_ = nullptr;  // none while closed
  std::unique_ptr<gui::Placement> placement_;
};

}  // namespace viewer::shell
