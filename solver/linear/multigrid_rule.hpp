// Which solver the pressure correction's symmetric system takes: the incomplete factor (ICCG)
// or the multigrid cycle of aggregation_multigrid.hpp (MGCG). The multigrid's iterations stay
// nearly the same as the grid grows (about 5 to 8 a pass) where ICCG's double with every
// doubling of the cells per axis, but each costs two to five of ICCG's; below the size rule's
// cells ICCG is as fast (measured: slower multigrid solves on the peer cases of 1,600 to 5,088
// cells, 1.6 times faster on 25,000 and 3.4 times on the 32,768-cell channel).
#pragma once

#include <cstdint>

namespace solver::linear {

// Cells from which a lone block's pressure solve takes the multigrid (0: never).
std::int64_t PressureMultigridCells();
void Set_PressureMultigridCells(std::int64_t cells);
// Whether a pressure solve of a lone block of this many cells takes the multigrid.
bool Pressure_TakesMultigrid(std::int64_t cells);

}  // namespace solver::linear
