// Radiation surfaces by normal axis, plane and square buckets of cells on the plane, so that
// the clip and the crossing split look only at surfaces that can share a cell with the one in
// hand instead of at the whole list.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "modeller/grid/elements/rad_surfaces.hpp"

namespace modeller {

class RadSurfaceBuckets {
 public:
  explicit RadSurfaceBuckets(std::int32_t cells_per_bucket = 8) : size_(cells_per_bucket) {}

  // Files surface `index` under every bucket its rectangle covers; a rectangle without cells is
  // left out (it can neither overlap nor cross anything).
  void Add(const CRadSurface& s, std::uint32_t index);

  // The indices, ascending and each once, of the surfaces of normal `axis` on `plane` whose
  // rectangle may cover a cell of [cells1[0], cells1[1]) x [cells2[0], cells2[1]) (cell indices
  // on the plane's first and second in-plane axes). `out` is replaced.
  void Collect(int axis, std::int32_t plane, const std::int32_t cells1[2], const std::int32_t cells2[2],
               std::vector<std::uint32_t>& out) const;

  // The planes of normal `axis` holding a surface, strictly between `lo` and `hi`, ascending.
  template <typename F>
  void ForPlanesBetween(int axis, std::int32_t lo, std::int32_t hi, F&& visit) const {
    for (auto it = planes_[axis].upper_bound(lo); it != planes_[axis].end() && it->first < hi; ++it) visit(it->first);
  }

 private:
  using Plane = std::unordered_map<std::uint64_t, std::vector<std::uint32_t>>;
  std::int32_t Bucket(std::int32_t cell) const;
  static std::uint64_t Key(std::int32_t b1, std::int32_t b2) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(b1)) << 32) | static_cast<std::uint32_t>(b2);
  }

  std::int32_t size_;
  std::map<std::int32_t, Plane> planes_[3];
};

}  // namespace modeller
