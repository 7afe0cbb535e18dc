// A 1-D array with its own lower index bound (Fortran's x(-1:N+1)): the solver's tables
// keep the index ranges of the design, so loops read as in the algorithms.
// Bounds are checked in debug and sanitizer builds, not in release.
// The element accessors are always inlined in optimised code (numkit/kernel_inline.hpp).
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

#include "numkit/kernel_inline.hpp"

namespace solver {

template <typename T>
class OffsetVector {
 public:
  OffsetVector() = default;
  OffsetVector(long lower, long upper, T value = T{}) { assign(lower, upper, value); }

  void assign(long lower, long upper, T value = T{}) {
    lower_ = lower;
    data_.assign(upper >= lower ? static_cast<std::size_t>(upper - lower + 1) : 0, value);
  }
  SOLVER_KERNEL_INLINE T& operator[](long i) {
    assert(i >= lower_ && i <= upper());
    return data_[static_cast<std::size_t>(i - lower_)];
  }
  SOLVER_KERNEL_INLINE const T& operator[](long i) const {
    assert(i >= lower_ && i <= upper());
    return data_[static_cast<std::size_t>(i - lower_)];
  }
  SOLVER_KERNEL_INLINE long lower() const { return lower_; }
  SOLVER_KERNEL_INLINE long upper() const { return lower_ + static_cast<long>(data_.size()) - 1; }
  SOLVER_KERNEL_INLINE bool contains(long i) const { return i >= lower_ && i <= upper(); }
  std::size_t size() const { return data_.size(); }
  bool empty() const { return data_.empty(); }
  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }
  auto begin() { return data_.begin(); }
  auto end() { return data_.end(); }
  auto begin() const { return data_.begin(); }
  auto end() const { return data_.end(); }

 private:
  long lower_ = 0;
  std::vector<T> data_;
};

// A table indexed by block number 1..NBlocks (index 0 unused), as the design numbers blocks.
template <typename T>
using BlockTable = OffsetVector<T>;

}  // namespace solver
