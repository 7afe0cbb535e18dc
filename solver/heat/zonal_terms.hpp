// The heat coupling across the zonal interfaces of the current block (nested grid blocks):
// conduction and upwind convection between flowing cells, and the face kernels where a body, a
// plate or a boundary element of the parent meets the face (interface_kernels.hpp), written into
// the coupling coefficients of the interface's weights and the cell's own row.
#pragma once

#include <cstdint>

#include "codes/code_word.hpp"
#include "elements/zonal_lists.hpp"

namespace solver::heat {

// How one weight of an interface entry of the current block (own cell c, neighbour cell c')
// exchanges heat without a face kernel: G the conductance per face area of the two half cells
// in series, and the upwind convection through the face. Both are 0 where the pair does not
// exchange that way (a ghost or covered neighbour, no conductivity, two fluid cells in a vacuum).
// A PLATE or PERF on the interface face (on either block's side) adds its resistance to G; an
// insulating plate stops the conduction, and a plate held at a temperature takes the cell to
// it through the cell's own half (fixed: G then couples to T_fixed, not to the neighbour).
// The assembly takes the convection from here for every weight, the conduction only where no
// face kernel serves the face.
struct IfaceExchange {
  bool coupled = false;     // the neighbour takes part
  double G = 0.0;           // W/(m2 K)
  bool fixed = false;
  double T_fixed = 0.0;
  bool element = false;     // a PLATE or PERF lies on the face
  bool inflow = false;      // the upwind side is the neighbour
  double mass_flux = 0.0;   // rho |v| of the upwind side, kg/(m2 s)
};
IfaceExchange Iface_Exchange(const ZonalFace& e, const ZonalConn& w);

// Is the cell held at a temperature of its own (a held SOLID or POROUS body, or no flowing cell
// at all)? Nothing crosses its interface faces in the heat system.
bool Held_AtOwnTemperature(CodeWord c, std::int32_t ib);

void Assemble_HeatIface();
// Divides (Capacity) or multiplies (Volume) the coupling coefficients of the current block's
// interface weights by the cell's capacity factor, or by its volume times that factor.
enum class ZonalScale { Capacity, Volume };
void Scale_ZonalCoefs(ZonalScale how);

}  // namespace solver::heat
