#include "elements/subdomain_outputs.hpp"

#include "core/run_module.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {
RunModule<SbdoutStore> sbdout_store;
}

SbdoutStore& sbdouts() { return sbdout_store; }

void AllocateSbdouts() {
  Allocate_Kind(sbdout_store.get(), "Sbr AllocateSbdouts", Kind_Sizes(grid().MaxN_SBDOUT), RamStop::Plain);
}

}  // namespace solver
