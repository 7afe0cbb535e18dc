#include "modeller/grid/editor/grid_ui.hpp"

#include <cmath>

#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

void CGridUi::SetGridAndElements(CGridAndElements* pipeline) {
  pipeline_ = pipeline;
  selection_ = {};
}

CSolverGrid* CGridUi::GetGrid() const { return pipeline_ != nullptr ? pipeline_->GetGrid(false) : nullptr; }

CSolverGrid* CGridUi::Current() const { return pipeline_ != nullptr ? pipeline_->GetCurrentGrid(false) : nullptr; }

GridLine CGridUi::GetSelectedGridLine() const {
  const CSolverGrid* g = Current();
  if (selection_.IsNone() || g == nullptr || selection_.index >= g->Nodes(selection_.axis).Count()) return {};
  return selection_;
}

CGridNode* CGridUi::GetGridLine(const GridLine& line) const {
  CSolverGrid* g = Current();
  if (line.IsNone() || g == nullptr || line.index >= g->Nodes(line.axis).Count()) return nullptr;
  return g->Nodes(line.axis).At(line.index);
}

bool CGridUi::IsMovableGridLine(const GridLine& line) const {
  if (line.IsNone() || pipeline_ == nullptr) return false;
  const CSolverGrid* g = GetGrid();
  if (g == nullptr || g->IsAutomatic() || line.index >= g->Nodes(line.axis).Count()) return false;
  return g->Nodes(line.axis).At(line.index)->GetKind() == node_kinds::kEditable;
}

bool CGridUi::IsAutomaticGrid() const {
  const CSolverGrid* g = GetGrid();
  return g == nullptr || g->IsAutomatic();
}

std::int64_t CGridUi::GetCellCounts(std::int32_t counts[3]) const {
  const CSolverGrid* g = Current();
  if (g == nullptr) return 0;
  std::int64_t product = 1;
  for (int a = 0; a < 3; ++a) {
    counts[a] = std::max(g->Nodes(a).Count() - 1, 0);
    product *= counts[a];
  }
  return product;
}

bool CGridUi::FindGridLine(int axis, const double point[3], GridLine& out) const {
  out = {};
  const CSolverGrid* g = Current();
  if (g == nullptr) return false;
  const std::int32_t cell = g->Nodes(axis).FindCell(point[axis]);
  if (cell < 0) return false;
  out = {axis, cell};
  return true;
}

bool CGridUi::PickGridLine(const TBox3D& box, int skipped_axis, GridLine& out) const {
  out = {};
  const CSolverGrid* g = Current();
  if (g == nullptr) return false;
  const TPoint3D centre = box.GetCentre();
  for (int i = 0; i < 3; ++i) {
    if (i == skipped_axis) continue;
    const std::int32_t n = g->Nodes(i).FindNearestNode(centre[i], node_kinds::kAll);
    if (n < 0) continue;
    const double x = g->Nodes(i).Coord(n);
    if (x < box.min(i) || x > box.max(i)) continue;
    out = {i, n};
    if (g->Nodes(i).At(n)->GetKind() == node_kinds::kEditable) break;
  }
  return !out.IsNone();
}

void CGridUi::SelectGridLine(const GridLine& line) {
  if (line == selection_) return;
  const CSolverGrid* g = Current();
  selection_ = !line.IsNone() && g != nullptr && line.index < g->Nodes(line.axis).Count() ? line : GridLine{};
  doc_.TellGridLinePicked();
}

void CGridUi::SelectNextGridLine() {
  const CSolverGrid* g = Current();
  if (selection_.IsNone() || g == nullptr || selection_.index + 1 >= g->Nodes(selection_.axis).Count()) return;
  ++selection_.index;
  doc_.TellGridLinePicked();
}

void CGridUi::SelectPreviousGridLine() {
  if (selection_.IsNone() || selection_.index - 1 < 0) return;
  --selection_.index;
  doc_.TellGridLinePicked();
}

void CGridUi::Finish(CCommit& commit, bool check) {
  if (pipeline_ != nullptr) pipeline_->StoreCurrentGridLines();
  // Checked within the same step: one undo step for the edit and its check.
  if (check && pipeline_ != nullptr) {
    pipeline_->InvalidateGrid();
    selection_ = {};
    pipeline_->StoreCurrentGridLines();
  }
  commit.Stage(Change::kGridEdited).Push();
}

