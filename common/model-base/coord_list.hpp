// Coordinate lists (the sorted grid coordinates of one axis) with their snapping operations,
// and the cell walks with which inclined lines, diagonal cuts and ellipses are approximated by
// whole grid cells.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace common {

// One column of cells covered by a shape: the first and last grid index with their shifts
// (-1, 0 or +1). The constant fields are read by the solver-element builder.
struct TCellSpan {
  std::int32_t first = 0;
  std::int32_t first_shift = 0;
  std::int32_t lower_mark = -1;
  std::int32_t last = 0;
  std::int32_t last_shift = 0;
  std::int32_t upper_mark = 1;
  std::int32_t reserved[2] = {0, 0};
};

class TCoordList {
 public:
  TCoordList() = default;
  explicit TCoordList(std::span<const double> coords) : coords_(coords) {}
  std::span<const double> Coords() const { return coords_; }
  int Count() const { return static_cast<int>(coords_.size()); }

  // Snaps value + offset to the nearest coordinate closer than tol (the first wins a tie):
  // value becomes that coordinate - offset. False (value unchanged) when none is that close.
  bool SnapValue(double offset, double& value, double tol) const;
  // The shift that brings a coordinate of `other` (shifted) onto one of this list, the
  // nearest pair closer than tol; false (shift unchanged) when none is.
  bool SnapListToList(const TCoordList& other, double& shift, double tol) const;

  // One span per cell column of the ellipse inscribed in the rectangle of this list (x) and `y`.
  void EllipseCellSpans(const TCoordList& y, std::vector<TCellSpan>& spans) const;
  // One span per cell column on one side of the rectangle's diagonal; the signs pick the
  // corners the diagonal joins.
  void DiagonalCellSpans(int s1, int s2, const TCoordList& y, std::vector<TCellSpan>& spans) const;

 private:
  std::span<const double> coords_;
};

// Moves position onto the nearer of two grids of pitch `step` offset by ref1 and ref2 (a tie
// goes to ref2). A step that is not a positive finite number leaves the position alone.
void SnapToGrid(double step, double ref1, double ref2, double& position);

// The staircase of unit grid steps from (x[i0], y[j0]) to (x[i1], y[j1]) as runs: kind 0 steps
// along x, kind 1 along y; first_kind is the kind of the first run, runs alternate kinds and
// carry the signed step counts. start_kind and end_kind are the first steps taken from each end.
void CellLineWalk(int i0, int i1, int j0, int j1, int start_kind, int end_kind, std::span<const double> x,
                  std::span<const double> y, int& first_kind, std::vector<int>& runs);

}  // namespace common
