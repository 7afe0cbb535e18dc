#include "modeller/ui/shell/crash_reports.hpp"

#include <ctime>
#include <filesystem>

#include "platform/gui/user_folders.hpp"
#include "platform/gui/version.hpp"

namespace modeller::ui {

gui::CrashReportSettings SetUpCrashReports() {
  const gui::CrashReportSettings settings{"Kelvia", "Boardwise", gui::FormatVersionWord(gui::GetModuleVersion()),
                                          gui::UserDataFolder()};
  for (const char* name : {"Boardwise Application", "Kelvia"}) {
    gui::CrashReportSettings old = settings;
    old.name = name;
    gui::PruneCrashReports(gui::ReportFolder(old), name, std::time(nullptr));
  }
  gui::InstallCrashReporter(settings);
  return settings;
}

void FollowProjectFolder(const std::string& project_path) {
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(project_path, ec);
  gui::SetCrashCopyFolder(project_path.empty() || ec ? std::string() : whole.parent_path().string());
}

std::optional<std::string> TakeCrashMessage(const gui::CrashReportSettings& settings, SupportPackage* support) {
  const std::optional<gui::PendingReport> report = gui::TakePendingReport(settings);
  if (!report) return std::nullopt;
  if (support != nullptr) support->PlaceAfterCrash(report->copy_folder);
  return "Kelvia ran into a problem and needs to restart. We collected error information from the memory into a "
         "crush dump file, " +
         report->file_name + ", which was saved to your current project folder (" + report->copy_folder +
         "). Please email the crash dump file to " + kSupportMail + " for troubleshooting.";
}

}  // namespace modeller::ui
