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
  // The report the user asks for: also its two pictures beside it, where views draw them (a
  // run's report copies go without).
  bool WriteUsersReport(const std::string& path, int format);
  bool SaveViewImage(const std::string& path) override;
  // The view whose picture runs take; it clears itself when it goes.
  void SetPictureSource(IProjectReports* view) { picture_ = view; }
  IProjectReports* PictureSource() const { return picture_; }
  // The views that draw the report's 3D and 2D pictures; each clears itself when it goes.
  void SetReportPicture(bool three_d, IModelPicture* view) { (three_d ? picture_3d_ : picture_2d_) = view; }
  IModelPicture* ReportPicture(bool three_d) const { return three_d ? picture_3d_ : picture_2d_; }

 private:
  bool Write(const std::string& path, int format, bool all_sections, bool pictures);
  CAppObj& app_;
  IProjectReports* picture_ = nullptr;
  IModelPicture *picture_3d_ = nullptr, *picture_2d_ = nullptr;
};

}  // namespace modeller
