// Start-up state of each block before the iterations: the reference temperature and pressure
// level of the run chosen from block 1's open boundaries, element temperatures and outside
// pressures re-based on them, densities of mass sources, REGIONs and inflows (Init_BlockState);
// and, without a usable restart, the initial temperature, wall-temperature and turbulence
// fields (Init_WallTemps).
#pragma once

#include <cstdint>

namespace solver {

struct ReferenceChoice {
  double P_shift = 0.0;            // lowest outside pressure of block 1's open boundaries, or 0
  std::int32_t RefBndIndex = -1;   // entry of block 1's face list that set the choice last
};

ReferenceChoice& reference_choice();
void reset_reference_choice();

// The current block; block 1 first (it chooses the reference state).
void Init_BlockState();
// The current block; only without a usable field file.
void Init_WallTemps();

}  // namespace solver
