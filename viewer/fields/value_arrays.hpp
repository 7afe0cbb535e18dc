// Shared buffers of doubles and the strided views over them: a 2-D grid of values (sampled
// planes, sloped faces) and a 3-D block (faces of a component, sub-blocks of a field), with the
// search for a block's extreme and its position. Views sharing a buffer keep it alive.
#pragma once

#include <array>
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
};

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
