// PLACEHOLDER: the property correlations are not built; the fields keep their start-up values.
#include "properties/fluid_properties.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void Calc_FluidProps() { Placeholder_Notice("Calc_FluidProps", "fluid property correlations not built; properties stay at their reference values"); }
void Calc_GasPressure() { Placeholder_Notice("Calc_GasPressure", "gas state not built; the gas pressure stays as read"); }

}  // namespace solver
