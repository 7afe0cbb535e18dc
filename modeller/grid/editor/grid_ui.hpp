// The grid editor of grid mode: the selected line, the axis switches and the insertion pattern,
// and the line edits and grid commands, each one undo step that hands the lines back to the
// zone's object grid.
#pragma once

#include <cstdint>

#include "common/model-base/geometry.hpp"
#include "modeller/grid/pipeline/grid_and_elements.hpp"

namespace modeller {

class CCommit;
class CKelviaDoc;

// A grid line: its axis and its index in that axis' line array; -1 in both for none.
struct GridLine {
  std::int32_t axis = -1;
  std::int32_t index = -1;
  bool IsNone() const { return index == -1; }
  bool operator==(const GridLine&) const = default;
};

class CGridUi {
 public:
  explicit CGridUi(CKelviaDoc& doc) : doc_(doc) {}
  void SetGridAndElements(CGridAndElements* pipeline);

  CSolverGrid* GetGrid() const;
  GridLine GetSelectedGridLine() const;
  CGridNode* GetGridLine(const GridLine& line) const;
  bool IsMovableGridLine(const GridLine& line) const;
  bool IsAutomaticGrid() const;
  std::int64_t GetCellCounts(std::int32_t counts[3]) const;
  bool FindGridLine(int axis, const double point[3], GridLine& out) const;
  bool PickGridLine(const TBox3D& box, int skipped_axis, GridLine& out) const;

  void SelectGridLine(const GridLine& line);
  void SelectNextGridLine();
  void SelectPreviousGridLine();

  bool InsertGridLine(int axis, const double point[3]);
  bool InsertLinesInCell(const GridLine& line);
  bool MoveGridLine(double x);
  bool DeleteSelectedGridLine(const GridLine& line);

  void Check();
  void Clear();
  void Default();
  void Refine();
  void Smooth();
  void SetAutomaticGrid(bool on);
  // The selection and insertion pattern of an old project.
  void LoadOldGridUiData(const GridLine& selection, const CGridInsSettings* settings);

  CGridInsSettings& InsSettings() { return ins_; }
  std::int32_t axis_switch[3] = {1, 1, 1};
  // Whether the views show the solver-grid cells (then edits run Check).
  bool show_cells = false;

 private:
  // The edit's end: the grid lines kept, checked too when `check` (the cells shown), one step.
  void Finish(CCommit& commit, bool check = false);
  CSolverGrid* Current() const;

  CKelviaDoc& doc_;
  CGridAndElements* pipeline_ = nullptr;
  GridLine selection_;
  CGridInsSettings ins_;
};

}  // namespace modeller
