// vistrane: the result viewer. `vistrane [FILE]` opens the result file FILE.
#include <wx/app.h>

#include "platform/gui/start_checks.hpp"
#include "shell/app_obj.hpp"

wxIMPLEMENT_APP_NO_MAIN(viewer::shell::CAppObj);

int main(int argc, char** argv) {
  if (const auto status = gui::CheckProgramStart({"vistrane", "vistrane [FILE]    open the result file FILE"}, argc, argv))
    return *status;
  return wxEntry(argc, argv);
}
