// The modeller's keys in every one of its windows: F1 at the page of the window it was pressed
// in, the user's own crash report (Ctrl+Shift+P), the origin's reset (Ctrl+Shift+O), and
// Ctrl+Tab or Ctrl+F6 moving the focus between the main window's panels.
#pragma once

#include <functional>

#include <wx/event.h>
#include <wx/window.h>

namespace modeller {
class CAppProfile;
}

namespace modeller::ui {

class CMultiPanelWnd;

struct MainWindowKeys {
  std::function<int(const wxWindow* from)> help_context;  // 0: a window of no topic of ours
  const std::function<void(int context)>& show_help;      // may be set after the keys were made
  CAppProfile& profile;                                   // counts the help's use
  std::function<void(int command)> command;
  std::function<CMultiPanelWnd*()> panels;

  // True when the key was taken.
  bool Filter(wxKeyEvent& key) const;
};

}  // namespace modeller::ui
