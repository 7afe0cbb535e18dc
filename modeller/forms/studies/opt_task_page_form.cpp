#include "modeller/forms/studies/opt_task_page_form.hpp"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "common/files/file_ops.hpp"
#include "modeller/forms/studies/case_map_list.hpp"
#include "modeller/forms/studies/opt_center_ids.hpp"
#include "modeller/studies/opt_center.hpp"

namespace modeller {

namespace {
namespace oc = opt_center_controls;
constexpr const char* kDetailsShown = "<< Details";   // 1148
constexpr const char* kDetailsHidden = "Details >>";  // 1149
}  // namespace

platform::LaunchOptions ViewCaseLaunch(const std::string& program_file, const std::string& project) {
  platform::LaunchOptions launch;
  launch.program = program_file;
  launch.arguments = {project};
  launch.workingFolder = std::filesystem::path(program_file).parent_path().string();
  // The case's modeller runs on its own: no keys from us, its output not kept.
  launch.stdinPath = launch.outputPath = "/dev/null";
  return launch;
}

COptCenterTaskPageForm::COptCenterTaskPageForm(COptCenter& center, OptCenterRuns runs)
    : CSettingsPageForm("Case Map"), center_(center), runs_(std::move(runs)) {}

void COptCenterTaskPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  for (int id : {oc::kBuildMap, oc::kStart, oc::kStop, oc::kCopy, oc::kViewCase, oc::kViewPlot, oc::kServers})
    sheet.AddButtonOn(id, page);
  sheet.AddCheckBox(oc::kDetails, page);
  sheet.AddCheckBox(oc::kNetwork, page);
  sheet.AddChoiceBox(oc::kCaseList, page, {});
  sheet.AddEdit(oc::kDetailsBox, page);
}

void COptCenterTaskPageForm::Load(CSettingsSheetForm& sheet) {
  running_ = running_ || center_.IsStudyRunning();
  sheet.At(oc::kDetails).value = center_.showDetails != 0 ? 1 : 0;
  sheet.At(oc::kNetwork).value = center_.runOnNetwork != 0 ? 1 : 0;
  sheet.SetEnabled(oc::kStop, running_);
  sheet.SetEnabled(oc::kNetwork, !running_);
  ShowDetails(sheet);
  FillCaseList(sheet);
}

void COptCenterTaskPageForm::FillCaseList(CSettingsSheetForm& sheet) {
  const common::CUnitsTable& units = *sheet.Sheet().units;
  captions_ = CaseMapCaptions(center_, units);
  rows_.clear();
  states_.clear();
  caseOfRow_.clear();
  FormControl& list = sheet.At(oc::kCaseList);
  list.items.clear();
  for (int i = 0; i < center_.CaseCount(); ++i) {
    const COptCenterCase& c = center_.GetCase(i);
    rows_.push_back(CaseMapCells(c, units));
    states_.push_back(c.state);
    caseOfRow_.push_back(i);
    list.items.push_back(rows_.back().front());
  }
  list.value = -1;
  sortColumn_ = -1;
  sortAscending_ = true;
  sheet.SetEnabled(oc::kStart, center_.IsCaseMapCurrent() && !running_);
  SelectionRule(sheet);
}

void COptCenterTaskPageForm::SelectionRule(CSettingsSheetForm& sheet) {
  sheet.SetEnabled(oc::kViewPlot, !runs_.viewer.empty() && !SelectedCaseFile(sheet, ".plt").empty());
  sheet.SetEnabled(oc::kViewCase, !SelectedCaseFile(sheet, ".hcb").empty());
}

std::string COptCenterTaskPageForm::SelectedCaseFile(CSettingsSheetForm& sheet, const char* extension) {
  const int row = sheet.At(oc::kCaseList).value;
  if (row < 0 || row >= static_cast<int>(caseOfRow_.size())) return {};
  const int index = caseOfRow_[static_cast<std::size_t>(row)];
  if (index < 0 || index >= center_.CaseCount()) return {};
  const std::string file = center_.GetResultFolder(runs_.projectPath) + center_.GetCase(index).name + extension;
  return common::FileExists(file) ? file : std::string();
}

