// "Write Report File": the window of the report file's form, the file name above its type.
#pragma once

#include <optional>
#include <string>

#include "modeller/forms/reports/write_report_form.hpp"

class wxWindow;

namespace common {
class IUserPrompt;
}

namespace modeller {

// Modal over `parent`, started at `path` and `format`; the file and format chosen, none on Cancel.
std::optional<ReportFileChosen> RunWriteReportDialog(wxWindow* parent, FormHost host, const std::string& path, int format,
                                                     common::IUserPrompt& prompt);

}  // namespace modeller
