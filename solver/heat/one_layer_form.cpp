#include "heat/one_layer_form.hpp"

#include "linear/one_layer_form.hpp"
#include "marking/two_dimensional.hpp"

namespace solver::heat {

// A plain fluid cell's line across the layer is the cell alone, between two symmetry faces: it
// has no inner face and both its ends are adiabatic, so it gives no term.
bool Fluid_LayerFree(std::int32_t ib) { return linear::OneLayerForm() && Two_Dimensional(ib); }

}  // namespace solver::heat
