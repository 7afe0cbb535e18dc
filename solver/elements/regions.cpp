#include "elements/regions.hpp"

#include "core/run_module.hpp"
#include "elements/medium_density.hpp"
#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"
#include "state/model_codes.hpp"

namespace solver {
namespace {

RunModule<RegionStore> region_store;

bool holds(const RegionStore& r, std::int32_t n, std::int32_t ib, std::int32_t i, std::int32_t j, std::int32_t k) {
  return r.iMin(n, ib) <= i && i <= r.iMax(n, ib) && r.jMin(n, ib) <= j && j <= r.jMax(n, ib) && r.kMin(n, ib) <= k &&
         k <= r.kMax(n, ib);
}

}  // namespace

RegionStore& regions() { return region_store; }

void AllocateRegions() {
  Allocate_Kind(region_store.get(), "Sbr AllocateRegions", Kind_Sizes(grid().MaxN_REGION), RamStop::ErrorStop42);
  try {
    region_store.NRegionGroups.assign(1, grid().NBlocks, 0);
  } catch (const std::bad_alloc&) {
    Stop_StoreAllocation(RamStop::ErrorStop42);
  }
}

std::int32_t Find_Region(std::int32_t i, std::int32_t j, std::int32_t k) {
  const std::int32_t ib = Current_Block();
  const std::int32_t count = grid().N_REGION[ib];
  for (std::int32_t n = 1; n <= count; ++n)
    if (holds(region_store, n, ib, i, j, k)) return n;
  return 0;
}

double Region_MediumCp(std::int32_t n) {
  const std::int32_t ib = Current_Block();
  switch (as_medium_type(region_store.mType_REGION(n, ib))) {
    case MediumType::gas: return region_store.Cp_REGION(n, ib);
    case MediumType::fluid: return region_store.C_REGION(n, ib);
    default: return 4200.0;  // water
  }
}

double Region_Cp(std::int32_t i, std::int32_t j, std::int32_t k) {
  const std::int32_t n = Find_Region(i, j, k);
  return n > 0 ? Region_MediumCp(n) : Medium_CpMain();
}

double Region_DensityById(std::int32_t g) {
  const std::int32_t ib = Current_Block();
  const std::int32_t count = grid().N_REGION[ib];
  for (std::int32_t n = 1; n <= count; ++n)
    if (region_store.RegionGroup_REGION(n, ib) == g) return GetRhoElem_2(n, 0.0, 0.0, 0.0);
  return 1.0;
}

void Setup_Regions(std::span<const std::int32_t> idCell) {
  RegionStore& r = region_store;
  const std::int32_t ib = Current_Block();
  const GridBlock& g = grid();
  const std::int32_t groups = r.NRegionGroups.contains(ib) ? r.NRegionGroups[ib] : 0;
  const long sx = g.Ni[ib] + 2, sxy = sx * (g.Nj[ib] + 2);
  for (std::int32_t group = 1; group <= groups; ++group) {
    bool found = false;
    for (std::int32_t n = 1; n <= g.N_REGION[ib] && !found; ++n) {
      if (r.RegionGroup_REGION(n, ib) != group) continue;
      for (std::int32_t i = r.iMin(n, ib); i <= r.iMax(n, ib) && !found; ++i)
        for (std::int32_t j = r.jMin(n, ib); j <= r.jMax(n, ib) && !found; ++j)
          for (std::int32_t k = r.kMin(n, ib); k <= r.kMax(n, ib) && !found; ++k) {
            const std::size_t at = static_cast<std::size_t>(i + sx * j + sxy * k);
            if (at >= idCell.size() || idCell[at] / (1 << 24) != 0) continue;
            r.iRef_REGION(group, ib) = i;
            r.jRef_REGION(group, ib) = j;
            r.kRef_REGION(group, ib) = k;
            found = true;
          }
    }
  }
}

}  // namespace solver
