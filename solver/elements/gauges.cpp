#include "elements/gauges.hpp"

#include "state/grid_block.hpp"

namespace solver {
namespace {
HoleStore hole_store;
SymmStore symm_store;
CyclicStore cyclic_store;
}  // namespace

HoleStore& holes() { return hole_store; }
SymmStore& symms() { return symm_store; }
CyclicStore& cyclics() { return cyclic_store; }

void AllocateHoles() { Allocate_Kind(hole_store, "Sbr AllocateHoles", Kind_Sizes(grid().MaxN_HOLE), RamStop::Plain); }

void AllocateSymms() { Allocate_Kind(symm_store, "Sbr AllocateSymms", Kind_Sizes(grid().MaxN_SYMM), RamStop::Plain); }

void AllocateCyclics() {
  Allocate_Kind(cyclic_store, "Sbr AllocateCyclics", Kind_Sizes(grid().MaxN_CYCLIC), RamStop::Plain);
}

}  // namespace solver
