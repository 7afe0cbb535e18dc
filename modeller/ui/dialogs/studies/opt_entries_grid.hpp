// The grid of an optimisation-centre entry page over its form: a row an entry, its text red
// while the study cannot use it, and below it the status line saying why the current row
// cannot be used. The current row's cells edit in place as the form says: the object cell with
// a "..." button at its right end, the two lists as drop-down lists, the value as a text field.
// Insert, Delete and F2 are the page's keys (Delete and Remove take every selected row); Tab
// leaves the grid. The pointer resting on a row 400 ms shows its object's path in a tip.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <vector>

#include "common/ui/grid_control.hpp"
#include "modeller/ui/look/tree_icons.hpp"

class wxButton;

namespace common {
class CMonitorProbeTip;
}

namespace modeller {

class CIconedStatusLineWnd;
class CObjectCellRenderer;
class CNodeObj;
class CSettingsSheetForm;
class COptCenterEntriesPageForm;

// "Select Object" in single selection from the row's object (nothing: cancelled).
using OptSingleObjectChooser = std::function<std::vector<CNodeObj*>(CNodeObj* initial)>;

class COptEntriesGrid final : public common::CMyUG::IUGhelper {
 public:
  // `changed`: after an edit the form took (the sheet shows the form again).
  COptEntriesGrid(wxWindow* parent, CSettingsSheetForm& sheet, COptCenterEntriesPageForm& page, int panel,
                  OptSingleObjectChooser choose, std::function<void()> changed);
  // The grid goes with it: its events and pending calls name this object.
  ~COptEntriesGrid();
  COptEntriesGrid(const COptEntriesGrid&) = delete;
  COptEntriesGrid& operator=(const COptEntriesGrid&) = delete;
  common::CMyUG* Window() const { return grid_; }
  // Shown while the object cell is being edited.
  wxButton* CallButton() const { return button_; }
  CIconedStatusLineWnd* StatusLine() const { return status_; }
  common::CMonitorProbeTip* PathTip() const { return tip_; }
  // The object column's icons: the objects tree's pictures, and each row's index among them.
  wxImageList& ObjectIcons() { return icons_.Icons(); }
  int ObjectIconOf(int row) const;
  void Fill();
  // The current cell's editor (F2, a double click).
  void StartEdit();

  void OnDoubleClicked(int col, int row) override;
  void OnKeyDown(int* key, bool processed) override;
  void OnCellChanged(int old_col, int new_col, int old_row, int new_row) override;
  void OnTab() override { grid_->LeaveGrid(true); }
  void OnShiftTab() override { grid_->LeaveGrid(false); }

 private:
  int CurrentRow() const;
  void SetRowEditors(int row);
  void CellEdited(int row, int column);
  void ShowCallButton(int row);
  void ShowUnitsMenu(int row);
  void ObjectChosen();
  void SizeColumns();
  void HandOverSelection();
  void ShowPathTip();
  void HidePathTip();

  ui::TreeIcons icons_;  // before the grid, whose renderer draws from it
  std::vector<int> rowIcons_;
  CObjectCellRenderer* objectCell_;  // one reference a cell of column 0, one ours
  CSettingsSheetForm& sheet_;
  COptCenterEntriesPageForm& page_;
  int panel_;
  OptSingleObjectChooser choose_;
  std::function<void()> changed_;
  common::CMyUG* grid_;
  wxButton* button_;
  CIconedStatusLineWnd* status_;
  common::CMonitorProbeTip* tip_;
  wxTimer hover_;
  wxPoint pointer_;  // where the pointer last rested, on the screen
  bool filling_ = false;
};

}  // namespace modeller
