// unitra: the units converter and calculator. It reads no arguments.
#include <wx/app.h>

#include "platform/gui/start_checks.hpp"
#include "window/unitra_app.hpp"

wxIMPLEMENT_APP_NO_MAIN(unitra::window::UnitraApp);

int main(int argc, char** argv) {
  if (const auto status = gui::CheckProgramStart({"unitra", "unitra    the units converter and calculator (no arguments)"}, argc, argv))
    return *status;
  return wxEntry(argc, argv);
}
