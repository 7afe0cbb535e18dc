// PLACEHOLDER: element flows and fan operating points are not built.
#include "flow/element_flows.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void Calc_ElemFlows() { Placeholder_Notice("Calc_ElemFlows", "element flows and fan operating points not built"); }

}  // namespace solver
