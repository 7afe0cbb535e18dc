#include "linear/multigrid_rule.hpp"

#include <atomic>

namespace solver::linear {
namespace {

// Measured on the pressure channel of flow_bench and the Poisson cube of poisson_bench (one
// and two threads): see solver/bench/peer/README.md, "The linear solves' work per pass".
constexpr std::int64_t kDefaultCells = 20000;
std::atomic<std::int64_t> g_cells{kDefaultCells};

}  // namespace

std::int64_t PressureMultigridCells() { return g_cells.load(std::memory_order_relaxed); }
void Set_PressureMultigridCells(std::int64_t cells) { g_cells.store(cells < 0 ? 0 : cells, std::memory_order_relaxed); }
bool Pressure_TakesMultigrid(std::int64_t cells) {
  const std::int64_t from = PressureMultigridCells();
  return from > 0 && cells >= from;
}

}  // namespace solver::linear
