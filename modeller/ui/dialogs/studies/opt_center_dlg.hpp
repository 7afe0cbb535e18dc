// "Tunestra", the optimisation centre's modeless sheet over its form: the tab row, the Study Type
// fields, and on the Case Map page the case list (a report view, each row's icon its case's
// state) beside the page's buttons; Help and Close below. One window at a time: a second opening
// raises it. While a study runs a timer hands each case's end to the study and the list follows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/app/frame_layout.hpp"
#include "modeller/forms/studies/opt_center_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/studies/opt_entries_grid.hpp"
#include "modeller/ui/dialogs/studies/two_line_header.hpp"

class wxImageList;
class wxListCtrl;
class wxTimer;
class wxToggleButton;

namespace modeller {

class CAppObj;
struct FrameWindows;

// The programs the Case Map page starts, from the shell: an argument list without a shell, and
// the viewer with a result file.
struct OptCenterPrograms {
  std::function<bool(const std::vector<std::string>& argv)> start;
  std::function<bool(const std::string& file)> openInViewer;
  std::function<void()> help;  // the program's help, as F1 in the main window opens it
  // The main window's commands the Case Map page carries (the monitor, the solver's priority):
  // run one, and its state (false: disabled; `checked` set).
  std::function<void(int command)> command;
  std::function<bool(int command, bool& checked)> commandState;
  std::function<void()> closeMonitor;
};

class COptCenterDlg : public CPropertyPanel {
 public:
  COptCenterDlg(wxWindow* parent, std::shared_ptr<COptCenterDlgForm> form, CAppObj& app,
                WindowPlacementRecord& placement, std::function<void()> help = {},
                OptSingleObjectChooser chooseOne = {}, const OptCenterPrograms* programs = nullptr);
  ~COptCenterDlg() override;
  wxListCtrl* Cases() const { return cases_; }
  CTwoLineHeader* CasesHeader() const { return header_; }
  // The Case Map page's button of a main-window command (32903, 32874).
  wxToggleButton* CommandButton(int command) const;
  COptCenterDlgForm& Sheet() { return sheet_; }
  // The entry pages' grids: Parameterization, Objective Function, Constraints.
  COptEntriesGrid& EntriesGrid(OptEntryKind kind) { return *grids_.at(static_cast<std::size_t>(kind)); }

 protected:
  void AfterShowForm() override;

 private:
  friend void CloseOptCenter(FrameWindows& windows, const CKelviaDoc& doc);
  void FillCases();
  // Each column at least as wide as its caption and its widest cell; `anew`: exactly so.
  void FitColumns(bool anew);
  void FillHeader();
  void ShowCommandStates();
  void OnTick();
  void Press(int id);

  COptCenterDlgForm& sheet_;
  CAppObj& app_;
  WindowPlacementRecord& placement_;
  wxListCtrl* cases_ = nullptr;
  CTwoLineHeader* header_ = nullptr;
  std::unique_ptr<wxImageList> icons_;
  std::unique_ptr<wxTimer> timer_;
  std::vector<std::unique_ptr<COptEntriesGrid>> grids_;
  bool filling_ = false;
  bool details_shown_ = true;
  CKelviaDoc* doc_ = nullptr;  // busy while the window is open
  // "Show Monitor" and "Yield": the main window's commands on the page.
  std::vector<std::pair<int, wxToggleButton*>> commands_;
  std::function<void(int)> command_;
  std::function<bool(int, bool&)> command_state_;
};

// Whether the optimisation centre's window among `windows` is open with its Network switch on
// (the monitor's command is then off).
bool OptCenterRunsOnNetwork(const FrameWindows& windows);

// The project `doc` closes (another opens in its place): the centre's window open on it goes at
// once, before the document it edits.
void CloseOptCenter(FrameWindows& windows, const CKelviaDoc& doc);

// Command 32939: the open project's optimisation centre, made or the one among `windows` raised;
// null without a project.
COptCenterDlg* OpenOptCenter(wxWindow* parent, CAppObj& app, FrameWindows& windows, WindowPlacementRecord& placement,
                             const OptCenterPrograms& programs);

}  // namespace modeller
