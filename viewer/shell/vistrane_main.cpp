// vistrane: the result viewer. `vistrane [FILE]` opens the result file FILE.
#include <wx/app.h>

#include <cstring>

#include "platform/gui/start_checks.hpp"
#include "shell/app_obj.hpp"
#include "shell/crash_box.hpp"

wxIMPLEMENT_APP_NO_MAIN(viewer::shell::CAppObj);

int main(int argc, char** argv) {
  // Started again by a crash: its box alone.
  if (argc == 2 && std::strcmp(argv[1], viewer::shell::kCrashReportOption) == 0) {
    if (!gui::DisplayReachable()) return 2;  // the next start tells instead
    return viewer::shell::RunCrashReportBox(argc, argv);
  }
  if (const auto status = gui::CheckProgramStart({"vistrane", "vistrane [FILE]    open the result file FILE"}, argc, argv))
    return *status;
  viewer::shell::ShowCrashBoxAtOnce(true);
  return wxEntry(argc, argv);
}
