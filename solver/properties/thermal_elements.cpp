// PLACEHOLDER: the element updates are not built; elements keep their start-up state.
#include "properties/thermal_elements.hpp"

#include "errors/placeholder_notice.hpp"

namespace solver {

void Update_ThermElems() { Placeholder_Notice("Update_ThermElems", "thermal element update not built"); }
void Solv_TC_Alg() { Placeholder_Notice("Solv_TC_Alg", "temperature-control iteration not built"); }

}  // namespace solver
