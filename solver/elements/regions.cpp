#include "elements/regions.hpp"

#include <algorithm>
#include <vector>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/medium_density.hpp"
#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"
#include "state/model_codes.hpp"

namespace solver {
namespace {

RunModule<RegionStore> region_store;

// Per block, the region of every cell (ghost layer included, i fastest), built once at set-up:
// the kernels ask for the region of every cell of a pass, and a search over the region boxes
// for each would cost as much as the kernel. Empty for blocks without regions or not set up yet.
struct RegionMaps {
  struct Map {
    long nx = 0, ny = 0, nz = 0;
    std::vector<std::int32_t> region;
  };
  std::vector<Map> block;  // [ib]
};
RunModule<RegionMaps> region_maps;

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
  if (count <= 0) return 0;
  if (static_cast<std::size_t>(ib) < region_maps.block.size()) {
    const RegionMaps::Map& m = region_maps.block[static_cast<std::size_t>(ib)];
    if (!m.region.empty() && i >= 0 && j >= 0 && k >= 0 && i < m.nx && j < m.ny && k < m.nz)
      return m.region[static_cast<std::size_t>(i + m.nx * (j + m.ny * k))];
  }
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

void Build_RegionMap() {
  const RegionStore& r = region_store;
  const std::int32_t ib = Current_Block();
  const GridBlock& g = grid();
  if (ib < 1 || ib > g.NBlocks) return;
  if (region_maps.block.size() <= static_cast<std::size_t>(ib)) region_maps.block.resize(static_cast<std::size_t>(ib) + 1);
  RegionMaps::Map& m = region_maps.block[static_cast<std::size_t>(ib)];
  m = RegionMaps::Map{};
  const std::int32_t count = g.N_REGION[ib];
  if (count <= 0) return;
  m.nx = g.Ni[ib] + 2L;
  m.ny = g.Nj[ib] + 2L;
  m.nz = g.Nk[ib] + 2L;
  m.region.assign(static_cast<std::size_t>(m.nx * m.ny * m.nz), 0);
  // The first region whose box holds a cell owns it, as the search over the boxes finds it.
  for (std::int32_t n = count; n >= 1; --n) {
    const long i0 = std::max(0L, static_cast<long>(r.iMin(n, ib))), i1 = std::min(m.nx - 1, static_cast<long>(r.iMax(n, ib)));
    const long j0 = std::max(0L, static_cast<long>(r.jMin(n, ib))), j1 = std::min(m.ny - 1, static_cast<long>(r.jMax(n, ib)));
    const long k0 = std::max(0L, static_cast<long>(r.kMin(n, ib))), k1 = std::min(m.nz - 1, static_cast<long>(r.kMax(n, ib)));
    for (long k = k0; k <= k1; ++k)
      for (long j = j0; j <= j1; ++j)
        for (long i = i0; i <= i1; ++i) m.region[static_cast<std::size_t>(i + m.nx * (j + m.ny * k))] = n;
  }
}

void Setup_Regions(std::span<const std::int32_t> idCell) {
  RegionStore& r = region_store;
  const std::int32_t ib = Current_Block();
  const GridBlock& g = grid();
  Build_RegionMap();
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
            if (at >= idCell.size() || Code_Kind(idCell[at]) != kCellFluid) continue;
            r.iRef_REGION(group, ib) = i;
            r.jRef_REGION(group, ib) = j;
            r.kRef_REGION(group, ib) = k;
            found = true;
          }
    }
  }
}

}  // namespace solver
