#include "modeller/forms/reports/write_report_form.hpp"

#include <filesystem>
#include <system_error>

#include "common/text/user_prompt.hpp"
#include "modeller/document/settings/project_settings.hpp"

namespace modeller {

namespace {

namespace w = write_report_controls;
namespace fs = std::filesystem;

const std::vector<std::string> kFileTypes = {"HTML Report Files (*.htm,*.html)", "XML Report Files (*.xml)"};

}  // namespace

CWriteReportForm::CWriteReportForm(FormHost host, std::string initial_path, int format,
                                   std::function<void(const ReportFileChosen&)> chosen)
    : CToolDlgForm(nullptr, std::move(host)), path_(std::move(initial_path)), on_chosen_(std::move(chosen)) {
  SetCaption("Write Report File");
  Controls().Add(w::kFileName, ControlKind::kEdit);
  type_ = format == 1 ? 1 : 0;
  AddChoice(w::kFileType, &type_, kFileTypes);
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
}

int CWriteReportForm::GetReportFormat() const {
  if (!chosen_) return -1;
  return chosen_->format;
}

void CWriteReportForm::AfterLoad() { Control(w::kFileName)->text = path_; }

std::string CWriteReportForm::PathWithExtension() const {
  const FormControl* name = Controls().Find(w::kFileName, kDialogItself);
  const std::string typed = name != nullptr ? name->text : path_;
  const fs::path path(typed);
  if (path.has_extension() || typed.empty() || typed.back() == '/') return typed;
  const std::string extension = GetReportFileExtension(type_);
  return extension.empty() ? typed : typed + "." + extension;
}

Check CWriteReportForm::Validate() {
  const FormControl* name = Controls().Find(w::kFileName, kDialogItself);
  const std::string typed = name != nullptr ? name->text : std::string();
  std::error_code error;
  // A folder is no file name, whatever extension the type would add.
  if (!typed.empty() && fs::is_directory(typed, error))
    return Refusal{w::kNoFileName, "'" + typed + "' is a folder: please enter the name of the report file.", w::kFileName};
  const std::string path = PathWithExtension();
  if (path.empty() || fs::path(path).filename().empty())
    return Refusal{w::kNoFileName, "Please enter the name of the report file.", w::kFileName};
  // Replacing an existing report is the user's decision; the form stays open on No.
  if (fs::exists(path, error) && Host().prompt != nullptr &&
      !common::AskYesNo(*Host().prompt, path + " already exists.\nDo you want to replace it?"))
    return Refusal{w::kNoFileName, "", w::kFileName};
  return std::nullopt;
}

void CWriteReportForm::StoreProperties() {
  path_ = PathWithExtension();
  Control(w::kFileName)->text = path_;
  chosen_ = ReportFileChosen{path_, type_};
}

void CWriteReportForm::Finish(bool accepted) {
  if (!accepted) chosen_.reset();
  if (chosen_ && on_chosen_) on_chosen_(*chosen_);
}

}  // namespace modeller
