// Local time step and relaxation of the current block: the start-up cell scales of the
// pseudo-time step (Init_UnitOrCopy, after the vent and porous resistance factors of
// Calc_VentGeom), their update every pass (Calc_TimeStep), the time tables of transient
// element values (Interp_TimeTable, model-wide) and the Courant-number statistics (Print_CFL).
#pragma once

namespace solver {

void Calc_VentGeom();     // current block, at start-up
void Init_UnitOrCopy();   // current block, at start-up
void Calc_TimeStep();     // current block
void Interp_TimeTable();  // model-wide
void Print_CFL();         // model-wide

}  // namespace solver
