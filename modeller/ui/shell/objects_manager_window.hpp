// The modeller's objects manager window: shown and hidden by the View menu's row (the layout
// remembers which), made on the open document when first shown, and ended with the main window.
#pragma once

#include <functional>
#include <string>

#include <wx/window.h>

#include "platform/actions/action_table.hpp"

namespace modeller {
class CAppObj;
struct FrameLayoutSettings;
}  // namespace modeller

namespace modeller::ui {

class CObjectsManagerFrame;

struct ObjectsManagerHost {
  wxWindow& owner;  // its parent, and the routing its commands go through
  CAppObj& app;
  FrameLayoutSettings& layout;
  const actions::ActionRegistry& registry;
  std::function<void(int command)> command;
  std::function<void(const std::string& object)> show_mates;  // Model Check's page of the object's mates
  std::function<bool()> owner_closing;
  std::function<std::string()> title;  // the open project's
};

class ObjectsManagerWindow {
 public:
  explicit ObjectsManagerWindow(ObjectsManagerHost host) : host_(std::move(host)) {}
  ObjectsManagerWindow(const ObjectsManagerWindow&) = delete;
  ObjectsManagerWindow& operator=(const ObjectsManagerWindow&) = delete;

  // Shown (made when missing) and raised, or stored and destroyed; the layout keeps which.
  void Show(bool show);
  // The main window ends: the window goes with it, without telling.
  void Destroy();
  // The main window's own end: the window goes with its children, and no longer tells.
  void LetGo();
  CObjectsManagerFrame* Frame() const { return frame_; }

 private:
  ObjectsManagerHost host_;
  CObjectsManagerFrame* frame_ = nullptr;
};

}  // namespace modeller::ui
