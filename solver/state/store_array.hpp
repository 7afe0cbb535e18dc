// The element store's building blocks: a multi-dimensional array with per-dimension lower
// bounds and the first index varying fastest (so field(n, ib) and table(n, c, k, ib) read as in
// the design), the logical word (-1 true, 0 false, bit 0 tested), and fixed-length blank-padded
// texts. Arrays are created once through the memory guard and never resized.
// An array's element access is always inlined in optimised code (numkit/kernel_inline.hpp).
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "numkit/kernel_inline.hpp"

#include "state/store_memory.hpp"

namespace solver {

// A logical field: an int32 word holding -1 for true and 0 for false; tests look at bit 0.
struct Logical {
  std::int32_t word = 0;
  Logical() = default;
  Logical(bool value) : word(value ? -1 : 0) {}  // NOLINT: implicit by design, fields read like bools
  operator bool() const { return (word & 1) != 0; }
  Logical& operator=(bool value) {
    word = value ? -1 : 0;
    return *this;
  }
};

// A fixed-length text padded with blanks; a text of blanks only (or a leading NUL followed by
// blanks, the "unset" form of some kinds) is empty.
template <std::size_t N>
struct Text {
  std::array<char, N> chars;

  Text() { chars.fill(' '); }
  Text(std::string_view s) { assign(s); }  // NOLINT: implicit so fields take plain strings
  static Text blank() { return Text(); }
  // One NUL character followed by blanks.
  static Text unset() {
    Text t;
    if constexpr (N > 0) t.chars[0] = '\0';
    return t;
  }
  Text& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  void assign(std::string_view s) {
    chars.fill(' ');
    std::copy_n(s.begin(), std::min(s.size(), N), chars.begin());
  }
  static constexpr std::size_t size() { return N; }
  // All N characters.
  std::string_view view() const { return {chars.data(), N}; }
  // Without trailing blanks (and without a lone unset NUL).
  std::string_view trimmed() const {
    std::size_t end = N;
    while (end > 0 && (chars[end - 1] == ' ' || chars[end - 1] == '\0')) --end;
    return {chars.data(), end};
  }
  std::string str() const { return std::string(trimmed()); }
  bool empty() const { return trimmed().empty(); }
  bool operator==(const Text& other) const { return chars == other.chars; }
};

// Multi-dimensional array, first index fastest, each dimension with its own lower bound.
// Bounds are checked in debug and sanitizer builds, not in release.
template <typename T, std::size_t Rank>
class StoreArray {
 public:
  using value_type = T;
  static constexpr std::size_t rank = Rank;

  // Creates the array (extents below 0 count as empty) filled with `value`. Throws
  // StoreAllocationFailure when the size overflows, exceeds the available memory or cannot be
  // allocated; the array then stays absent.
  void create(const std::array<long, Rank>& lower, const std::array<long, Rank>& extent, const T& value = T{}) {
    std::array<long, Rank> ext{};
    for (std::size_t d = 0; d < Rank; ++d) ext[d] = extent[d] > 0 ? extent[d] : 0;
    const auto bytes = Checked_ByteCount(ext, sizeof(T));
    if (!bytes) throw StoreAllocationFailure();
    Reserve_StoreMemory(*bytes);
    std::vector<T> data;
    try {
      data.assign(static_cast<std::size_t>(*bytes / (sizeof(T) ? sizeof(T) : 1)), value);
    } catch (const std::bad_alloc&) {
      throw StoreAllocationFailure();
    } catch (const std::length_error&) {
      throw StoreAllocationFailure();
    }
    data_ = std::move(data);
    std::copy(lower.begin(), lower.end(), lower_);
    std::copy(ext.begin(), ext.end(), extent_);
    exists_ = true;
  }
  // Creates with lower bounds 1 in every dimension.
  void create(const std::array<long, Rank>& extent, const T& value = T{}) {
    std::array<long, Rank> ones;
    ones.fill(1);
    create(ones, extent, value);
  }

  template <typename... I>
  SOLVER_KERNEL_INLINE T& operator()(I... index) {
    static_assert(sizeof...(I) == Rank, "wrong number of indices");
    const long at[Rank] = {static_cast<long>(index)...};
    return data_[offset(at)];
  }
  template <typename... I>
  SOLVER_KERNEL_INLINE const T& operator()(I... index) const {
    static_assert(sizeof...(I) == Rank, "wrong number of indices");
    const long at[Rank] = {static_cast<long>(index)...};
    return data_[offset(at)];
  }

  bool exists() const { return exists_; }
  bool empty() const { return data_.empty(); }
  std::size_t size() const { return data_.size(); }
  long lower(std::size_t d) const { return lower_[d]; }
  long extent(std::size_t d) const { return extent_[d]; }
  long upper(std::size_t d) const { return lower_[d] + extent_[d] - 1; }
  bool contains(const std::array<long, Rank>& index) const {
    for (std::size_t d = 0; d < Rank; ++d)
      if (index[d] < lower_[d] || index[d] > upper(d)) return false;
    return true;
  }
  void fill(const T& value) { std::fill(data_.begin(), data_.end(), value); }
  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }
  // Distance in elements between neighbours along dimension d.
  std::size_t stride(std::size_t d) const {
    std::size_t s = 1;
    for (std::size_t q = 0; q < d; ++q) s *= static_cast<std::size_t>(extent_[q]);
    return s;
  }

 private:
  // Plain arrays: a std::array's element access is a function of its own that code optimised
  // without the kernels' inlining limit (the elements' per-cell look-ups) calls out of line, into
  // the unoptimised copy the tests' code makes.
  SOLVER_KERNEL_INLINE std::size_t offset(const long (&index)[Rank]) const {
    std::size_t off = 0;
    std::size_t stride = 1;
    for (std::size_t d = 0; d < Rank; ++d) {
      assert(index[d] >= lower_[d] && index[d] < lower_[d] + extent_[d]);
      off += static_cast<std::size_t>(index[d] - lower_[d]) * stride;
      stride *= static_cast<std::size_t>(extent_[d]);
    }
    return off;
  }

  std::vector<T> data_;
  long lower_[Rank] = {};
  long extent_[Rank] = {};
  bool exists_ = false;
};

// The usual shapes of element fields.
template <typename T>
using ElemField = StoreArray<T, 2>;          // (n, ib)
using PointTable = StoreArray<double, 4>;    // (n, column, point, ib)
template <typename T>
using ElemArray3 = StoreArray<T, 3>;         // (n, ib, d), (n, side, ib), (k, n, ib), ...

}  // namespace solver
