#include "fields/value_arrays.hpp"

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
