#include "stores/hybrid_cells.hpp"

#include "core/run_module.hpp"

namespace solver {
namespace {
RunModule<HybridCells> hybrid;
}

HybridCells& hybrid_cells() { return hybrid; }

void reset_hybrid_cells() { hybrid = HybridCells{}; }

}  // namespace solver
