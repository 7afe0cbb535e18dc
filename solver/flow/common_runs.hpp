// The flow kernels' runs of common nodes (plain faces between cells of one flow kind) as loops
// across the nodes that the compiler vectorises. Each node's operations are those of the kernel's
// own common path in its order, so every value rounds the same; this file is compiled on its own
// without trapping floating-point operations, so that the upwind choices by a flux's sign become
// selects.
#pragma once

#include <cstdint>

#include "flow/flow_arrays.hpp"

namespace solver::flow {

// The nodes m = lo..hi of one line along the flux axis: node m at line + m S[d], weights w1 and
// w2 of its two halves, rca the inverse centre distance of its column along the component axis.
struct TangentialRun {
  std::int64_t line;
  int lo, hi;
  double w1, w2, rca;
};

// Convection and shear of component a across the faces normal to d (face viscosities face_mu)
// at every node of the run, subtracted from its increment. With the second-order upwind value
// every node's reach (two rows either way) lies inside the line and on plain faces.
void Tangential_CommonRun(const BlockArrays& A, int a, int d, const double* face_mu, const TangentialRun& run,
                          bool second);

// The rows m = lo..hi of one cross-stream line along the sweep axis d (row m at line + m S[d]),
// each with four plain half faces, in a model without mass sources; w_lo and w_hi weigh the
// column's low and high half (along the component axis a).
struct CrossRun {
  std::int64_t line;
  int lo, hi;
  double w_lo, w_hi;
};

// The diagonal factor's share of the rows' faces (viscous couplings `couplings` of the faces
// normal to d), added to dd[a].
void CrossDiagonal_CommonRun(const BlockArrays& A, int a, int d, const double* couplings, const CrossRun& run);

// The same for the pair whose faces take their own cell's density (v across z): each half face's
// coupling rhc mu_F / rho_P formed in the loop, mu_F weighed by the sweep axis's weights w_lo and
// w_hi (face f at [f]) as the general row weighs it.
void CrossDiagonal_OwnDensityRun(const BlockArrays& A, int a, int d, const double* w_lo, const double* w_hi,
                                 const CrossRun& run);

// The rows' coefficients of the cross-stream line's tridiagonal system: LA, LB, LC the lower,
// diagonal and upper coefficients and LD the right side, row m at [m].
void CrossLine_CommonRun(const BlockArrays& A, int a, int d, const double* couplings, const CrossRun& run, double* LA,
                         double* LB, double* LC, double* LD);

// A run of whole cells i = lo..hi of the row (j, k) (row: the cell i = 0), in a model without
// mass sources or cut cells, each a flow cell whose six neighbours are whole too: the mass
// residual's value of each (before the artificial-compressibility factor) into value[i - lo].
// flo[a] and fhi[a] are the open fractions of a whole cell's low and high face along axis a.
struct MassRun {
  std::int64_t row;
  int lo, hi, j, k;
  bool accumulate, steady;
  double dt;
  double flo[3], fhi[3];
};
void Mass_CommonRun(const BlockArrays& A, const MassRun& run, double* value);

// The faces c = lo..hi of one line along the component axis a (cell c at line + c S[a]), each a
// plain face between whole cells, in a model without mass sources or cut cells: pressure, upwind
// advection and normal stress, subtracted from the face's increment. phi_f, phi_c and phi_n are a
// whole cell's open fractions (the face's, the mid-sections'), half_c and half_n its fluid half
// volumes (high half, low half). With the second-order upwind value every face's reach (two
// cells either way) lies inside the line.
struct NormalRun {
  std::int64_t line;
  int lo, hi;
  double phi_f, phi_c, phi_n, half_c, half_n;
};
void Normal_CommonRun(const BlockArrays& A, int a, const NormalRun& run, bool second);

// The faces i = lo..hi of one line along the component axis a (cell i at line + i S[a]), each a
// plain face between whole flow cells (Plain_FaceRuns).
struct StreamwiseRun {
  std::int64_t line;
  int lo, hi;
};

// The streamwise diagonal factor's share of each face (upwind speed and normal stress over the
// face density weighed by the axis's weights w_lo and w_hi, face f at [f]), added to dd[a].
void StreamwiseDiagonal_CommonRun(const BlockArrays& A, int a, const double* w_lo, const double* w_hi,
                                  const StreamwiseRun& run);

// The rows of the streamwise line's tridiagonal system at the run's faces: LA, LB, LC the lower,
// diagonal and upper coefficients, LD the right side, PA and PB the weights of the pressure
// increments of the face's low and high cell; mus the cells' 2 mu / h, row m at [m].
struct StreamwiseRows {
  double *LA, *LB, *LC, *LD, *PA, *PB;
};
void StreamwiseRows_CommonRun(const BlockArrays& A, int a, const double* mus, const StreamwiseRun& run,
                              const StreamwiseRows& rows);

}  // namespace solver::flow
