// Run state of the outer loop: passes of this run, the case's iteration count and model
// time, the save-now request of the instructions file, the closing text, the loop's wall time
// and the start-up values (free memory, stop flags of the long set-up steps).
// The solution state, time step and flow switch live in TaskParams (SolState, Tau, SolveFlow).
#pragma once

#include <cstdint>
#include <string>

namespace solver {

struct RunState {
  std::int32_t RunPass = 0;       // passes of this run (1 during the first)
  std::int32_t IterCount = 0;     // iteration of the whole case (continued from a restart)
  double ModelTime = 0.0;         // model time in s
  std::int32_t SaveNowRequest = 0;
  std::string ClosingText;        // set by the termination test; printed last
  double LoopTime = 0.0;          // wall-clock seconds spent in the passes
  double AvailMemoryMB = 0.0;
  std::int32_t WallDistStopped = 0;
  std::int32_t ViewFactorStopped = 0;
};

RunState& run_state();
void reset_run_state();

}  // namespace solver
