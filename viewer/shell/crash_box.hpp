// The box that tells the user where a crash report went: shown by the program started again
// at the crash ("vistrane --crash-report"), or at the next start when that could not show it.
#pragma once

#include <string>

#include "platform/gui/crash_report.hpp"

namespace viewer::shell {

// The argument the crash starts the program again with.
inline constexpr char kCrashReportOption[] = "--crash-report";

// Whether a crash starts the program again to show its box: only the program itself says so
// (another host of the application object, a test, would start itself).
void ShowCrashBoxAtOnce(bool on);
bool ShowsCrashBoxAtOnce();

// The viewer's crash reports: named "Kelvia", in the user's data folder.
gui::CrashReportSettings ViewerCrashSettings();

// The box's text, broken into lines of at most 64 characters at blanks (a longer word, such as
// a folder, keeps a line of its own) so that the box stays narrower than the screen.
std::string CrashReportText(const gui::PendingReport& report);

// "vistrane --crash-report": takes the last crash's note and shows its box until OK.
int RunCrashReportBox(int argc, char** argv);

}  // namespace viewer::shell
