// PLACEHOLDER: the subgrid turbulence model is not built.
#include "turbulence/subgrid_model.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void Solv_Turb_SGS(MainWorkArrays&) { Placeholder_Notice("Solv_Turb_SGS", "subgrid turbulence model not built"); }

}  // namespace solver
