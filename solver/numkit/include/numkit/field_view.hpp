// Non-owning view of one block's array in a pool: indexes v(i, j, k) over the block with its
// ghost layer (0..Ni+1, 0..Nj+1, 0..Nk+1), i fastest. Kernels take views; the offset
// arithmetic of the pools lives here only. Bounds are checked in debug and sanitizer builds.
#pragma once

#include <cassert>
#include <cstdint>
#include <span>
#include <type_traits>

namespace solver {

template <typename T>
class FieldView {
 public:
  FieldView() = default;
  // data: element (0, 0, 0); ni, nj, nk: the block's cell counts (without ghosts).
  FieldView(T* data, int ni, int nj, int nk) : data_(data), ni_(ni), nj_(nj), nk_(nk) {}
  // A read-only view of a writable one.
  template <typename U>
    requires std::is_same_v<const U, T>
  FieldView(const FieldView<U>& other)  // NOLINT: implicit, as a pointer converts to const
      : data_(other.data()), ni_(other.ni()), nj_(other.nj()), nk_(other.nk()) {}

  T& operator()(int i, int j, int k) const {
    assert(data_ != nullptr);
    assert(i >= 0 && i <= ni_ + 1 && j >= 0 && j <= nj_ + 1 && k >= 0 && k <= nk_ + 1);
    return data_[index(i, j, k)];
  }
  // Position of (i, j, k) relative to element (0, 0, 0).
  std::int64_t index(int i, int j, int k) const {
    return i + static_cast<std::int64_t>(ni_ + 2) * (j + static_cast<std::int64_t>(nj_ + 2) * k);
  }
  std::int64_t size() const {
    return static_cast<std::int64_t>(ni_ + 2) * (nj_ + 2) * (nk_ + 2);
  }
  std::span<T> span() const { return {data_, static_cast<std::size_t>(size())}; }
  T* data() const { return data_; }
  int ni() const { return ni_; }
  int nj() const { return nj_; }
  int nk() const { return nk_; }
  bool valid() const { return data_ != nullptr; }

 private:
  T* data_ = nullptr;
  int ni_ = 0, nj_ = 0, nk_ = 0;
};

}  // namespace solver
