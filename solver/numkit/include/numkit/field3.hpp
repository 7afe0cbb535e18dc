// The linear solvers' names for the one block view (FieldView) and an owning array of that
// shape, for callers that keep their own arrays (tests, the benchmark, the package-resistance
// program). Grid3 hands out FieldView views of its values.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "numkit/field_view.hpp"

namespace solver::linear {

template <class T>
using Field3 = FieldView<T>;

template <class T>
class Grid3 {
 public:
  Grid3() = default;
  Grid3(int ni, int nj, int nk, T value = T{})
      : ni_(ni), nj_(nj), nk_(nk),
        values_(static_cast<std::size_t>(ni + 2) * static_cast<std::size_t>(nj + 2) *
                    static_cast<std::size_t>(nk + 2),
                value) {}

  FieldView<T> view() { return FieldView<T>(values_.data(), ni_, nj_, nk_); }
  FieldView<const T> view() const { return FieldView<const T>(values_.data(), ni_, nj_, nk_); }
  T& operator()(int i, int j, int k) { return view()(i, j, k); }
  const T& operator()(int i, int j, int k) const { return view()(i, j, k); }
  void fill(T value) { std::fill(values_.begin(), values_.end(), value); }
  std::vector<T>& values() { return values_; }
  const std::vector<T>& values() const { return values_; }
  int ni() const { return ni_; }
  int nj() const { return nj_; }
  int nk() const { return nk_; }

 private:
  int ni_ = 0, nj_ = 0, nk_ = 0;
  std::vector<T> values_;
};

}  // namespace solver::linear
