// PLACEHOLDER: the eddy-viscosity transport model is not built.
#include "turbulence/eddy_viscosity_model.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void SOLV_TURB_SEC(MainWorkArrays&) { Placeholder_Notice("SOLV_TURB_SEC", "eddy-viscosity model not built"); }

}  // namespace solver
