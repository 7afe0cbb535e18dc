// The modeller's crash reports: set up first at the window start (old reports pruned), a copy
// beside the open project, and the message of the report the last crash left.
#pragma once

#include <optional>
#include <string>

#include "modeller/app/support_package.hpp"
#include "platform/gui/crash_report.hpp"

namespace modeller::ui {

inline constexpr char kSupportMail[] = "support@vornholt.com";
// Asked before the user's own report (Ctrl+Shift+P).
inline constexpr char kForceCrashQuestion[] = "Click Yes to create Crash Report and to terminate Kelvia.";

// Prunes the year-old reports of both application names and installs the handlers.
gui::CrashReportSettings SetUpCrashReports();
// The report's copy goes beside the project (`project_path` empty: the documents folder).
void FollowProjectFolder(const std::string& project_path);
// The text that tells the user where the last crash's report went; once, then none. The
// support packages kept for the projects of that folder go beside them too (`support` none:
// nothing more).
std::optional<std::string> TakeCrashMessage(const gui::CrashReportSettings& settings, SupportPackage* support = nullptr);

}  // namespace modeller::ui
