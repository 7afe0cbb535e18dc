#include "linear/multigrid_rule.hpp"

#include <atomic>

namespace solver::linear {
namespace {

// Measured on the pressure channel of flow_bench and the Poisson cube of poisson_bench (one
// and two threads), and on the peer cases either side of a few thousand cells: see
// solver/bench/peer/README.md, "The linear solves' work per pass" and "The plate's pass and
// its pressure solve".
constexpr std::int64_t kDefaultCells = 5000;
std::atomic<std::int64_t> g_cells{kDefaultCells};
std::atomic<bool> g_flat{false};

}  // namespace

std::int64_t PressureMultigridCells() { return g_cells.load(std::memory_order_relaxed); }
void Set_PressureMultigridCells(std::int64_t cells) { g_cells.store(cells < 0 ? 0 : cells, std::memory_order_relaxed); }
bool Pressure_TakesMultigrid(std::int64_t cells) {
  const std::int64_t from = PressureMultigridCells();
  return from > 0 && cells >= from;
}

bool PressureMultigridOnFlatCells() { return g_flat.load(std::memory_order_relaxed); }
void Set_PressureMultigridOnFlatCells(bool on) { g_flat.store(on, std::memory_order_relaxed); }
bool Pressure_MultigridSuits(const std::array<int, 3>& first_level_groups) {
  int axes = 0;
  for (const int g : first_level_groups) axes += g > 1 ? 1 : 0;
  return axes != 1 || PressureMultigridOnFlatCells();
}

}  // namespace solver::linear
