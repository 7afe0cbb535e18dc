#include "marking/region_groups.hpp"

#include <algorithm>
#include <cmath>
#include <new>

#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "marking/marking_data.hpp"

namespace solver {

bool Regions_Touch(const CellBox& a, const CellBox& b) {
  auto share = [&](int axis) {
    const int lo = 2 * axis, hi = 2 * axis + 1;
    return std::min(a[hi], b[hi]) >= std::max(a[lo], b[lo]);
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int lo = 2 * axis, hi = 2 * axis + 1;
    const bool adjacent = std::abs(a[lo] - b[hi]) == 1 || std::abs(a[hi] - b[lo]) == 1;
    if (adjacent && share((axis + 1) % 3) && share((axis + 2) % 3)) return true;
  }
  return false;
}

std::vector<std::int32_t> Group_Regions(const std::vector<CellBox>& boxes) {
  const std::size_t n = boxes.size();
  std::vector<std::int32_t> group(n, 0);
  std::int32_t d = 0;
  for (std::size_t a = 0; a < n; ++a) {
    if (group[a] == 0) group[a] = ++d;
    std::int32_t e = group[a];
    for (std::size_t c = a + 1; c < n; ++c) {
      if (!Regions_Touch(boxes[a], boxes[c])) continue;
      if (group[c] == 0) {
        group[c] = e;
      } else if (group[c] != e) {
        const std::int32_t g = group[c];
        for (auto& x : group)
          if (x == e) x = g;
        if (e == d) --d;
        e = g;
      }
    }
  }
  // A merge into an older group can leave a number without REGIONs: renumber densely,
  // keeping the order of the surviving numbers.
  std::vector<std::int32_t> used(group.begin(), group.end());
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  for (auto& x : group)
    x = static_cast<std::int32_t>(std::lower_bound(used.begin(), used.end(), x) - used.begin()) + 1;
  return group;
}

void Build_RegionGroups(std::int32_t b, const std::vector<CellBox>& boxes) {
  RegionGroups& rg = marking().groups[b];
  rg = RegionGroups{};
  rg.iGroup = Group_Regions(boxes);
  rg.nGroups = rg.iGroup.empty() ? 0 : *std::max_element(rg.iGroup.begin(), rg.iGroup.end());
  rg.box.assign(static_cast<std::size_t>(rg.nGroups), CellBox{-1, -1, -1, -1, -1, -1});
  for (std::size_t n = 0; n < boxes.size(); ++n) {
    CellBox& gb = rg.box[static_cast<std::size_t>(rg.iGroup[n] - 1)];
    if (gb[0] == -1) {
      gb = boxes[n];
      continue;
    }
    for (int axis = 0; axis < 3; ++axis) {
      gb[2 * axis] = std::min(gb[2 * axis], boxes[n][2 * axis]);
      gb[2 * axis + 1] = std::max(gb[2 * axis + 1], boxes[n][2 * axis + 1]);
    }
  }
  rg.diag.assign(static_cast<std::size_t>(rg.nGroups), 0.0);
  rg.cellVol.assign(static_cast<std::size_t>(rg.nGroups), 0.0);
  rg.rec.resize(static_cast<std::size_t>(rg.nGroups));
  for (std::size_t g = 0; g < rg.box.size(); ++g) {
    const CellBox& gb = rg.box[g];
    double ext[3];
    std::int32_t cells[3];
    for (int axis = 1; axis <= 3; ++axis) {
      const auto& F = Faces_Along(b, axis);
      const std::int32_t lo = gb[static_cast<std::size_t>(2 * (axis - 1))];
      const std::int32_t hi = gb[static_cast<std::size_t>(2 * (axis - 1) + 1)];
      ext[axis - 1] = F[hi] - F[lo - 1];
      cells[axis - 1] = hi - lo + 1;
    }
    rg.cellVol[g] = (ext[0] / cells[0]) * (ext[1] / cells[1]) * (ext[2] / cells[2]);
    rg.diag[g] = std::sqrt(ext[0] * ext[0] + ext[1] * ext[1] + ext[2] * ext[2]);
    RegionGroupRec& rec = rg.rec[g];
    rec.ni = cells[0];
    rec.nj = cells[1];
    rec.nk = cells[2];
    const std::size_t size = static_cast<std::size_t>(cells[0] + 2) * (cells[1] + 2) * (cells[2] + 2);
    try {
      for (std::size_t a = 0; a < rec.arrays.size(); ++a) rec.arrays[a].assign(size, (a == 0 || a == 4) ? 1.0 : 0.0);
    } catch (const std::bad_alloc&) {
      Error_Stop(42);
    }
  }
}

}  // namespace solver
