// The frame's node values of the flow variables of the current block: the three velocity
// components (from the saved face velocities, with plates, fans and zonal interfaces), the
// pressure, the three heat-flux components and the two turbulence values.
#pragma once

#include "state/array_pools.hpp"

namespace solver {

// Component c (0 x, 1 y, 2 z) from the face velocities of that axis.
void Calc_NodeVel(int c, PoolView node, ConstPoolView face);
void Set_NodeVelPlateFan(PoolView u, PoolView v, PoolView w, ConstPoolView du, ConstPoolView dv, ConstPoolView dw);
void Zero_NodeVelIface(PoolView u, PoolView v, PoolView w);
void Calc_NodePressure(ConstPoolView p, PoolView node);
// Component c of the heat flux: q holds the face values on entry and the node values after.
void Calc_NodeHeatFlux(int c, ConstPoolView rho, PoolView q, PoolView scratch, ConstPoolView face_velocity);
// Turbulence energy (vt = false) or eddy-viscosity ratio (vt = true) at every node, then the
// block's edges and corners from their neighbours.
void Calc_NodeTurbulence(bool vt, PoolView node);
void Fill_NodeEdges(PoolView node);

}  // namespace solver
