// The one-equation eddy-viscosity transport model of the current block (TurbModel 3 without and
// 4 with wall functions): the kinematic eddy viscosity nu_t in tu, advanced one step per call:
// sources with the point-implicit reduction of the time step, convection and diffusion along
// x, y and z, the residual of equation 6, the diagonally dominant implicit line solves, the
// relaxed and clipped update and one statistics line. mu and tau leave as they came.
#pragma once

namespace solver {

struct MainWorkArrays;

void SOLV_TURB_SEC(MainWorkArrays& work);

}  // namespace solver
