// A 64-bit FNV-1a hash over the bytes of plain values: what a view drew an object from, compared
// with what it would draw it from now, so that only a changed object is drawn again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/model-base/geometry.hpp"

namespace modeller::ui {

struct ValueHash {
  std::uint64_t h = 1469598103934665603ull;
  template <class T>
  void Add(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void AddBox(const common::TBox3D& b) {
    for (double v : {b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax}) Add(v);
  }
};

}  // namespace modeller::ui
