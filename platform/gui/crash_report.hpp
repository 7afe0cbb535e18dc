#pragma once
// Crash reports: signal handlers that write, with async-signal-safe calls only, a text report
// (program, version, signal, backtrace) into the user's report folder and a copy into the
// folder of the file the program has open, and leave a note that the next start shows. Old
// reports are pruned at start-up.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace gui {

struct CrashReportSettings {
  std::string name;     // folder and prefix of the reports, e.g. "Kelvia"
  std::string program;  // e.g. "Vistrane"
  std::string version;  // e.g. "21.36.0001"
  std::filesystem::path data_folder;  // the user's data folder (UserDataFolder())
};

// <data folder>/<name>/reports
std::filesystem::path ReportFolder(const CrashReportSettings& settings);
// The name without blanks, then "_error_report_"; a report is named by it, the date as
// YYMMDD, then "_HHMMSS_<process id>.txt".
std::string ReportPrefix(const std::string& name);

// Installs the handlers (segmentation and bus faults, illegal instructions, arithmetic faults,
// aborts, traps); false when the report folder cannot be made. Once per process. After its
// report the signal goes on to what handled it before (a sanitizer, the default action).
bool InstallCrashReporter(const CrashReportSettings& settings);
// After InstallCrashReporter: a crash starts this program again with `option` as its one
// argument as soon as its report and note are written, to tell the user at once (that start
// takes the note); empty, the default: only the next start tells.
void SetCrashAnnouncement(const std::string& option);
// The folder that gets a copy of a report (the open file's folder); empty for the user's
// documents folder (also before the first call). Safe to call at any time on any thread.
void SetCrashCopyFolder(const std::string& folder);
// Writes a report now and ends the process (the forced report of the program's hot key).
[[noreturn]] void ForceCrashReport();

// The report the last crash left, taken once: its file name and the folder that holds the
// report the user is pointed to (the copy's folder, or the report folder when no whole copy
// could be written there).
struct PendingReport {
  std::string file_name;
  std::string copy_folder;
};
std::optional<PendingReport> TakePendingReport(const CrashReportSettings& settings);

// Deletes the reports of `name` in `folder` whose date (at local midnight) lies more than
// 365 days 23:59:59 before `now`; entries that are not reports, or whose date is no date, stay.
// Returns how many were deleted.
int PruneCrashReports(const std::filesystem::path& folder, const std::string& name, std::time_t now);

}  // namespace gui
