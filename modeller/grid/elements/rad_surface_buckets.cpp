#include "modeller/grid/elements/rad_surface_buckets.hpp"

#include <algorithm>

namespace modeller {

std::int32_t RadSurfaceBuckets::Bucket(std::int32_t cell) const {
  // Floor division: node indices are not negative, but a query may reach one below 0.
  return cell >= 0 ? cell / size_ : -((-cell + size_ - 1) / size_);
}

void RadSurfaceBuckets::Add(const CRadSurface& s, std::uint32_t index) {
  if (s.range1[0] >= s.range1[1] || s.range2[0] >= s.range2[1]) return;
  Plane& plane = planes_[s.Normal()][s.plane];
  const std::int32_t a0 = Bucket(s.range1[0]), a1 = Bucket(s.range1[1] - 1);
  const std::int32_t b0 = Bucket(s.range2[0]), b1 = Bucket(s.range2[1] - 1);
  for (std::int32_t a = a0; a <= a1; ++a)
    for (std::int32_t b = b0; b <= b1; ++b) plane[Key(a, b)].push_back(index);
}

void RadSurfaceBuckets::Collect(int axis, std::int32_t plane, const std::int32_t cells1[2], const std::int32_t cells2[2],
                                std::vector<std::uint32_t>& out) const {
  out.clear();
  if (cells1[0] >= cells1[1] || cells2[0] >= cells2[1]) return;
  const auto found = planes_[axis].find(plane);
  if (found == planes_[axis].end()) return;
  const Plane& buckets = found->second;
  const std::int32_t a0 = Bucket(cells1[0]), a1 = Bucket(cells1[1] - 1);
  const std::int32_t b0 = Bucket(cells2[0]), b1 = Bucket(cells2[1] - 1);
  // A query wider than the plane's filled buckets walks the buckets instead of the box.
  if (static_cast<std::int64_t>(a1 - a0 + 1) * (b1 - b0 + 1) > static_cast<std::int64_t>(buckets.size())) {
    for (const auto& [key, list] : buckets) {
      const auto a = static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32));
      const auto b = static_cast<std::int32_t>(static_cast<std::uint32_t>(key & 0xffffffffu));
      if (a >= a0 && a <= a1 && b >= b0 && b <= b1) out.insert(out.end(), list.begin(), list.end());
    }
  } else {
    for (std::int32_t a = a0; a <= a1; ++a)
      for (std::int32_t b = b0; b <= b1; ++b)
        if (const auto it = buckets.find(Key(a, b)); it != buckets.end()) out.insert(out.end(), it->second.begin(), it->second.end());
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace modeller
