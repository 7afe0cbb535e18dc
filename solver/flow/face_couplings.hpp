// The viscous couplings of the plain faces normal to one axis, formed once a pass for all the
// cross-stream sweeps along that axis (each component's diagonal and line sweep read every face
// from both cells beside it, and formed the coupling, a division, at each of those reads).
#pragma once

#include "flow/flow_arrays.hpp"

namespace solver::flow {

// The coupling rhc mu_F / rho_F of the face between cell c and cell c + S[d] at D[c], by the
// block's linear positions: the face's centre-distance inverse times the width-weighted face
// viscosity over the width-weighted face density (weights h_m / (h_m + h_m+1) of cell m and
// h_m+1 / (h_m + h_m+1) of cell m + 1, as the sweeps take them). Formed only between two cells of
// a flow kind (0 elsewhere), in a two-dimensional block on its layer only. The store belongs to
// axis d and is formed anew by the next call for that axis; it only grows, so the passes of a
// run allocate nothing.
const double* Form_FaceCouplings(const BlockArrays& A, int d);

// The viscosity of the face between cell c and cell c + S[d] at mu[c], for the explicit stage's
// tangential fluxes: mu_m h_m / (h_m + h_m+1) + mu_m+1 h_m+1 / (h_m + h_m+1) by the same
// operations as the fluxes formed it at both cells beside the face (the sum of the two terms
// rounds the same in either order), over every face normal to d (on the layer of a
// two-dimensional block). A store of its own per axis, formed anew by the next call for that axis.
const double* Form_FaceViscosities(const BlockArrays& A, int d);

// The kernels' paths of their own for the common node or row (plain faces between cells of one
// flow kind): on by default; off, every node takes the general path, which gives the same
// values to the bit (for comparison).
void Set_CommonPaths(bool on);
bool CommonPaths();

}  // namespace solver::flow
