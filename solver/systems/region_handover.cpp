#include "systems/region_handover.hpp"

#include <array>

#include "elements/regions.hpp"
#include "marking/marking_data.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

// Position of block cell (i, j, k) in the arrays of a group whose box starts at `box` lows.
struct GroupIndex {
  const std::array<std::int32_t, 6>& box;
  const RegionGroupRec& rec;
  std::size_t operator()(int i, int j, int k) const {
    const std::size_t nx = static_cast<std::size_t>(rec.ni) + 2, ny = static_cast<std::size_t>(rec.nj) + 2;
    const std::size_t gi = static_cast<std::size_t>(i - box[0] + 1), gj = static_cast<std::size_t>(j - box[2] + 1),
                      gk = static_cast<std::size_t>(k - box[4] + 1);
    return gi + nx * (gj + ny * gk);
  }
};

RegionGroups* block_groups() {
  MarkingData& m = marking();
  const std::int32_t ib = grid().CurBlock;
  if (!m.groups.contains(ib) || m.groups[ib].nGroups <= 0) return nullptr;
  return &m.groups[ib];
}

// Group of the REGION holding cell (i, j, k) of the current block, 0 outside every REGION.
std::int32_t group_of(const RegionGroups& rg, int i, int j, int k) {
  const std::int32_t n = Find_Region(i, j, k);
  if (n <= 0 || static_cast<std::size_t>(n) > rg.iGroup.size()) return 0;
  return rg.iGroup[static_cast<std::size_t>(n - 1)];
}

template <class F>
void for_box(const std::array<std::int32_t, 6>& b, const std::array<int, 3>& grow, F&& f) {
  for (int k = b[4]; k <= b[5] + grow[2]; ++k)
    for (int j = b[2]; j <= b[3] + grow[1]; ++j)
      for (int i = b[0]; i <= b[1] + grow[0]; ++i) f(i, j, k);
}

}  // namespace

void Extract_RegionFactors() {
  RegionGroups* rg = block_groups();
  if (rg == nullptr) return;
  const std::int32_t ib = grid().CurBlock;
  const std::array<PoolView, 7> factor{Field(DoubleArray::bp, ib),  Field(DoubleArray::bw, ib),
                                                Field(DoubleArray::bs, ib),  Field(DoubleArray::bu, ib),
                                                Field(DoubleArray::bnu, ib), Field(DoubleArray::beu, ib),
                                                Field(DoubleArray::bes, ib)};
  for (std::int32_t g = 1; g <= rg->nGroups; ++g) {
    const auto& box = rg->box[static_cast<std::size_t>(g - 1)];
    RegionGroupRec& rec = rg->rec[static_cast<std::size_t>(g - 1)];
    const GroupIndex at{box, rec};
    for_box(box, {0, 0, 0}, [&](int i, int j, int k) {
      if (group_of(*rg, i, j, k) != g) return;
      for (std::size_t a = 0; a < factor.size(); ++a) {
        rec.arrays[4 + a][at(i, j, k)] = factor[a](i, j, k);
        factor[a](i, j, k) = a == 0 ? 1.0 : 0.0;
      }
    });
  }
}

void Setup_RegionMatrix(std::int32_t mode) {
  RegionGroups* rg = block_groups();
  if (rg == nullptr) return;
  const std::int32_t ib = grid().CurBlock;
  const bool out = mode == 1;
  // Faces normal to z, y, x: array 4, 3, 2 of the record.
  const std::array<PoolView, 3> coef{Field(DoubleArray::au, ib), Field(DoubleArray::as, ib),
                                              Field(DoubleArray::aw, ib)};
  const PoolView ap = Field(DoubleArray::ap, ib), rhs = Field(DoubleArray::RHS_bb, ib),
                          delta = Field(DoubleArray::delta, ib);
  for (std::int32_t g = 1; g <= rg->nGroups; ++g) {
    const auto& box = rg->box[static_cast<std::size_t>(g - 1)];
    RegionGroupRec& rec = rg->rec[static_cast<std::size_t>(g - 1)];
    const GroupIndex at{box, rec};
    for (int sweep = 0; sweep < 3; ++sweep) {
      const int axis = 2 - sweep;  // z, then y, then x
      std::vector<double>& saved = rec.arrays[static_cast<std::size_t>(3 - sweep)];
      std::array<int, 3> grow{0, 0, 0};
      grow[static_cast<std::size_t>(axis)] = 1;
      for_box(box, grow, [&](int i, int j, int k) {
        // The upper cell's REGION decides; the lower cell only when the upper is in none.
        std::int32_t owner = group_of(*rg, i, j, k);
        if (owner == 0) owner = group_of(*rg, i - (axis == 0), j - (axis == 1), k - (axis == 2));
        if (owner != g) return;
        PoolReal& a = coef[static_cast<std::size_t>(sweep)](i, j, k);
        if (out) {
          saved[at(i, j, k)] = a;
          a = 0.0;
        } else {
          a = saved[at(i, j, k)];
        }
      });
    }
    for_box(box, {0, 0, 0}, [&](int i, int j, int k) {
      if (group_of(*rg, i, j, k) != g) return;
      const std::size_t u = at(i, j, k);
      if (out) {
        rec.arrays[0][u] = ap(i, j, k);
        rec.arrays[11][u] = rhs(i, j, k);
        rec.arrays[12][u] = delta(i, j, k);
        ap(i, j, k) = 1.0;
        rhs(i, j, k) = 0.0;
        delta(i, j, k) = 0.0;
      } else {
        ap(i, j, k) = rec.arrays[0][u];
        delta(i, j, k) = rec.arrays[12][u];
      }
    });
  }
}

}  // namespace solver
