// PLACEHOLDER: the element coefficients are not built.
#include "properties/element_coefficients.hpp"

#include "errors/placeholder_notice.hpp"

namespace solver {

void Calc_ResistCoef() { Placeholder_Notice("Calc_ResistCoef", "resistance coefficients not built"); }

}  // namespace solver
