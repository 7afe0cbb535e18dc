// The 32-byte set-up progress record of the monitor-data file, which every start-up step that
// takes long (closed regions, view factors, turbulence fields) writes while it runs, and the
// heat flag that every monitor record carries.
#pragma once

#include <cstdint>

namespace solver {

// 1 while heat is solved (SolState 1 or 3), else 0.
std::int32_t Monitor_HeatFlag();
// Writes a set-up progress record: percent of the current step and its stage.
void Out_Stat(std::int32_t percent, std::int32_t stage);

}  // namespace solver
