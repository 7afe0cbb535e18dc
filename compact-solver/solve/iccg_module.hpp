// Working data of the package's ICCG solve in 4-byte reals: the system, its incomplete-Cholesky
// factor, the vectors of the iteration, the cell widths, the settings and the line-lock table.
// Allocated on the first solve of a run, cleared before every solve.
#pragma once

#include <cstdint>
#include <vector>

#include "numkit/field3.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/line_locks.hpp"

namespace tessar {

struct IccgModule {
  using Array = solver::linear::Grid3<float>;

  int Ni = 0, Nj = 0, Nk = 0;  // cells per direction
  int N1 = 0, N2 = 0, N3 = 0;  // Ni+1, Nj+1, Nk+1: upper index of the arrays
  float Eps = 0.001f;          // tolerance of the scaled residual
  float VolMean = 0.0f;        // mean cell volume
  int PrintLevel = 0;          // > 1: one line per pass
  int StallPasses = 1000;      // passes without the residual falling by a tenth that end a solve

  std::vector<float> DX, DY, DZ;  // 0..N1 (0..N2, 0..N3); widths at 1..N, 0 at both ends
  Array AP, AW, AS, AB;           // matrix
  Array FD, FW, FS, FB, FBN, FBE, FSE;  // factor
  Array B, X, R, P, Q, Z;
  solver::linear::LineLocks LineLock;
  std::vector<double> PlaneSums;  // per-plane partial sums of the reductions

  bool allocated() const { return X.ni() > 0; }

  solver::linear::SevenPointMatrix<float> matrix() const { return {AP.view(), AW.view(), AS.view(), AB.view()}; }
  solver::linear::IcFactor<float> factor() {
    return {FD.view(), FW.view(), FS.view(), FB.view(), FBN.view(), FBE.view(), FSE.view()};
  }
};

// Allocates the module for Ni x Nj x Nk cells on the first call (error 7 on failure) and sets
// every real array to zero.
void Setup_ICCG(IccgModule& m);
// The incomplete-Cholesky factor of the module's matrix.
void Factor_IC(IccgModule& m);

// Outcome of the iteration.
struct Cg13Result {
  int passes = 0;         // passes run (0: returned before the first)
  double residual = 0.0;  // last relative residual
};

// Conjugate gradients with the incomplete-Cholesky preconditioner from X = 0 until the
// volume-scaled residual has fallen below Eps; leaves the solution in X. The iteration limit,
// and StallPasses passes in which the best residual has not fallen by a tenth, end the program
// with error 6; a breakdown before convergence or a residual that is not a number with error 17.
Cg13Result CG13(IccgModule& m);

}  // namespace tessar