void COptCenterTaskPageForm::ShowDetails(CSettingsSheetForm& sheet) {
  const bool shown = sheet.At(oc::kDetails).value != 0;
  sheet.At(oc::kDetails).text = shown ? kDetailsShown : kDetailsHidden;
  sheet.SetShown(oc::kDetailsBox, shown);
  sheet.SetEnabled(oc::kNetwork, !running_);
}

void COptCenterTaskPageForm::Tell(CSettingsSheetForm& sheet, const std::string& text, bool captioned) const {
  if (captioned && runs_.tellCaptioned && !runs_.programFile.empty()) {
    runs_.tellCaptioned(std::filesystem::path(runs_.programFile).filename().string(), text);
    return;
  }
  if (sheet.Sheet().prompt != nullptr)
    sheet.Sheet().prompt->Ask(text, common::PromptButtons::Ok, common::PromptIcon::Information);
}

Check COptCenterTaskPageForm::Leave(CSettingsSheetForm& /*sheet*/) {
  if (running_) return Refusal{649, kMsgStopStudyFirst, 0};
  return std::nullopt;
}

PressOutcome COptCenterTaskPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id == oc::kDetails) {
    center_.showDetails = sheet.At(id).value != 0 ? 1 : 0;
    ShowDetails(sheet);
    return std::nullopt;
  }
  if (id == oc::kNetwork) {
    center_.runOnNetwork = sheet.At(id).value != 0 ? 1 : 0;
    if (center_.runOnNetwork != 0 && runs_.closeMonitor) runs_.closeMonitor();
    return std::nullopt;
  }
  if (id == oc::kCaseList) {
    SelectionRule(sheet);
    return std::nullopt;
  }
  const bool stopping = id == oc::kStop || (id == oc::kBuildMap && running_);
  if (stopping) {
    center_.RequestStop();
    if (runs_.stop) runs_.stop();
    return PressOutcome::Done(false);
  }
  if (id == oc::kBuildMap) {
    std::string log;
    center_.BuildCaseMap(*sheet.Sheet().doc, [&log](const std::string& line) { log += line + "\r\n"; }, runs_.modelUsable);
    sheet.At(oc::kDetailsBox).text = log;
    FillCaseList(sheet);
    return PressOutcome::Done(false);
  }
  if (id == oc::kStart) {
    const bool waiting = std::any_of(states_.begin(), states_.end(), [](std::int32_t s) { return s == 1 || s == 5; });
    if (center_.studyType == 0 && !waiting) return PressOutcome::Done(false);
    if (!runs_.start) return PressOutcome::Done(false);
    running_ = true;
    sheet.SetEnabled(oc::kStart, false);
    sheet.SetEnabled(oc::kNetwork, false);
    sheet.SetEnabled(oc::kStop, true);
    std::string why;
    if (!runs_.start(why)) {
      if (!why.empty()) sheet.At(oc::kDetailsBox).text += why + "\r\n";
      UpdateCaseRow(sheet, 0, -1);
    }
    FillCaseList(sheet);
    return PressOutcome::Done(false);
  }
  if (id == oc::kCopy) {
    if (rows_.empty()) return PressOutcome::Done(false);
    if (runs_.setClipboardText) runs_.setClipboardText(CaseMapCopyText(captions_, states_, rows_));
    Tell(sheet, kMsgCaseMapCopied, true);
    return PressOutcome::Done(false);
  }
  if (id == oc::kViewCase) {
    const std::string project = SelectedCaseFile(sheet, ".hcb");
    if (!project.empty() && runs_.launch && !runs_.programFile.empty())
      (void)runs_.launch(ViewCaseLaunch(runs_.programFile, project));
    return PressOutcome::Done(false);
  }
  if (id == oc::kViewPlot) {
    const std::string plot = runs_.viewer.empty() ? std::string() : SelectedCaseFile(sheet, ".plt");
    if (!plot.empty() && runs_.openInViewer) (void)runs_.openInViewer(plot);
    return PressOutcome::Done(false);
  }
  if (id == oc::kServers) {
    if (runs_.selectServers) runs_.selectServers();
    return PressOutcome::Done(false);
  }
  return PressOutcome::Unknown();
}

