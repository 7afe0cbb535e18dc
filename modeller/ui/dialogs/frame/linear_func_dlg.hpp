// The table dialog (221) of a dependent value: its points in a grid (one row a point, a last
// empty row while a new point is typed in) and on the graph beside it, both editing the table
// dialog's form, so the two always show one table. OK runs the form's point check: a refused
// point's message is shown and its row made current; the dialog stays open.
#pragma once

#include <wx/dialog.h>

#include <memory>

#include "common/ui/grid_control.hpp"
#include "modeller/ui/dialogs/frame/graph_editor_wnd.hpp"

namespace common {
class IUserPrompt;
}

namespace modeller {

class CTableDlgForm;
class CLinearFuncDlgForm;
class CTableSourceControls;

class CLinearFuncDlg : public wxDialog, public IGraphPointEditor, public common::CMyUG::IUGhelper {
 public:
  CLinearFuncDlg(wxWindow* parent, std::shared_ptr<CTableDlgForm> form, common::IUserPrompt& prompt);
  ~CLinearFuncDlg() override;
  // The "Temperature Source" group and "Altit&ude Adjust" (their controls by id; null when the
  // table has neither).
  wxWindow* SourceControl(int id) const;

  common::CMyUG* Grid() const { return grid_; }
  CGraphEditorWnd* Graph() const { return graph_; }
  bool HasPendingRow() const { return pending_; }

  // IGraphPointEditor, in the units shown.
  std::int32_t GetCount() const override;
  void GetPoint(std::int32_t index, double& x, double& y) const override;
  std::int32_t GetSelected() const override;
  void Select(std::int32_t index) override;
  std::int32_t MovePoint(std::int32_t index, double x, double y) override;
  std::int32_t InsertPoint(double x, double y) override;
  void DeletePoint(std::int32_t index) override;

  // IUGhelper: Enter adds, Delete removes, Tab leaves the grid; a new cell shows on the graph.
  void OnKeyDown(int* key, bool processed) override;
  void OnCellChanged(int old_col, int new_col, int old_row, int new_row) override;
  void OnTab() override { grid_->LeaveGrid(true); }
  void OnShiftTab() override { grid_->LeaveGrid(false); }

 private:
  CLinearFuncDlgForm& Table() const;
  // The grid from the points (and the pending row, kept as typed); `current` the row made current.
  void Reload(int current);
  void OnCellEdited(wxGridEvent& event);
  void CommitPendingRow(int column);
  void Add();
  void Remove();
  void RemoveAll();
  // "CP" and "PS": the table as text on the clipboard and back.
  void Copy();
  void Paste();
  void Ok();
  // The points edit as the altitude adjustment allows (while it is on, they are shown only).
  void FollowAltitude();

  std::shared_ptr<CTableDlgForm> form_;
  common::IUserPrompt& prompt_;
  common::CMyUG* grid_ = nullptr;
  CGraphEditorWnd* graph_ = nullptr;
  std::unique_ptr<CTableSourceControls> source_;
  bool pending_ = false;  // the grid's last row is a point being typed in
};

}  // namespace modeller
