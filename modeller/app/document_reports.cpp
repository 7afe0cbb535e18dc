#include "modeller/app/document_reports.hpp"

#include <ctime>

#include "modeller/app/app_obj.hpp"
#include "modeller/reports/project_report.hpp"

namespace modeller {

namespace {
SYSTEMTIME LocalNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  SYSTEMTIME s{};
  s.wYear = static_cast<std::uint16_t>(local.tm_year + 1900);
  s.wMonth = static_cast<std::uint16_t>(local.tm_mon + 1);
  s.wDayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
  s.wDay = static_cast<std::uint16_t>(local.tm_mday);
  s.wHour = static_cast<std::uint16_t>(local.tm_hour);
  s.wMinute = static_cast<std::uint16_t>(local.tm_min);
  s.wSecond = static_cast<std::uint16_t>(local.tm_sec);
  return s;
}
}  // namespace

bool DocumentReports::WriteProjectReport(const std::string& path, int format, bool all_sections) {
  return Write(path, format, all_sections, false);
}

bool DocumentReports::WriteUsersReport(const std::string& path, int format) { return Write(path, format, false, true); }

bool DocumentReports::Write(const std::string& path, int format, bool all_sections, bool pictures) {
  if (!app_.HasSession() || app_.Session().OpenDocument() == nullptr) return false;
  ProjectSession& session = app_.Session();
  const ProgramPaths& paths = app_.Paths();
  auto version = [&paths](const std::string& program) {
    return program.empty() ? std::string() : FormatVersionString(paths.VersionOf(program));
  };
  ProjectReportSources sources{session.Document().App().Units(),
                               [&session] { return session.Grid().GetModelData(); },
                               [&session]() -> const CSolverGrid* { return session.Grid().Pipeline().GetGrid(true); },
                               FormatVersionString(paths.version),
                               version(paths.viewer),
                               version(paths.solver),
                               LocalNow(),
                               "",
                               {}};
  if (pictures)
    sources.picture = [this](const std::string& picture, bool three_d) {
      IModelPicture* view = ReportPicture(three_d);
      return view != nullptr && view->SaveModelPicture(picture);
    };
  return modeller::WriteProjectReport(session.Document(), path, format, sources, {all_sections});
}

bool DocumentReports::SaveViewImage(const std::string& path) {
  return picture_ != nullptr && picture_->SaveViewImage(path);
}

}  // namespace modeller
