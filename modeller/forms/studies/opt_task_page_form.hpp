// The optimisation centre's "Case Map" page: the cases in a list (the captions and texts of
// case_map_list), the map built, the study started and stopped, a case's project opened in the
// modeller and its results in the viewer, the list copied. The row selected is the list's
// choice; the details box is a read-only edit holding the build's log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modeller/forms/settings/settings_sheet_form.hpp"
#include "platform/process/child_process.hpp"

namespace modeller {

class COptCenter;

// What the page asks of the program around it; a missing road does nothing.
struct OptCenterRuns {
  std::function<bool(std::string& why)> start;  // the study's first case started
  std::function<void()> stop;                   // the solver stopped at its next iteration
  std::function<bool(const platform::LaunchOptions&)> launch;  // a program started, not waited for
  std::function<bool(const std::string& file)> openInViewer;
  std::function<void(const std::string&)> setClipboardText;
  // An information box under a caption of its own (none: the sheet's prompt asks).
  std::function<void(const std::string& caption, const std::string& text)> tellCaptioned;
  std::function<void()> selectServers;  // the solver servers' choice (remote runs)
  std::function<void()> closeMonitor;   // the convergence monitor closed (Network on: its runs are elsewhere)
  std::function<bool()> modelUsable;    // an optimisation's corner holds no conflict (none: not asked)
  std::string programFile;  // the running modeller
  std::string viewer;       // the viewer program; empty when missing
  std::string projectPath;  // the study's project (its result folder beside it)
};

inline constexpr const char* kMsgStopStudyFirst = "You should stop optimization processing first.";  // 649
inline constexpr const char* kMsgCaseMapCopied =
    "Case Map data has been copied to Clipboard. To paste the \ndata, open the desired application and press the Paste "
    "\nbutton, Ctrl-V, or Shift-Insert.";  // 1288

// The modeller started on a case's project: the program and the project as separate arguments,
// never one command text, so that no character of the path can change what runs.
platform::LaunchOptions ViewCaseLaunch(const std::string& program_file, const std::string& project);

class COptCenterTaskPageForm : public CSettingsPageForm {
 public:
  COptCenterTaskPageForm(COptCenter& center, OptCenterRuns runs);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& /*sheet*/) override { return std::nullopt; }
  Check Leave(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& /*sheet*/) override {}
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;

  // The centre's notice: -1 the run ended, -2 the cases changed as a whole, else the case at
  // `index` now in `state` (no row for it: nothing).
  void UpdateCaseRow(CSettingsSheetForm& sheet, std::int32_t state, int index);
  bool IsRunning() const { return running_; }
  bool RunsOnNetwork() const;
  // A study that ended without its notice reaching the page (a scripted run hands the runs on
  // itself) ends here too: the rows and the buttons as the end leaves them.
  void SyncWithStudy(CSettingsSheetForm& sheet);

  const std::vector<std::string>& Captions() const { return captions_; }
  const std::vector<std::vector<std::string>>& Rows() const { return rows_; }
  const std::vector<std::int32_t>& States() const { return states_; }

  // A click on a column's caption: column 0 sorts by case, an objective's column by its value
  // (only when the cases have objectives); the sorted column clicked again sorts the other
  // way. False: the column does not sort. Filling the list again ends the sorting.
  bool SortBy(CSettingsSheetForm& sheet, int column);
  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return sortAscending_; }
  // A click on a row's icon: its case's state as StateAfterIconClick says (restartable only
  // with its fields file); not a change of the project.
  void ClickIcon(int row);
  // The row of the study's best case (-1: none), drawn apart.
  int BestRow() const;

 private:
  void FillCaseList(CSettingsSheetForm& sheet);
  void SelectionRule(CSettingsSheetForm& sheet);
  void ShowDetails(CSettingsSheetForm& sheet);
  // The selected row's case file with `extension` when it exists, else empty.
  std::string SelectedCaseFile(CSettingsSheetForm& sheet, const char* extension);
  // An information box; `captioned`: under the running program's file name.
  void Tell(CSettingsSheetForm& sheet, const std::string& text, bool captioned = false) const;

  COptCenter& center_;
  OptCenterRuns runs_;
  bool running_ = false;
  std::vector<std::string> captions_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<std::int32_t> states_;
  std::vector<int> caseOfRow_;  // a row's case index
  int sortColumn_ = -1;
  bool sortAscending_ = true;
};

}  // namespace modeller
