// Which solver the pressure correction's symmetric system takes: the incomplete factor (ICCG)
// or the multigrid cycle of aggregation_multigrid.hpp (MGCG). The multigrid's iterations stay
// nearly the same as the grid grows where ICCG's double with every doubling of the cells per
// axis, but each costs about two of ICCG's; below the size rule's cells ICCG is faster.
#pragma once

#include <cstdint>

namespace solver::linear {

// Cells from which a lone block's pressure solve takes the multigrid (0: never).
std::int64_t PressureMultigridCells();
void Set_PressureMultigridCells(std::int64_t cells);
// Whether a pressure solve of a lone block of this many cells takes the multigrid.
bool Pressure_TakesMultigrid(std::int64_t cells);

}  // namespace solver::linear
