// The program's keys in every one of its windows: F1 at the page of the window it was pressed
// in, frame cycling, Alt+F4, the actions' keys typed in a floating frame or a tool window, the
// main menu's letters, the crash report.
#pragma once

#include <functional>

#include <wx/event.h>
#include <wx/frame.h>

#include "platform/actions/action_table.hpp"

namespace viewer::shell {

class CAppObj;

struct ProgramKeys {
  wxFrame& main;  // the main frame: its commands, its menus, its close
  CAppObj& app;
  const actions::ActionRegistry& registry;
  const actions::ActionTable& frame_rows;  // a plain key typed elsewhere is these tables' only
  const actions::ActionTable& doc_rows;
  std::function<const wxWindow*()> objects_manager;  // F1 there too (null while closed)
  std::function<const wxWindow*()> xy_plot_frame;
  std::function<int(const wxWindow* top)> help_context;
  std::function<void(bool backward)> cycle_frames;
  std::function<void()> activate_main;
  std::function<void(int letter)> open_menu;  // the main menu carrying the letter, as a pop-up

  // True when the key was taken.
  bool Filter(wxKeyEvent& key) const;
};

}  // namespace viewer::shell
