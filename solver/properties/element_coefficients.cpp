// PLACEHOLDER: the element coefficients are not built.
#include "properties/element_coefficients.hpp"

#include "errors/placeholder_notice.hpp"

namespace solver {

void Calc_Conductivity() { Placeholder_Notice("Calc_Conductivity", "solid and porous conductivities not built"); }
void Calc_ElemCoef() { Placeholder_Notice("Calc_ElemCoef", "heat-sink coefficients of porous elements not built"); }

}  // namespace solver
