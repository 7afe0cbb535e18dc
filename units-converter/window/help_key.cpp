#include "window/help_key.hpp"

#include <wx/dialog.h>

#include "window/window_ids.hpp"

namespace unitra::window {

void HelpOnF1(wxDialog& dialog) {
  dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& key) {
    if (key.GetKeyCode() != WXK_F1 || key.GetModifiers() != wxMOD_NONE) {
      key.Skip();
      return;
    }
    wxCommandEvent help(wxEVT_BUTTON, kHelpButton);
    help.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(help);
  });
}

}  // namespace unitra::window
