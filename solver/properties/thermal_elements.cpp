// PLACEHOLDER: the element updates are not built; elements keep their start-up state.
#include "properties/thermal_elements.hpp"

#include "errors/placeholder_notice.hpp"

namespace solver {

void Update_BndElems() { Placeholder_Notice("Update_BndElems", "boundary element update not built"); }
void Calc_ElemRho() { Placeholder_Notice("Calc_ElemRho", "inflow densities of elements not built"); }
void Calc_TEC() { Placeholder_Notice("Calc_TEC", "thermoelectric coolers not built"); }
void Solv_TC_Alg() { Placeholder_Notice("Solv_TC_Alg", "temperature-control iteration not built"); }

}  // namespace solver
