// A 64-bit hash over the words of plain values: what a view drew an object from, compared with
// what it would draw it from now, so that only a changed object is drawn again. A whole 8-byte
// word is mixed in at a time (a large board hashes hundreds of thousands of coordinates on every
// move); the shift after each multiplication carries a change in a word's high bits down, so
// that changes in two words do not cancel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "common/model-base/geometry.hpp"

namespace modeller::ui {

struct ValueHash {
  std::uint64_t h = 1469598103934665603ull;
  template <class T>
  void Add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    std::size_t i = 0;
    for (; i + 8 <= sizeof(T); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      Mix(w);
    }
    if (i < sizeof(T)) {
      std::uint64_t w = 0;
      std::memcpy(&w, p + i, sizeof(T) - i);
      Mix(w ^ (static_cast<std::uint64_t>(sizeof(T) - i) << 59));
    }
  }
  void AddBox(const common::TBox3D& b) {
    for (double v : {b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax}) Add(v);
  }

 private:
  void Mix(std::uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
};

}  // namespace modeller::ui
