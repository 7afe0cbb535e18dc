// The viewer's menus: the menu bar from the action registry, the Window menu's list of frames,
// the Standard bar's drop-down menus and a menu opened by its letter from another window, each
// choice sent to the frame as its command.
#pragma once

#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "platform/actions/action_table.hpp"
#include "platform/gui/frame_list.hpp"
#include "shell/floating_frames.hpp"

namespace viewer::shell {

class CAppObj;

class FrameMenus {
 public:
  FrameMenus(CAppObj& app, wxFrame& frame, const actions::ActionRegistry& registry,
             const gui::FrameList<CFloatingFrame>& frames)
      : app_(app), frame_(frame), registry_(registry), frames_(frames) {}
  FrameMenus(const FrameMenus&) = delete;
  FrameMenus& operator=(const FrameMenus&) = delete;

  // The frame's menu bar (the recent files in its File menu).
  wxMenuBar* Build();
  bool IsWindowMenu(const wxMenu* menu) const { return menu != nullptr && menu == window_menu_; }
  // The main frame, then each frame in creation order.
  void RebuildWindowMenu();
  // Under the button of `bar`; false for a button without one.
  bool DropDown(int button, wxAuiToolBar& bar);
  void OpenForLetter(int letter);

 private:
  void Send(int command);

  CAppObj& app_;
  wxFrame& frame_;
  const actions::ActionRegistry& registry_;
  const gui::FrameList<CFloatingFrame>& frames_;
  wxMenu* window_menu_ = nullptr;
};

}  // namespace viewer::shell
