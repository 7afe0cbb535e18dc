#include "elements/gauges.hpp"

#include "core/run_module.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {
RunModule<HoleStore> hole_store;
RunModule<SymmStore> symm_store;
RunModule<CyclicStore> cyclic_store;
}  // namespace

HoleStore& holes() { return hole_store; }
SymmStore& symms() { return symm_store; }
CyclicStore& cyclics() { return cyclic_store; }

void AllocateHoles() { Allocate_Kind(hole_store.get(), "Sbr AllocateHoles", Kind_Sizes(grid().MaxN_HOLE), RamStop::Plain); }

void AllocateSymms() { Allocate_Kind(symm_store.get(), "Sbr AllocateSymms", Kind_Sizes(grid().MaxN_SYMM), RamStop::Plain); }

void AllocateCyclics() {
  Allocate_Kind(cyclic_store.get(), "Sbr AllocateCyclics", Kind_Sizes(grid().MaxN_CYCLIC), RamStop::Plain);
}

}  // namespace solver
