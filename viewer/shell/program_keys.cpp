#include "shell/program_keys.hpp"

#include <wx/dialog.h>

#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"
#include "shell/app_obj.hpp"
#include "shell/floating_frames.hpp"

namespace viewer::shell {

namespace {

// A modeless tool window of the main frame (the probe bar and the other bars): its keys are the
// main frame's as a floating frame's are. Modal dialogs keep theirs.
bool IsToolWindowOf(const wxWindow* top, const wxWindow* main) {
  const auto* dialog = dynamic_cast<const wxDialog*>(top);
  if (dialog == nullptr || dialog->IsModal()) return false;
  for (const wxWindow* w = dialog->GetParent(); w != nullptr; w = w->GetParent())
    if (w == main) return true;
  return false;
}

// Keys a view moves or edits by (the 3D view's node keys, the palette's range keys, the section's
// arrows): they stay with the window that has the focus even where an action of the main frame
// has them.
bool IsViewKey(const wxKeyEvent& key) {
  switch (key.GetKeyCode()) {
    case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN: case WXK_PAGEUP: case WXK_PAGEDOWN: case WXK_HOME:
    case WXK_END: case WXK_TAB: case WXK_ESCAPE: case WXK_INSERT: case WXK_DELETE: case WXK_SPACE: case WXK_RETURN:
    case WXK_NUMPAD_ENTER: case WXK_BACK:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ProgramKeys::Filter(wxKeyEvent& key) const {
  auto* target = dynamic_cast<wxWindow*>(key.GetEventObject());
  wxWindow* top = target != nullptr ? wxGetTopLevelParent(target) : nullptr;
  const bool ours = top == &main || dynamic_cast<CFloatingFrame*>(top) != nullptr || IsToolWindowOf(top, &main);
  if (key.GetKeyCode() == WXK_F1 && key.GetModifiers() == wxMOD_NONE &&
      (ours || (top != nullptr && (top == objects_manager() || top == xy_plot_frame())))) {
    app.ShowHelp(help_context(top));  // the page of the window it was pressed in
    return true;
  }
  if (!ours) return false;
  if (key.GetKeyCode() == WXK_TAB && key.ControlDown() && !key.AltDown()) {
    cycle_frames(key.ShiftDown());
    return true;
  }
  if (key.GetKeyCode() == WXK_F4 && key.GetModifiers() == wxMOD_ALT && top != &main) {
    // The program closes from any of its windows.
    main.CallAfter([&main = main] { main.Close(); });
    return true;
  }
  // A key of the program's actions typed in a floating frame or a tool window is the main
  // frame's command, as its menus' keys are: with Ctrl or Alt any table's (the frames hand on
  // what they do not handle); a plain one the main frame's and the document's, but for the keys
  // the views move and edit by (and letters typed into a text field, which ActionIdForKey leaves).
  // A disabled command takes the key and does nothing, as a greyed menu item would.
  if (top != &main) {
    const bool plain = (key.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT)) == 0;
    const int id = !plain ? gui::ActionIdForKey(registry, key)
                   : IsViewKey(key) ? 0
                                    : gui::ActionIdForKey(registry, {&frame_rows, &doc_rows}, key);
    if (id != 0) {
      if (gui::QueryCommand(main, id).enabled) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&main);
        main.ProcessWindowEvent(command);
      }
      return true;
    }
  }
  if (top != &main && dynamic_cast<wxDialog*>(top) == nullptr && key.GetModifiers() == wxMOD_ALT && key.GetKeyCode() >= 'A' &&
      key.GetKeyCode() <= 'Z') {
    // The main menu's letters work from every frame: the main frame becomes active and opens
    // the menu (a letter no menu carries only activates it). The tool windows keep theirs for
    // their own controls.
    activate_main();
    const int letter = key.GetKeyCode();
    main.CallAfter([open_menu = open_menu, letter] { open_menu(letter); });
    return true;
  }
  if (key.GetKeyCode() == 'P' && key.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
    // The user's own crash report: it ends the program.
    if (app.MessageBox("Click Yes to create Crash Report and to terminate Vistrane.", gui::Buttons::yes_no,
                        gui::Icon::error) == gui::Answer::yes)
      gui::ForceCrashReport();
    return true;
  }
  return false;
}

}  // namespace viewer::shell
