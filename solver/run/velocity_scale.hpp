// Automatic velocity scale (task V_scale 0): a start-up estimate from the pressure differences
// of the openings and from buoyancy, then the time-step velocity V_dt relaxed toward the
// largest cell speed, which V_scale follows during the first 50 passes of the run.
#pragma once

namespace solver {

struct VelocityScale {
  double V_dt = 0.0;       // velocity of the time-step control (restored by a restart)
  double V_start = 0.001;  // start-up estimate; only grows
  bool first_call = true;
};

VelocityScale& velocity_scale();
void reset_velocity_scale();

// Works on all active blocks whichever block is current; prints one line per call.
void Calc_VelScale();

// After a committed restart: the relaxed scale goes on from the scale the file stored. When
// the restart changed the turbulence model, the scale is measured on the fields read
// (Calc_VelScale) and tu of the blocks concerned starts anew from it.
void Take_RestartVelScale();

}  // namespace solver
