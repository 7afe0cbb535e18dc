// Where a listing plane of the current block lies: its normal axis, the cells of its table's
// columns and rows, and its face and cell-centre coordinates. Shared by the plane printers,
// the wall-temperature tables and the plane drivers.
#pragma once

#include <array>
#include <cstdint>

#include "state/grid_block.hpp"

namespace solver {

enum class PlaneAxis : int { X = 0, Y = 1, Z = 2 };

struct CellIndex3 {
  int i = 0, j = 0, k = 0;
};

class PlaneGeometry {
 public:
  explicit PlaneGeometry(PlaneAxis axis);

  PlaneAxis axis() const { return axis_; }
  // Cell layers along the normal axis (Ni, Nj or Nk of the current block).
  int layers() const { return layers_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // The cell of layer `layer` under column c and row r.
  CellIndex3 cell(int layer, int c, int r) const {
    switch (axis_) {
      case PlaneAxis::X: return {layer, c, r};
      case PlaneAxis::Y: return {c, layer, r};
      default: return {c, r, layer};
    }
  }
  // Face n (between cells n and n + 1) and the centre of cell n along the normal axis, in m.
  double face(int n) const;
  double centre(int n) const;

 private:
  PlaneAxis axis_;
  std::int32_t block_;
  int layers_ = 0, columns_ = 0, rows_ = 0;
};

}  // namespace solver
