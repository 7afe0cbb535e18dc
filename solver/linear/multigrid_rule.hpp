// Which solver the pressure correction's symmetric system takes: the incomplete factor (ICCG)
// or the multigrid cycle of aggregation_multigrid.hpp (MGCG). The multigrid's iterations stay
// nearly the same as the grid grows (about 5 to 8 a pass) where ICCG's double with every
// doubling of the cells per axis, but each costs two to five of ICCG's; below the size rule's
// cells ICCG is as fast (measured: multigrid solves 1.1 to 2.1 times slower on the peer cases of
// 640 to 1,600 cells, as fast a pass on 4,000 and 5,088, 1.7 times faster on 16,000 and 3.4 times
// on the 32,768-cell channel). Both stop at the tolerance after five iterations at the least, and
// five cycles land further below it: the wall-graded plate's 5,088 cells then converge in 257
// passes, not 305.
#pragma once

#include <array>
#include <cstdint>

namespace solver::linear {

// Cells from which a lone block's pressure solve takes the multigrid (0: never).
std::int64_t PressureMultigridCells();
void Set_PressureMultigridCells(std::int64_t cells);
// Whether a pressure solve of a lone block of this many cells takes the multigrid.
bool Pressure_TakesMultigrid(std::int64_t cells);
// Whether the multigrid, once it has grouped the block's cells, suits them: not where its first
// level groups cells along one axis alone with point sweeps, unless such cells are let in. Flat
// cells (as on the fan box's grid) no longer do: their sweeps solve lines along the short axis
// and their first level pairs cells along every axis, which cut the pressure solves on the fan
// box at 35 cells per axis from 9.0 s of ICCG (26.5 iterations a pass) to 3.4 s (5.9); grouped
// in runs of four along the short axis with point sweeps they had taken as many iterations as
// ICCG at half again the cost each.
bool Pressure_MultigridSuits(const std::array<int, 3>& first_level_groups);
bool PressureMultigridOnFlatCells();
void Set_PressureMultigridOnFlatCells(bool on);

}  // namespace solver::linear
