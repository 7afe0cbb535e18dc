#include "controls/table_row_dragger.hpp"

#include <cstdlib>

namespace viewer {

RowHit CTableRowDragDropper::HitTest(int x, int y) const {
  RowHit hit;
  const int n = grid_.RowCount();
  hit.inside_x = x >= 0 && x < grid_.AreaWidth();
  if (y < 0) {
    hit.row = n > 0 ? grid_.TopRow() - 1 : -1;
    hit.distance = y;
    return hit;
  }
  if (y >= grid_.AreaHeight()) {
    hit.distance = y - grid_.AreaHeight() + 1;
    if (n > 0) {
      const int bottom = grid_.BottomRow();
      hit.row = grid_.RowBottom(bottom) <= grid_.AreaHeight() && bottom + 1 <= n ? bottom + 1 : bottom;
    } else {
      hit.row = n;
    }
    return hit;
  }
  hit.inside_rows = true;
  for (int r = n > 0 ? grid_.TopRow() : n; r >= 0 && r < n; ++r)
    if (grid_.RowBottom(r) > y) {
      hit.row = r;
      return hit;
    }
  hit.row = n;
  hit.below_last = true;
  return hit;
}

int CTableRowDragDropper::ScrollPeriod(int distance) {
  const int d = std::abs(distance);
  if (d <= 9) return 500;
  if (d < 20) return 200;
  return 100;
}

int CTableRowDragDropper::MarkerTop(int row) const {
  const int n = grid_.RowCount();
  const int edge = row < n ? grid_.RowTop(row) : (n > 0 ? grid_.RowBottom(n - 1) : 0);
  return edge - 2;
}

void CTableRowDragDropper::ArmDrag(int row) {
  armed_ = true;
  clicked_ = row;
}

void CTableRowDragDropper::OnMouseMove(int x, int y) {
  if (armed_ && !dragging_) {
    const RowHit hit = HitTest(x, y);
    if (hit.inside_x && hit.inside_rows && !hit.below_last && owner_.CanDragRow(hit.row)) {
      source_ = target_ = last_target_ = hit.row;
      dragging_ = true;
      drop_allowed_ = false;
    }
  }
  if (!dragging_) {
    armed_ = false;
    return;
  }
  const RowHit hit = HitTest(x, y);
  if (hit.inside_rows) {
    if (grid_.ScrollTimerRunning()) grid_.StopScrollTimer();
    direction_ = 0;
  } else {
    direction_ = hit.distance < 0 ? -1 : 1;
    period_ = ScrollPeriod(hit.distance);
    if (!grid_.ScrollTimerRunning()) grid_.StartScrollTimer(period_);
  }
  UpdateTarget(hit);
}

void CTableRowDragDropper::UpdateTarget(const RowHit& hit) {
  if (hit.row == last_target_) return;
  last_target_ = target_ = hit.row;
  int accepted = target_;
  if (target_ != source_ && target_ >= 0 && owner_.AdjustDropRow(source_, accepted)) {
    target_ = accepted;
    PlaceMarker();
    grid_.SetDropCursor(true);
    drop_allowed_ = true;
  } else {
    grid_.HideMarker();
    grid_.SetDropCursor(false);
    drop_allowed_ = false;
  }
}

void CTableRowDragDropper::PlaceMarker() {
  // Where the row lands: above the target moving up, under it moving down.
  grid_.ShowMarker(MarkerTop(target_ < source_ ? target_ : target_ + 1));
}

void CTableRowDragDropper::OnTimer(int x, int y) {
  const int n = grid_.RowCount();
  if (direction_ < 0 && n > 0 && grid_.TopRow() > 0) grid_.ScrollOneRow(-1);
  if (direction_ > 0 && n > 0 && grid_.BottomRow() < n - 1) grid_.ScrollOneRow(1);
  UpdateTarget(HitTest(x, y));
  if (dragging_ && direction_ != 0) grid_.StartScrollTimer(period_);
}

void CTableRowDragDropper::OnLButtonUp(int, int) {
  armed_ = false;
  if (!dragging_) {
    // A click on a heading selects its row.
    if (clicked_ >= 0 && clicked_ < grid_.RowCount()) grid_.SelectRow(clicked_);
    grid_.EndDrag();
    return;
  }
  const bool drop = drop_allowed_;
  const int source = source_, target = target_;
  Finish();
  if (drop) owner_.MoveRow(source, target);  // the row count: under the last row
}

void CTableRowDragDropper::OnSize() {
  if (dragging_ && drop_allowed_) PlaceMarker();
}

void CTableRowDragDropper::Cancel() {
  armed_ = false;
  if (dragging_) Finish();
}

void CTableRowDragDropper::Finish() {
  grid_.StopScrollTimer();
  grid_.HideMarker();
  grid_.EndDrag();
  dragging_ = false;
  drop_allowed_ = false;
  direction_ = 0;
}

}  // namespace viewer
