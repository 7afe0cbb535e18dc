// The buoyancy factor of the medium at a face next to a cell of the current block: how much
// lighter or heavier the medium's own density model makes it than its reference density,
// relative to the density field at the face.
#pragma once

#include <cstdint>

namespace solver {

// (rho_m - rho_0) / rhoFace for the medium of cell (i, j, k) (its REGION's medium when a
// REGION holds it), rho_m by the medium's law at thFace (relative to T_ref, raised to the lowest
// allowed temperature): the face density itself for a gas, the density table or water at the
// temperature otherwise, 1.0 for vacuum. rho_0 is the REGION's reference density, the gas's
// buoyancy reference (task().Rho_mean), or the density at the reference state (task().Rho_ref)
// of a table or water. Exactly 0 when the two densities differ by less than 2e-14. A face
// density (gas) is compared with the reference rounded as the pool stores it.
double GetRhoElem(std::int32_t i, std::int32_t j, std::int32_t k, double rhoFace, double thFace);

}  // namespace solver
