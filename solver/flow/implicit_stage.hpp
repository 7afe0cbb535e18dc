// The implicit stage of the flow step (DYNIMPL): stiff perforated plates take the velocity of
// their pressure drop; with the task item implPredict the increments are smoothed by line
// solves along x, y and z with the implicit diagonals of the momentum equations; the residuals
// are recorded, the increments added to the velocities (and with artificial compressibility to
// the pressure, whose level is then pinned).
#pragma once

#include <array>

#include "flow/flow_arrays.hpp"

namespace solver::flow {

void DYNIMPL(const BlockArrays& A);
void Set_PerfFaceVelocity(const BlockArrays& A);
// The share of a pressure change that reaches each face against the porous bodies of the block in
// the next momentum step: 1 / (1 + tau x resistance rate) at their faces (tau the mean step of the
// face's cells), 1 elsewhere, into `scale` (face-velocity layout).
void Porous_PressureScales(const BlockArrays& A, const std::array<PoolView, 3>& scale);
// The pressure of every REGION group of the block is 0 at the group's reference cell: the
// group's level is taken off its fluid, porous and covered cells.
void Pin_RegionPressures(const BlockArrays& A);

// The sweeps, exposed for tests: the implicit diagonals (porous, streamwise, cross-stream) and
// the line solves (streamwise, cross-stream) of component a along sweep axis d.
void Porous_DiagonalSweep(const BlockArrays& A, std::int32_t e, int a);
void Streamwise_DiagonalSweep(const BlockArrays& A, int a);
void CrossStream_DiagonalSweep(const BlockArrays& A, int a, int d);
void Streamwise_LineSweep(const BlockArrays& A, int a);
void CrossStream_LineSweep(const BlockArrays& A, int a, int d);
// The same with the face couplings of axis d formed for them (Form_FaceCouplings); the forms above
// form their own.
void CrossStream_DiagonalSweep(const BlockArrays& A, int a, int d, const double* couplings);
void CrossStream_LineSweep(const BlockArrays& A, int a, int d, const double* couplings);

}  // namespace solver::flow
