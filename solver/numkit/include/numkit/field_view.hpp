// The one non-owning view of a block-shaped array with a ghost layer: indexes v(i, j, k) over
// i = 0..ni+1, j = 0..nj+1, k = 0..nk+1, i fastest. Kernels, pools and both programs take these
// views, so the offset arithmetic lives here only. Grid lines and planes are reached through
// row() and plane(); a view of writable data converts to a read-only one. Bounds are checked in
// debug and sanitizer builds, not in release.
// The element accessors are always inlined in optimised code (numkit/kernel_inline.hpp).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "numkit/kernel_inline.hpp"

namespace solver {

template <typename T>
class FieldView {
 public:
  FieldView() = default;
  // data: element (0, 0, 0); ni, nj, nk: the block's cell counts (without ghosts).
  FieldView(T* data, int ni, int nj, int nk)
      : data_(data), ni_(ni), nj_(nj), nk_(nk), sj_(static_cast<std::int64_t>(ni) + 2),
        sk_((static_cast<std::int64_t>(ni) + 2) * (static_cast<std::int64_t>(nj) + 2)) {}
  // A read-only view of a writable one.
  template <typename U>
    requires(std::is_same_v<const U, T> && !std::is_same_v<U, T>)
  FieldView(const FieldView<U>& other)  // NOLINT: implicit, as a pointer converts to const
      : FieldView(other.data(), other.ni(), other.nj(), other.nk()) {}

  SOLVER_KERNEL_INLINE T& operator()(int i, int j, int k) const {
    assert(data_ != nullptr);
    assert(i >= 0 && i <= ni_ + 1 && j >= 0 && j <= nj_ + 1 && k >= 0 && k <= nk_ + 1);
    return data_[i + sj_ * j + sk_ * k];
  }
  // Start of grid line (j, k): row(j, k)[i] is element (i, j, k).
  SOLVER_KERNEL_INLINE T* row(int j, int k) const {
    assert(data_ != nullptr);
    assert(j >= 0 && j <= nj_ + 1 && k >= 0 && k <= nk_ + 1);
    return data_ + sj_ * j + sk_ * k;
  }
  // Start of plane k: plane(k)[i + row_stride() * j] is element (i, j, k).
  SOLVER_KERNEL_INLINE T* plane(int k) const {
    assert(data_ != nullptr);
    assert(k >= 0 && k <= nk_ + 1);
    return data_ + sk_ * k;
  }
  // Position of (i, j, k) relative to element (0, 0, 0).
  SOLVER_KERNEL_INLINE std::int64_t index(int i, int j, int k) const { return i + sj_ * j + sk_ * k; }
  std::int64_t size() const { return sk_ * (static_cast<std::int64_t>(nk_) + 2); }
  std::span<T> span() const { return {data_, static_cast<std::size_t>(size())}; }
  T* data() const { return data_; }
  int ni() const { return ni_; }
  int nj() const { return nj_; }
  int nk() const { return nk_; }
  std::ptrdiff_t row_stride() const { return static_cast<std::ptrdiff_t>(sj_); }
  std::ptrdiff_t plane_stride() const { return static_cast<std::ptrdiff_t>(sk_); }
  bool same_shape(int ni, int nj, int nk) const { return ni == ni_ && nj == nj_ && nk == nk_; }
  bool valid() const { return data_ != nullptr; }

 private:
  T* data_ = nullptr;
  int ni_ = 0, nj_ = 0, nk_ = 0;
  std::int64_t sj_ = 0, sk_ = 0;
};

}  // namespace solver
