// "Write Report File": the file of the project report and its format. The file types are the
// report's formats in order (HTML, then XML); a name typed without an extension gets the chosen
// type's, and an existing file is only replaced when the user says so. The form ends with the
// path and format the report is written to, or with nothing on Cancel.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

namespace write_report_controls {
inline constexpr int kFileName = 1152, kFileType = 1136;
// Our own number: the file dialog refuses an empty name without one.
inline constexpr int kNoFileName = 30144;
inline constexpr int kDialog = 30144;
}  // namespace write_report_controls

struct ReportFileChosen {
  std::string path;
  int format = 0;  // 0 HTML, 1 XML
};

class CWriteReportForm : public CToolDlgForm {
 public:
  // `format` 0 starts at the HTML type, 1 at XML, any other at the first type. `chosen` runs
  // once when OK closes the form (none: the caller reads Chosen()).
  CWriteReportForm(FormHost host, std::string initial_path, int format,
                   std::function<void(const ReportFileChosen&)> chosen = {});
  int DialogId() const override { return write_report_controls::kDialog; }

  // After the dialog: 0 for the first file type, 1 for the second, -1 for none.
  int GetReportFormat() const;
  const std::optional<ReportFileChosen>& Chosen() const { return chosen_; }

 protected:
  void AfterLoad() override;
  Check Validate() override;
  void StoreProperties() override;
  void Finish(bool accepted) override;

 private:
  std::string PathWithExtension() const;

  std::string path_;
  std::int32_t type_ = 0;
  std::optional<ReportFileChosen> chosen_;
  std::function<void(const ReportFileChosen&)> on_chosen_;
};

}  // namespace modeller
