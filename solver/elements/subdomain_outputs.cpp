#include "elements/subdomain_outputs.hpp"

#include "state/grid_block.hpp"

namespace solver {
namespace {
SbdoutStore sbdout_store;
}

SbdoutStore& sbdouts() { return sbdout_store; }

void AllocateSbdouts() {
  Allocate_Kind(sbdout_store, "Sbr AllocateSbdouts", Kind_Sizes(grid().MaxN_SBDOUT), RamStop::Plain);
}

}  // namespace solver
