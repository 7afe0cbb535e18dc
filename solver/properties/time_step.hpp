// Local time step and relaxation of the current block: the step factors of porous bodies,
// perforated plates and vents (Calc_VentGeom, at start-up), the unscaled step field
// (Init_UnitOrCopy, at start-up), the step of every pass with its scaled field (Calc_TimeStep),
// the table step of a transient run at the model time (Interp_TimeTable, model-wide) and the
// Courant-number statistics (Print_CFL).
#pragma once

#include <algorithm>
#include <cstdint>

namespace solver {

// Values of the step that block 1 sets for the whole pass.
struct TimeStepState {
  double StepFactor = 1.0;  // steady: Courant number / V_dt; transient: the time step
  double CurNumNow = 0.0;   // Courant number in use (steady runs)
  double BetaAC = 0.0;      // artificial-compressibility coefficient B_mult rho_ref V_scale^2
  // Velocity of the step control as the velocity-scale estimate leaves it; 0 takes V_scale.
  double V_dt = 0.0;
  // The largest cell speed of the model as the velocity-scale estimate last measured it; 0 when
  // the task fixes the scale.
  double V_peak = 0.0;
};
TimeStepState& time_step_state();

// The time step of the pass as the flow step uses it: steady runs the scale of the step field
// (the pressure correction's step), transient runs the time step.
double Step_Dt();

// The step of a staggered velocity node from the steps of the two cells it lies between: their
// mean, but never above kNodeStepRatio times the smaller. A node between a thin cell and a
// thick one is tied to the node across the thin cell as stiffly as the thin cell's own step
// allows, and the implicit stage's diagonal factor leaves that tie explicit: at the mean (about
// half the thick cell's step) the two nodes either side of a 0.013 mm cell on the axis of a
// fan's jet swung apart, the peak speed growing some 1.8 times a pass until the run stopped (a
// negative density or a diverged velocity), under any eddy or gas viscosity from 1.5e-4 m2/s
// up. A plate's boundary layer graded from a 0.1 mm first cell under the default turbulence
// model diverged so at its outlet (bounded at 1.75 times the smaller step, diverged at 2). On
// even and gently graded grids the two steps differ by less than the ratio allows for and the
// node keeps the mean.
inline constexpr double kNodeStepRatio = 1.5;
inline double Node_Step(double low, double high) {
  return std::min(0.5 * (low + high), kNodeStepRatio * std::min(low, high));
}

void Calc_VentGeom();     // current block, at start-up
void Init_UnitOrCopy();   // current block, at start-up
void Calc_TimeStep();     // current block
// The same after the heat step: a transient pass keeps the step it chose before its flow step
// (the model time advances by it) and rebuilds its field; in a steady run the next pass rebuilds the field before anything reads it, so only the pass's step
// is formed, not the field.
void Calc_TimeStepAfterHeat();  // current block
void Interp_TimeTable();  // model-wide
void Print_CFL();         // model-wide

}  // namespace solver
