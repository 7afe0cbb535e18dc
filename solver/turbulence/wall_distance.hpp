// Distance of every fluid cell of the current block to the nearest wall-like surface of the
// model, for the eddy-viscosity models; computed once at start-up, block after block. Counted
// surfaces: SOLID and POROUS bodies (a SOLID that carries a mass source by its faces other than
// the source's), WALL and PLATE elements, filtering perforated plates, and mass sources for the
// cells behind them. The stage reports its progress once per whole percent of the fluid cells
// and polls for a stop request there; after a request the remaining cells are left unwritten
// and run_state().WallDistStopped is set.
#pragma once

#include <array>
#include <cstdint>

namespace solver {

// Polled for a stop request; true when a stop is asked (the run passes UserBreak).
using WallDistStopPoll = bool (*)();

void CALCDISTANCE(WallDistStopPoll stop_requested = nullptr);

// The stage's cost since it last began at block 1: the fluid cells given a distance, the
// candidate surfaces they looked at together, and the candidates there are (the plain search
// looks at every one for every cell; the stage's box tree at a few).
struct WallDistanceCounts {
  std::int64_t cells = 0, scanned = 0, candidates = 0;
};
WallDistanceCounts Last_WallDistanceCounts();

// Distance from point P to the nearest counted surface of all active blocks, searching no
// farther than `bound` along an axis on which P lies outside a surface: the plain search over
// every surface. The stage reaches the same figure, bit for bit, through fewer of them.
double Calc_WallDistance(const std::array<double, 3>& P, double bound);

}  // namespace solver
