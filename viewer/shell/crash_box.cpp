#include "shell/crash_box.hpp"

#include <wx/app.h>
#include <wx/generic/msgdlgg.h>

#include <sstream>

#include "platform/gui/user_folders.hpp"
#include "platform/gui/version.hpp"
#include "platform/gui/wx_text.hpp"
#include "shell/app_obj.hpp"

namespace viewer::shell {

namespace {
// The process's, not the application object's: the program's start sets it before that object
// exists, and its crash reporter reads it.
bool g_at_once = false;
}

void ShowCrashBoxAtOnce(bool on) { g_at_once = on; }
bool ShowsCrashBoxAtOnce() { return g_at_once; }

gui::CrashReportSettings ViewerCrashSettings() {
  return {"Kelvia", kProgramName, gui::FormatVersionWord(gui::GetModuleVersion()), gui::UserDataFolder()};
}

std::string CrashReportText(const gui::PendingReport& report) {
  const std::string text = std::string("Vistrane ran into a problem and needs to restart. We collected error information from "
                                       "the memory into a crash dump file, ") +
                           report.file_name + ", which was saved to your current project folder (" + report.copy_folder +
                           "). Please email the crash dump file to " + kSupportMail + " for troubleshooting.";
  constexpr std::size_t kWidth = 64;
  std::istringstream words(text);
  std::string wrapped, line, word;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
      wrapped += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return wrapped + line;
}

namespace {

// Only the box: no frames, no profile, no open requests of the viewer proper.
class CCrashBoxApp : public wxApp {
 public:
  bool OnInit() override {
    if (const std::optional<gui::PendingReport> report = gui::TakePendingReport(ViewerCrashSettings())) {
      wxGenericMessageDialog box(nullptr, gui::ToWx(CrashReportText(*report)), kProgramName, wxOK | wxICON_ERROR);
      box.ShowModal();
    }
    return false;  // nothing more to run
  }
};

}  // namespace

int RunCrashReportBox(int argc, char** argv) {
  wxApp::SetInstance(new CCrashBoxApp);
  wxEntry(argc, argv);
  return 0;
}

}  // namespace viewer::shell
