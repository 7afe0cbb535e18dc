// Shared buffers of doubles and the strided views over them: a 2-D grid of values (sampled
// planes, sloped faces) and a 3-D block (faces of a component, sub-blocks of a field), with the
// search for a block's extreme and its position. Views sharing a buffer keep it alive.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace viewer {

using SharedValueArray = std::shared_ptr<std::vector<double>>;

struct ValueGrid {
  double* data = nullptr;
  int columns = 0, column_stride = 0, rows = 0, row_stride = 0;
  SharedValueArray buffer;

  double* Init(int rows_, int columns_);
  void Release();
  double& At(int c, int r) const { return data[c * column_stride + r * row_stride]; }

  // Element by element over this grid's rows and columns, each side with its own strides (a
  // view with swapped strides copies transposed).
  void CopyFrom(const ValueGrid& source);
  // a X + b Y, element by element (the blend of two neighbouring planes).
  void Combine(double a, const ValueGrid& x, double b, const ValueGrid& y);

  struct Extreme {
    double value = 0;
    int row = 0, column = 0;
  };
  // The first largest (smallest) element, rows in order, columns within; NaN never wins. An
  // empty grid gives 0 at (0, 0).
  Extreme ArgMax() const;
  Extreme ArgMin() const;
};

// A grid of bytes (1: the cell is drawn) with the same view fields.
struct MaskGrid {
  std::uint8_t* data = nullptr;
  int columns = 0, column_stride = 0, rows = 0, row_stride = 0;
  std::shared_ptr<std::vector<std::uint8_t>> buffer;
  std::uint8_t& At(int c, int r) const { return data[c * column_stride + r * row_stride]; }
};

// A dense mask of its own buffer, all bytes 0; a negative size counts as 0.
std::unique_ptr<MaskGrid> CreateMaskGrid(int rows, int columns);

// Releases the grid's share of its buffer and the grid itself; the pointer becomes null.
template <class Grid>
void DeleteGrid(std::unique_ptr<Grid>& grid) {
  grid.reset();
}

// A section's sampled data: child nodes, value grids and the mask.
struct SampleNode {
  std::vector<std::unique_ptr<SampleNode>> children;
  std::vector<ValueGrid> grids;
  std::unique_ptr<MaskGrid> mask;
};
// Deletes the children, then the mask, and releases the value grids (their views cleared).
void DeleteSampleNode(SampleNode& node);

struct ValueBlock {
  double* data = nullptr;
  std::array<int, 3> count{}, stride{};  // innermost first
  SharedValueArray buffer;

  void Clear() { *this = ValueBlock{}; }
  void Release() { Clear(); }
  double& At(int a, int b, int c) const { return data[a * stride[0] + b * stride[1] + c * stride[2]]; }

  struct Extreme {
    double value = 0;
    std::array<int, 3> at{};  // outermost, middle, innermost
  };
  // The first largest (smallest) element in visiting order, innermost fastest; NaN never wins.
  Extreme ArgMax() const;
  Extreme ArgMin() const;
};

}  // namespace viewer
