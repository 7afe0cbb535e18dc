// The heat coupling across the zonal interfaces of the current block (nested grid blocks):
// conduction between the two sides and upwind convection through the interface, written into
// the coupling coefficients of the interface's weights and the cell's own diagonal.
#pragma once

namespace solver::heat {

void Assemble_HeatIface();
// Divides (Capacity) or multiplies (Volume) the coupling coefficients of the current block's
// interface weights by the cell's capacity factor, or by its volume times that factor.
enum class ZonalScale { Capacity, Volume };
void Scale_ZonalCoefs(ZonalScale how);

}  // namespace solver::heat
