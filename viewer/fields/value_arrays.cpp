#include "fields/value_arrays.hpp"

#include <algorithm>

namespace viewer {

double* ValueGrid::Init(int rows_, int columns_) {
  buffer = std::make_shared<std::vector<double>>(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
  data = buffer->data();
  columns = columns_;
  column_stride = 1;
  rows = rows_;
  row_stride = columns_;
  return data;
}

void ValueGrid::Release() { *this = ValueGrid{}; }

void ValueGrid::CopyFrom(const ValueGrid& source) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) At(c, r) = source.At(c, r);
}

void ValueGrid::Combine(double a, const ValueGrid& x, double b, const ValueGrid& y) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) At(c, r) = a * x.At(c, r) + b * y.At(c, r);
}

namespace {
template <class Better>
ValueGrid::Extreme SearchGrid(const ValueGrid& g, Better better) {
  if (!g.data || g.rows <= 0 || g.columns <= 0) return {};
  ValueGrid::Extreme e{g.At(0, 0), 0, 0};
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c)
      if (const double v = g.At(c, r); better(v, e.value)) e = {v, r, c};
  return e;
}
}  // namespace

ValueGrid::Extreme ValueGrid::ArgMax() const {
  return SearchGrid(*this, [](double v, double best) { return v > best; });
}

ValueGrid::Extreme ValueGrid::ArgMin() const {
  return SearchGrid(*this, [](double v, double best) { return v < best; });
}

std::unique_ptr<MaskGrid> CreateMaskGrid(int rows, int columns) {
  rows = std::max(rows, 0);
  columns = std::max(columns, 0);
  auto m = std::make_unique<MaskGrid>();
  m->buffer = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  m->data = m->buffer->data();
  m->columns = columns;
  m->column_stride = 1;
  m->rows = rows;
  m->row_stride = columns;
  return m;
}

void DeleteSampleNode(SampleNode& node) {
  node.children.clear();
  DeleteGrid(node.mask);
  for (ValueGrid& g : node.grids) g.Release();
}

namespace {
template <class Better>
ValueBlock::Extreme Search(const ValueBlock& b, Better better) {
  ValueBlock::Extreme e{b.At(0, 0, 0), {0, 0, 0}};
  for (int c = 0; c < b.count[2]; ++c)
    for (int m = 0; m < b.count[1]; ++m)
      for (int a = 0; a < b.count[0]; ++a) {
        const double v = b.At(a, m, c);
        if (better(v, e.value)) e = {v, {c, m, a}};
      }
  return e;
}
}  // namespace

ValueBlock::Extreme ValueBlock::ArgMax() const {
  return Search(*this, [](double v, double best) { return v > best; });
}

ValueBlock::Extreme ValueBlock::ArgMin() const {
  return Search(*this, [](double v, double best) { return v < best; });
}

}  // namespace viewer
