// Reordering a grid's rows by dragging a row heading: a red bar where the row will land, the rows
// scrolling by themselves while the mouse is held above or below them, the owner deciding which
// drops are allowed and moving the row. The dragger knows the grid only through TableRowGrid
// (geometry, scrolling, marker, cursor), so its rules run without a window.
#pragma once

namespace viewer {

// The owner of the rows.
class ITableRowDragDropper {
 public:
  virtual ~ITableRowDragDropper() = default;
  virtual bool CanDragRow(int row) = 0;
  // Whether the row may land at the target; the owner may move the target.
  virtual bool AdjustDropRow(int source, int& target) = 0;
  // The source row takes the target's place, the rows between shift by one (a target of the row
  // count: under the last row).
  virtual void MoveRow(int source, int target) = 0;
};

// What the dragger asks of the grid: y in the coordinates of its cells' area, rows counted from
// 0 (no heading rows inside the area).
class TableRowGrid {
 public:
  virtual ~TableRowGrid() = default;
  virtual int RowCount() const = 0;
  virtual int TopRow() const = 0;     // the first visible row
  virtual int BottomRow() const = 0;  // the last visible row
  virtual int RowTop(int row) const = 0;
  virtual int RowBottom(int row) const = 0;  // one past the row's last pixel
  virtual int AreaWidth() const = 0;
  virtual int AreaHeight() const = 0;
  virtual void ScrollOneRow(int direction) = 0;  // -1 up, 1 down
  virtual void SelectRow(int row) = 0;
  // The 3-pixel marker at y (its top), or hidden.
  virtual void ShowMarker(int y) = 0;
  virtual void HideMarker() = 0;
  virtual void SetDropCursor(bool allowed) = 0;
  virtual void EndDrag() = 0;  // capture released, cursor restored
  virtual void StartScrollTimer(int milliseconds) = 0;
  virtual void StopScrollTimer() = 0;
  virtual bool ScrollTimerRunning() const = 0;
};

struct RowHit {
  bool inside_x = false, inside_rows = false, below_last = false;
  int row = -1;
  int distance = 0;  // pixels above (negative) or below (positive) the rows area
};

class CTableRowDragDropper {
 public:
  CTableRowDragDropper(TableRowGrid& grid, ITableRowDragDropper& owner) : grid_(grid), owner_(owner) {}

  // A press on the heading of `row` (the mouse captured by the caller).
  void ArmDrag(int row);
  void OnMouseMove(int x, int y);
  void OnLButtonUp(int x, int y);
  // The scroll timer, with the pointer where it is now.
  void OnTimer(int x, int y);
  void OnSize();
  void Cancel();

  RowHit HitTest(int x, int y) const;
  // 500 ms within 9 pixels of the rows, 200 below 20, else 100.
  static int ScrollPeriod(int distance);
  // The marker's top for the landing place of row r (past the rows: under the last one).
  int MarkerTop(int row) const;

  bool dragging() const { return dragging_; }
  bool drop_allowed() const { return drop_allowed_; }
  int target() const { return target_; }
  int scroll_direction() const { return direction_; }
  int scroll_period() const { return period_; }

 private:
  void UpdateTarget(const RowHit& hit);
  void PlaceMarker();
  void Finish();

  TableRowGrid& grid_;
  ITableRowDragDropper& owner_;
  bool dragging_ = false, drop_allowed_ = false, armed_ = false;
  int source_ = -1, target_ = -1, last_target_ = -1, clicked_ = -1;
  int direction_ = 0, period_ = 0;
};

}  // namespace viewer
