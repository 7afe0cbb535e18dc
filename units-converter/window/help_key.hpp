#pragma once
// F1 in one of the program's dialogs is its Help button: the dialog's own topic.
class wxDialog;

namespace unitra::window {

void HelpOnF1(wxDialog& dialog);

}  // namespace unitra::window
