#include "elements/volumetric_solids.hpp"

#include "elements/composite_flags.hpp"
#include "elements/heat_sources.hpp"
#include "elements/solids.hpp"
#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {
VSolidStore vsolid_store;
}

VSolidStore& vsolids() { return vsolid_store; }

void AllocateVSolids() {
  Allocate_Kind(vsolid_store, "Sbr AllocateVSolids", Kind_Sizes(grid().MaxN_VSOLID), RamStop::Plain);
}

void Build_VSolid() {
  const std::int32_t ib = Current_Block();
  const std::int32_t count = grid().N_VSOLID[ib];
  for (std::int32_t v = 1; v <= count; ++v) {
    const std::int32_t key = vsolid_store.linkId_VSOLID(v, ib);
    Flag_CompositeParts(solids().linkId, solids().inComposite, grid().N_SOLID[ib], ib, key);
    Flag_CompositeParts(heat_sources().linkId, heat_sources().inComposite, grid().N_HSRC[ib], ib, key);
  }
}

}  // namespace solver