bool CGridUi::InsertGridLine(int axis, const double point[3]) {
  if (pipeline_ == nullptr || axis < 0 || axis > 2) return false;
  CCommit commit = doc_.Commit(CommitKind::kProject, "Insert Grid Line");
  CSolverGrid* g = GetGrid();
  const std::int32_t index = g != nullptr ? g->AddEditableLine(axis, point[axis]) : -1;
  if (index < 0) return false;
  pipeline_->MarkGridEdited(true);
  selection_ = {axis, index};
  Finish(commit, show_cells);
  return true;
}

bool CGridUi::InsertLinesInCell(const GridLine& line) {
  if (line.IsNone() || pipeline_ == nullptr) return false;
  CSolverGrid* g = GetGrid();
  if (g == nullptr || line.index >= g->Nodes(line.axis).Count() - 1) return false;
  CCommit commit = doc_.Commit(CommitKind::kProject, "Insert Grid Lines");
  g->InsertLines(line.axis, line.index, ins_);
  pipeline_->MarkGridEdited(true);
  selection_ = {line.axis, line.index + 1};
  Finish(commit, show_cells);
  return true;
}

bool CGridUi::MoveGridLine(double x) {
  if (!IsMovableGridLine(selection_)) return false;
  CSolverGrid* g = GetGrid();
  const int axis = selection_.axis;
  if (x < g->GetBox().min(axis) || x > g->GetBox().max(axis)) return false;
  if (g->Nodes(axis).FindNodeNear(x, pipeline_->GetModelTolerance(), node_kinds::kAll, selection_.index) >= 0) return false;
  CCommit commit = doc_.Commit(CommitKind::kProject, "Move Grid Line");
  const std::int32_t index = g->MoveGridLine(axis, selection_.index, x);
  pipeline_->MarkGridEdited(true);
  selection_ = {axis, index};
  Finish(commit);
  return true;
}

bool CGridUi::DeleteSelectedGridLine(const GridLine& line) {
  if (!IsMovableGridLine(line)) return false;
  CCommit commit = doc_.Commit(CommitKind::kProject, "Delete Grid Line");
  GetGrid()->DeleteGridLine(line.axis, line.index);
  selection_ = {};
  pipeline_->MarkGridEdited(true);
  Finish(commit, show_cells);
  return true;
}

void CGridUi::Check() {
  if (pipeline_ == nullptr) return;
  CCommit commit = doc_.Commit(CommitKind::kProject, "Check Grid");
  pipeline_->InvalidateGrid();
  selection_ = {};
  Finish(commit);
}

void CGridUi::Clear() {
  if (pipeline_ == nullptr) return;
  CCommit commit = doc_.Commit(CommitKind::kProject, "Clear Grid");
  pipeline_->GetGrid(false);
  pipeline_->ClearCurrentGrid();
  selection_ = {};
  Finish(commit);
}

void CGridUi::Default() {
  if (pipeline_ == nullptr) return;
  CCommit commit = doc_.Commit(CommitKind::kProject, "Default Grid");
  pipeline_->GetGrid(false);
  pipeline_->RestoreDefaultGrid();
  selection_ = {};
  Finish(commit);
}

void CGridUi::Refine() {
  if (pipeline_ == nullptr) return;
  CCommit commit = doc_.Commit(CommitKind::kProject, "Refine Grid");
  pipeline_->SmoothGrid(true, axis_switch[0] != 0, axis_switch[1] != 0, axis_switch[2] != 0);
  selection_ = {};
  Finish(commit);
}

void CGridUi::Smooth() {
  if (pipeline_ == nullptr) return;
  CCommit commit = doc_.Commit(CommitKind::kProject, "Smooth Grid");
  pipeline_->SmoothGrid(false, axis_switch[0] != 0, axis_switch[1] != 0, axis_switch[2] != 0);
  Finish(commit);
}

void CGridUi::SetAutomaticGrid(bool on) {
  CSolverGrid* g = GetGrid();
  if (g == nullptr) return;
  g->SetAutomatic(on);
  if (on) Default();
}

void CGridUi::LoadOldGridUiData(const GridLine& selection, const CGridInsSettings* settings) {
  selection_ = selection;
  ins_ = settings != nullptr ? *settings : CGridInsSettings{};
}

}  // namespace modeller
