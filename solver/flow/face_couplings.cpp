#include "flow/face_couplings.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "codes/code_word.hpp"
#include "numkit/team_regions.hpp"

namespace solver::flow {
namespace {

bool common_paths = true;

// The planes along z whose faces a kernel reads: a two-dimensional block sweeps only its layer,
// so its ghost planes (two of its three) are not formed.
int planes_lo(const BlockArrays& A) { return A.two_d ? 1 : 0; }
int planes_hi(const BlockArrays& A) { return A.two_d ? A.N[2] : A.N[2] + 1; }

}  // namespace

void Set_CommonPaths(bool on) { common_paths = on; }
bool CommonPaths() { return common_paths; }

const double* Form_FaceCouplings(const BlockArrays& A, int d) {
  static std::vector<double> stores[3], weights[3];
  std::vector<double>& store = stores[d];
  std::vector<double>& w = weights[d];
  const std::size_t cells = static_cast<std::size_t>(A.mu.size());
  if (store.size() < cells) store.resize(cells);
  const int faces = A.N[d];
  if (w.size() < 2 * static_cast<std::size_t>(faces + 1)) w.resize(2 * static_cast<std::size_t>(faces + 1));
  const OffsetVector<double>& h = *A.h[d];
  const OffsetVector<double>& rhc = *A.rhc[d];
  // The weights as the sweeps form them, so the quotients round the same.
  for (int f = 0; f <= faces; ++f) {
    w[2 * static_cast<std::size_t>(f)] = h[f] / (h[f] + h[f + 1]);
    w[2 * static_cast<std::size_t>(f) + 1] = h[f + 1] / (h[f] + h[f + 1]);
  }
  double* const D = store.data();
  const double* const wf = w.data();
  const std::int64_t sd = A.S[d];
  const int ni = A.N[0], nj = A.N[1];
  // Row by row and without a branch at each face: every entry's quotient is formed and the
  // faces not between two flow cells take 0, a select in a vector loop (this file is compiled
  // without trapping floating-point operations); beyond the last face the row (or, along x, its
  // last entry) is 0, as in the viscosities below.
  linear::parallel_for(A.parallel, planes_lo(A), planes_hi(A), [&](int k) {
    const std::int32_t* const cell = A.idCell.data();
    const PoolReal* const mu = A.mu.data();
    const PoolReal* const rho = A.rho.data();
    for (int j = 0; j <= nj + 1; ++j) {
      const std::int64_t row = A.at(0, j, k);
      double* const Dr = D + row;
      const int m_row = d == 1 ? j : k;
      if (d != 0 && m_row > faces) {
        std::fill_n(Dr, ni + 2, 0.0);
        continue;
      }
      const int last = d == 0 ? ni : ni + 1;
#pragma omp simd
      for (int i = 0; i <= last; ++i) {
        const std::int64_t c = row + i;
        const int m = d == 0 ? i : m_row;
        const double lo = wf[2 * m], hi = wf[2 * m + 1];
        const double muF = static_cast<double>(mu[c]) * lo + static_cast<double>(mu[c + sd]) * hi;
        const double rhoF = static_cast<double>(rho[c]) * lo + static_cast<double>(rho[c + sd]) * hi;
        const double coupling = rhc[m] * muF / rhoF;
        // flow_kind of both cells, without the branch of its ||.
        const std::int32_t k0 = Code_Kind(cell[c]), k1 = Code_Kind(cell[c + sd]);
        const int flow = ((k0 == kCellFluid) | (k0 == kCellPorous)) & ((k1 == kCellFluid) | (k1 == kCellPorous));
        Dr[i] = flow != 0 ? coupling : 0.0;
      }
      if (d == 0) Dr[ni + 1] = 0.0;
    }
  });
  return D;
}

const double* Form_FaceViscosities(const BlockArrays& A, int d) {
  static std::vector<double> stores[3];
  std::vector<double>& store = stores[d];
  const std::size_t cells = static_cast<std::size_t>(A.mu.size());
  if (store.size() < cells) store.resize(cells);
  const int faces = A.N[d];
  const OffsetVector<double>& h = *A.h[d];
  double* const F = store.data();
  const std::int64_t sd = A.S[d];
  const int ni = A.N[0], nj = A.N[1];
  // Row by row: along x the widths change across the row, along y and z they are the row's own;
  // beyond the last face the row (or, along x, its last entry) is 0.
  linear::parallel_for(A.parallel, planes_lo(A), planes_hi(A), [&](int k) {
    const PoolReal* const mu = A.mu.data();
    for (int j = 0; j <= nj + 1; ++j) {
      const std::int64_t row = A.at(0, j, k);
      double* const Fr = F + row;
      const PoolReal* const mr = mu + row;
      const PoolReal* const mn = mr + sd;
      if (d == 0) {
        const double* const hx = &h[0];
#pragma omp simd
        for (int i = 0; i <= ni; ++i) {
          const double hm = hx[i], hn = hx[i + 1];
          Fr[i] = static_cast<double>(mr[i]) * hm / (hm + hn) + static_cast<double>(mn[i]) * hn / (hm + hn);
        }
        Fr[ni + 1] = 0.0;
        continue;
      }
      const int m = d == 1 ? j : k;
      if (m > faces) {
        std::fill_n(Fr, ni + 2, 0.0);
        continue;
      }
      const double hm = h[m], hn = h[m + 1];
#pragma omp simd
      for (int i = 0; i <= ni + 1; ++i)
        Fr[i] = static_cast<double>(mr[i]) * hm / (hm + hn) + static_cast<double>(mn[i]) * hn / (hm + hn);
    }
  });
  return F;
}

}  // namespace solver::flow
