// The run's report and picture: the report is the open project's, written by the report
// driver; the picture is the model view's when a window shows one (none: no picture).
#pragma once

#include <string>

#include "modeller/solver-run/control/run_services.hpp"

namespace modeller {

class CAppObj;
class ProjectSession;
struct ProjectReportSources;

class DocumentReports final : public IProjectReports {
 public:
  explicit DocumentReports(CAppObj& app) : app_(app) {}
  // False without an open project, for a format other than HTML (0) or XML (1) or a file that
  // could not be written whole.
  bool WriteProjectReport(const std::string& path, int format, bool all_sections) override;
  bool SaveViewImage(const std::string& path) override;
  // The view whose picture runs take; it clears itself when it goes.
  void SetPictureSource(IProjectReports* view) { picture_ = view; }
  IProjectReports* PictureSource() const { return picture_; }

 private:
  CAppObj& app_;
  IProjectReports* picture_ = nullptr;
};

}  // namespace modeller
