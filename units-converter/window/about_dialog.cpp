#include "window/about_dialog.hpp"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include "platform/gui/version.hpp"
#include "platform/gui/wx_text.hpp"

namespace unitra::window {

void OpenAboutDialog(wxWindow* parent) {
  wxDialog dialog(parent, wxID_ANY, "About Unitra", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  dialog.SetClientSize(dialog.ConvertDialogToPixels(wxSize(180, 70)));
  auto at = [&](int x, int y) { return dialog.ConvertDialogToPixels(wxPoint(x, y)); };
  new wxStaticText(&dialog, wxID_ANY, "Unitra v21.0", at(10, 8));
  new wxStaticText(&dialog, wxID_ANY, gui::ToWx("Build " + gui::SuiteVersionText()), at(100, 8));
  new wxStaticText(&dialog, wxID_ANY, "Units converter and calculator.\nCopyright Vornholt. All rights reserved.",
                   at(10, 20));
  new wxStaticText(&dialog, wxID_ANY, "www.vornholt.com", at(10, 40));
  new wxButton(&dialog, wxID_OK, "OK", at(130, 50), dialog.ConvertDialogToPixels(wxSize(42, 14)));
  dialog.CentreOnParent();
  dialog.ShowModal();
}

}  // namespace unitra::window
