// PLACEHOLDER: see flow_stub.hpp.
#include "stubs/flow_stub.hpp"

#include "stubs/placeholder_notice.hpp"

namespace solver {

void Calc_ElemFlows() {}
void Copy_Cyclic() {}
void Solv_Dynamics(MainWorkArrays&) {
  Placeholder_Notice("Solv_Dynamics", "flow step not built; velocities and pressures stay as they are");
}

}  // namespace solver
