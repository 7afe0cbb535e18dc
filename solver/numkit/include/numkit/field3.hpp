// Non-owning view of one block-shaped array of reals with a ghost layer: indices
// i = 0..ni+1, j = 0..nj+1, k = 0..nk+1, i fastest. The linear solvers' kernels take these
// views, so the offset arithmetic lives here only. Bounds are checked in debug builds.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace solver::linear {

template <class T>
class Field3 {
 public:
  Field3() = default;
  Field3(T* data, int ni, int nj, int nk)
      : data_(data), ni_(ni), nj_(nj), nk_(nk),
        sj_(static_cast<std::ptrdiff_t>(ni) + 2),
        sk_((static_cast<std::ptrdiff_t>(ni) + 2) * (static_cast<std::ptrdiff_t>(nj) + 2)) {}
  // A view of mutable data converts to a read-only view.
  template <class U, class = std::enable_if_t<std::is_same_v<const U, T> && !std::is_same_v<U, T>>>
  Field3(const Field3<U>& other) : Field3(other.data(), other.ni(), other.nj(), other.nk()) {}

  T& operator()(int i, int j, int k) const {
    assert(i >= 0 && i <= ni_ + 1 && j >= 0 && j <= nj_ + 1 && k >= 0 && k <= nk_ + 1);
    return data_[i + sj_ * j + sk_ * k];
  }
  // Start of grid line (j, k): row(j, k)[i] is element (i, j, k).
  T* row(int j, int k) const {
    assert(j >= 0 && j <= nj_ + 1 && k >= 0 && k <= nk_ + 1);
    return data_ + sj_ * j + sk_ * k;
  }
  T* plane(int k) const { return data_ + sk_ * k; }

  T* data() const { return data_; }
  int ni() const { return ni_; }
  int nj() const { return nj_; }
  int nk() const { return nk_; }
  std::ptrdiff_t row_stride() const { return sj_; }
  std::ptrdiff_t plane_stride() const { return sk_; }
  std::size_t size() const { return static_cast<std::size_t>(sk_ * (static_cast<std::ptrdiff_t>(nk_) + 2)); }
  bool same_shape(int ni, int nj, int nk) const { return ni == ni_ && nj == nj_ && nk == nk_; }

 private:
  T* data_ = nullptr;
  int ni_ = 0, nj_ = 0, nk_ = 0;
  std::ptrdiff_t sj_ = 0, sk_ = 0;
};

// An owning array of that shape, for callers that keep their own arrays (tests, the benchmark,
// the package-resistance program).
template <class T>
class Grid3 {
 public:
  Grid3() = default;
  Grid3(int ni, int nj, int nk, T value = T{})
      : ni_(ni), nj_(nj), nk_(nk),
        values_(static_cast<std::size_t>(ni + 2) * static_cast<std::size_t>(nj + 2) *
                    static_cast<std::size_t>(nk + 2),
                value) {}

  Field3<T> view() { return Field3<T>(values_.data(), ni_, nj_, nk_); }
  Field3<const T> view() const { return Field3<const T>(values_.data(), ni_, nj_, nk_); }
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
