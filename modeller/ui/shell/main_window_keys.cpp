#include "modeller/ui/shell/main_window_keys.hpp"

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/ui/shell/crash_reports.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "platform/gui/app.hpp"

namespace modeller::ui {

bool MainWindowKeys::Filter(wxKeyEvent& key) const {
  if (key.GetEventType() == wxEVT_KEY_DOWN && key.GetKeyCode() == WXK_F1 && key.GetModifiers() == wxMOD_NONE) {
    // The help of the frame the key was pressed in; other windows (the help's own) keep F1.
    const int context = help_context(dynamic_cast<wxWindow*>(key.GetEventObject()));
    if (context == 0 || !show_help) return false;
    profile.CountCommand(cmd::kHelpTopics);
    show_help(context);
    return true;
  }
  if (key.GetEventType() != wxEVT_KEY_DOWN || !key.ControlDown()) return false;
  const int code = key.GetKeyCode();
  if (code == 'P' && key.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
    // The user's own crash report: it ends the program.
    if (gui::TheApp().MessageBox(kForceCrashQuestion, gui::Buttons::yes_no, gui::Icon::error) == gui::Answer::yes)
      gui::ForceCrashReport();
    return true;
  }
  if (key.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
    // Ctrl+Shift+O (or the keypad's '/') resets the current group's origin; Ctrl+Shift+J (or
    // '*') is swallowed.
    if (code == 'O' || code == WXK_NUMPAD_DIVIDE) {
      command(cmd::kResetOrigin);
      return true;
    }
    if (code == 'J' || code == WXK_NUMPAD_MULTIPLY) return true;
  }
  if (code != WXK_TAB && code != WXK_F6) return false;
  // Only within this frame's panels.
  CMultiPanelWnd* own = panels();
  for (wxWindow* w = wxWindow::FindFocus(); own != nullptr && w != nullptr; w = w->GetParent())
    if (w == own) {
      own->CycleFocus(key.ShiftDown());
      return true;
    }
  return false;
}

}  // namespace modeller::ui
