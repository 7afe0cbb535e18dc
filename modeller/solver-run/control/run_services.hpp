// What a run uses of the modeller around it: the project report and the view's picture, the
// support package, and the model check before a run. The windows fill them; a run without them
// writes no report or picture and packs nothing.
#pragma once

#include <string>

namespace modeller {

class IProjectReports {
 public:
  virtual ~IProjectReports() = default;
  // The project report (format 0 HTML, 1 XML); with `all_sections` every section is written
  // whatever the user selected.
  virtual bool WriteProjectReport(const std::string& path, int format, bool all_sections) = 0;
  // The projection view's picture; false, nothing written, when there is no view.
  virtual bool SaveViewImage(const std::string& path) = 0;
};

// A view that draws the model into a picture file (PNG), for the project report.
class IModelPicture {
 public:
  virtual ~IModelPicture() = default;
  virtual bool SaveModelPicture(const std::string& path) = 0;
};

class ISupportPackage {
 public:
  virtual ~ISupportPackage() = default;
  // Adds a file to the open project's support package; with `keep_earlier` an entry of that
  // name already there stays beside it.
  virtual void PrepareSupportPackage(const std::string& file, bool keep_earlier) = 0;
};

class IModelRunCheck {
 public:
  virtual ~IModelRunCheck() = default;
  // The model's check before a run: true to go on; else `refusal` tells why (1 the user stopped
  // to look at the warnings, 4 conflicts, 5 the radiation model).
  virtual bool CheckModelForRun(bool quiet, int& refusal) = 0;
};

}  // namespace modeller