void COptCenterTaskPageForm::UpdateCaseRow(CSettingsSheetForm& sheet, std::int32_t state, int index) {
  if (index == -1) {
    running_ = false;
    sheet.SetEnabled(oc::kStart, center_.IsCaseMapCurrent());
    sheet.SetEnabled(oc::kNetwork, true);
    sheet.SetEnabled(oc::kStop, false);
    return;
  }
  if (index == -2) {
    FillCaseList(sheet);
    return;
  }
  for (std::size_t row = 0; row < caseOfRow_.size(); ++row) {
    if (caseOfRow_[row] != index || index >= center_.CaseCount()) continue;
    // The whole row again: the server, and once solved the objective and constraint values.
    rows_[row] = CaseMapCells(center_.GetCase(index), *sheet.Sheet().units);
    states_[row] = state;
    return;
  }
}

void COptCenterTaskPageForm::SyncWithStudy(CSettingsSheetForm& sheet) {
  if (!running_ || center_.IsStudyRunning()) return;
  UpdateCaseRow(sheet, 0, -1);
  FillCaseList(sheet);
}

bool COptCenterTaskPageForm::SortBy(CSettingsSheetForm& sheet, int column) {
  if (center_.CaseCount() == 0) return false;
  const COptCenterCase& first = center_.GetCase(0);
  const int params = static_cast<int>(first.params.size()), objectives = static_cast<int>(first.objectives.size());
  const int objective = column - params - 2;
  if (objectives == 0 || (column != 0 && (objective < 0 || objective >= objectives))) return false;
  sortAscending_ = column != sortColumn_ || !sortAscending_;
  sortColumn_ = column;
  // The value of a case's objective, none for a case without it (such cases compare equal).
  const auto value = [&](int index, double& v) {
    if (index < 0 || index >= center_.CaseCount()) return false;
    const COptCenterCase& c = center_.GetCase(index);
    if (objective >= static_cast<int>(c.objectives.size())) return false;
    v = c.objectives[static_cast<std::size_t>(objective)]->value;
    return true;
  };
  const auto compare = [&](int a, int b) {
    if (column == 0) return a < b ? -1 : a > b ? 1 : 0;
    double x = 0, y = 0;
    if (!value(a, x) || !value(b, y)) return 0;
    return x < y ? -1 : x == y ? 0 : 1;
  };
  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = compare(caseOfRow_[a], caseOfRow_[b]);
    return sortAscending_ ? c < 0 : c > 0;
  });
  FormControl& list = sheet.At(oc::kCaseList);
  const int selected = list.value >= 0 && list.value < static_cast<int>(caseOfRow_.size())
                           ? caseOfRow_[static_cast<std::size_t>(list.value)]
                           : -1;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::int32_t> states;
  std::vector<int> cases;
  list.items.clear();
  list.value = -1;
  for (std::size_t i : order) {
    rows.push_back(std::move(rows_[i]));
    states.push_back(states_[i]);
    cases.push_back(caseOfRow_[i]);
    list.items.push_back(rows.back().front());
    if (cases.back() == selected) list.value = static_cast<int>(cases.size()) - 1;
  }
  rows_ = std::move(rows);
  states_ = std::move(states);
  caseOfRow_ = std::move(cases);
  return true;
}

void COptCenterTaskPageForm::ClickIcon(int row) {
  if (row < 0 || row >= static_cast<int>(caseOfRow_.size())) return;
  const int index = caseOfRow_[static_cast<std::size_t>(row)];
  if (index < 0 || index >= center_.CaseCount()) return;
  COptCenterCase& c = center_.GetCase(index);
  const std::string fields = center_.GetResultFolder(runs_.projectPath) + c.name + ".fld";
  c.state = StateAfterIconClick(c.state, common::IsWritableFile(fields));
  states_[static_cast<std::size_t>(row)] = c.state;
}

bool COptCenterTaskPageForm::RunsOnNetwork() const { return center_.runOnNetwork != 0; }

int COptCenterTaskPageForm::BestRow() const {
  const auto at = std::find(caseOfRow_.begin(), caseOfRow_.end(), center_.bestCase);
  return center_.bestCase >= 0 && at != caseOfRow_.end() ? static_cast<int>(at - caseOfRow_.begin()) : -1;
}

}  // namespace modeller
