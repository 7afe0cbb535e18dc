// PLACEHOLDER: the local time step is not built; the time-step fields keep their start-up values.
#include "properties/time_step.hpp"

#include "errors/placeholder_notice.hpp"

namespace solver {

void Calc_VentGeom() { Placeholder_Notice("Calc_VentGeom", "resistance factors of vents, plates and porous bodies not built; factors stay 1"); }
void Init_UnitOrCopy() { Placeholder_Notice("Init_UnitOrCopy", "local time-step scales not built"); }
void Calc_TimeStep() { Placeholder_Notice("Calc_TimeStep", "local time step not built"); }
void Interp_TimeTable() { Placeholder_Notice("Interp_TimeTable", "time tables of element values not built; values stay constant"); }

}  // namespace solver
