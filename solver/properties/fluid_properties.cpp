// PLACEHOLDER: the property correlations are not built; the fields keep their start-up values.
#include "properties/fluid_properties.hpp"

#include "errors/placeholder_notice.hpp"

namespace solver {

void Calc_FluidProps() { Placeholder_Notice("Calc_FluidProps", "fluid property correlations not built; properties stay at their reference values"); }

}  // namespace solver
