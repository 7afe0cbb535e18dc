// One-sided derivative coefficients at boundary faces of every block and direction, filled once
// by get_TASK and read by the flow, heat and turbulence kernels: the derivative into the domain
// at the face of cell i is (A*phi_face + B*phi_1 + C*phi_2) / h(i), side 1 the low face of cell
// i (next cell i+1), side 2 its high face (next cell i-1).
#pragma once

#include <array>
#include <cstdint>

#include "blocks/offset_vector.hpp"

namespace solver {

struct BndDerivSide {
  OffsetVector<double> A, B, C;  // cell index 0..N+1
};

struct BndDerivAxis {
  std::array<BndDerivSide, 2> side;  // side s at [s - 1]
};

struct BndDerivTable {
  BlockTable<std::array<BndDerivAxis, 3>> block;  // direction 0 x, 1 y, 2 z
};

BndDerivTable& bnd_deriv();
void reset_bnd_deriv();

inline double BndDerivA(int dir, long i, int s, std::int32_t b) { return bnd_deriv().block[b][dir].side[s - 1].A[i]; }
inline double BndDerivB(int dir, long i, int s, std::int32_t b) { return bnd_deriv().block[b][dir].side[s - 1].B[i]; }
inline double BndDerivC(int dir, long i, int s, std::int32_t b) { return bnd_deriv().block[b][dir].side[s - 1].C[i]; }

// Fills the coefficients of every block from its cell widths: second order when `second_order`.
void Fill_BndDeriv(bool second_order);

}  // namespace solver
