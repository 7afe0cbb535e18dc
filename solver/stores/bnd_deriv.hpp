// One-sided derivative coefficients at boundary faces of every block and direction, filled once
// by get_TASK (Fill_BndDeriv) and read by the flow, heat and turbulence kernels: the derivative
// into the domain at the face of cell i is (A*phi_face + B*phi_1 + C*phi_2) / h(i), side 1 the low face of cell
// i (next cell i+1), side 2 its high face (next cell i-1). The coefficients live in the grid
// metrics of the element store (C2X1..C2Z3: A, B, C per direction, side s at index s - 1).
#pragma once

#include <cstdint>

#include "state/grid_metrics.hpp"

namespace solver {

// dir 0 x, 1 y, 2 z; i 0..N+1; s 1 or 2; b the block.
double BndDerivA(int dir, long i, int s, std::int32_t b);
double BndDerivB(int dir, long i, int s, std::int32_t b);
double BndDerivC(int dir, long i, int s, std::int32_t b);
// The three at once (one look-up of the direction's arrays, for the kernels' inner loops).
struct BndDerivs {
  double A = 0.0, B = 0.0, C = 0.0;
};
BndDerivs BndDerivABC(int dir, long i, int s, std::int32_t b);
// The coefficients of one side and block along a direction, element i at [i] (the arrays' first
// index, from 0, is the fastest): for sweeps that read them row after row.
struct BndDerivLine {
  const double *A = nullptr, *B = nullptr, *C = nullptr;
  BndDerivs at(long i) const { return {A[i], B[i], C[i]}; }
};
// The three arrays of one direction, for kernels that read them face by face (valid until the
// metrics are allocated again).
struct BndDerivArrays {
  const StoreArray<double, 3>*A = nullptr, *B = nullptr, *C = nullptr;
  BndDerivs at(long i, int s, std::int32_t b) const { return {(*A)(i, s - 1, b), (*B)(i, s - 1, b), (*C)(i, s - 1, b)}; }
  BndDerivLine line(int s, std::int32_t b) const { return {&(*A)(0, s - 1, b), &(*B)(0, s - 1, b), &(*C)(0, s - 1, b)}; }
};
BndDerivArrays BndDeriv_Arrays(int dir);

// Fills the coefficients of every block from its cell widths: second order when `second_order`.
// The metrics must have been allocated (AllocateMetrics).
void Fill_BndDeriv(bool second_order);

}  // namespace solver
