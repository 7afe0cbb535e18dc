// The face kernels on a zonal interface face: where a body meets the other block's cell, where a
// plate or perforated plate lies on the face, or where a nested block's side lies on its parent's
// boundary element. The same terms serve the assembly (coefficients of the own cell's row) and
// the flows after the solve, so the two always agree.
#pragma once

#include <cstdint>

#include "elements/zonal_lists.hpp"
#include "heat/face_kernels.hpp"

namespace solver::heat {

struct IfaceTerms {
  bool kernel = false;      // a face kernel decides; otherwise the plain exchange (conduction in
                            // series and upwind convection) of Iface_Exchange does
  bool boundary = false;    // the neighbour is the parent's ghost cell: a boundary element acts
  bool held = false;        // the neighbour is a SOLID held at its own temperature
  FaceTerms t;              // per unit volume of the own cell; aN couples to the neighbour cell
  FaceCell own;             // the own cell as the kernel saw it
  CodeWord face = 0;        // the element word the kernel took (either block's), 0 for none
  std::int32_t face_ib = 0; // its block
  FaceContext ctx;          // the kernel's context (blocks of the cells and of the element)
  double T2 = 0.0;          // the neighbour's temperature the terms couple to
  double conv = 0.0;        // convective flux density through the face along +axis (boundary)
  double passed_on = 0.0;   // Peltier heat of the own cooler face passed on across the face
  bool fixed_wall = false;  // the face is held at a wall's temperature, T_wall
  double T_wall = 0.0;
};

// Terms of weight w of interface entry e of the current block. solved: the neighbour's
// temperatures are the new ones of the solve (th_r8), else those of the last step (th).
IfaceTerms Iface_Terms(const ZonalFace& e, const ZonalConn& w, bool solved);

}  // namespace solver::heat
