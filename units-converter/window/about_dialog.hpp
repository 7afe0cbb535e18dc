// The about box: "Unitra v21.0", the maker's notice and contact.
#pragma once

class wxWindow;

namespace unitra::window {

void OpenAboutDialog(wxWindow* parent);

}  // namespace unitra::window
