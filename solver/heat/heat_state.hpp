// Module data of the heat step: the control of its pseudo time step, the flags its solvers
// set, the working copy of the heat-only switch and the energy-balance accumulators.
// The pseudo time step itself is the task's HeatTauFactor (field files carry it).
#pragma once

#include <cstdint>

namespace solver::heat {

struct HeatState {
  std::int32_t SF_LastIter = -100;
  bool HeatSolveOk = true, HeatSolveBad = false, HeatNotConverged = false;
  bool started = false;        // the first heat step has run
  // Set when the heat starts again because a flow-only phase has converged its flow; the first
  // heat step after it takes the pseudo time step 0.01 and clears it.
  bool flow_first_start = false;
  bool HeatOnlyMode = false;   // the ICCG path; cleared for good when a block holds a compact model
  bool ViscousHeating = false; // viscous dissipation heats the flowing cells
  // Energy balance, accumulated over the blocks of one outer iteration and finished at block 1.
  double HeatBal_Out = 0.0, HeatBal_Src = 0.0, HeatBal_Bnd = 0.0;
  std::int32_t HeatBal_Iter = -1;
  double last_dTdt = 0.0, last_eQ = 0.0, last_Q = 0.0;  // of the last balance line (tests, reports)
  // Wall-clock seconds spent in the stages of the heat steps of this run (for benchmarks).
  double time_assembly = 0.0, time_solve = 0.0, time_bodies = 0.0;
  // The heat solves of this run and their iterations (for benchmarks).
  std::int64_t solves = 0, solve_iterations = 0;
};

HeatState& heat_state();

}  // namespace solver::heat
