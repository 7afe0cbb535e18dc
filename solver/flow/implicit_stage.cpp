#include "core/numeric_constants.hpp"
#include "codes/face_rules.hpp"
#include "numkit/team_regions.hpp"
#include "flow/implicit_stage.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include <omp.h>

#include "core/run_module.hpp"
#include "core/thread_count.hpp"
#include "elements/element_lists.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/medium_density.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/porous.hpp"
#include "elements/regions.hpp"
#include "elements/vents.hpp"
#include "flow/common_runs.hpp"
#include "flow/face_couplings.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/pressure_low_part.hpp"
#include "flow/run_lengths.hpp"
#include "linear/line_lanes.hpp"
#include "flow/predictor_kernels.hpp"
#include "flow/sweep_parts.hpp"
#include "flow/shear_services.hpp"
#include "linear/tridiagonal.hpp"
#include "marking/marking_data.hpp"
#include "properties/residual_measure.hpp"
#include "properties/time_step.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "stores/bnd_deriv.hpp"

namespace solver::flow {
namespace {

constexpr double kStiffPlate = 20000.0;

// The pressure of block 1's reference cell as the pinning of the current flow step read it.
RunValue<double> pressure_ref;
double& pressure_reference() { return pressure_ref; }

}  // namespace

void Set_PerfFaceVelocity(const BlockArrays& A) {
  const std::int32_t ib = A.ib;
  // A plate's faces are marked from the block's own plates: a block without any has none, and
  // the scan of every face finds nothing.
  if (grid().N_PERF[ib] == 0) return;
  const PerfStore& pf = perfs();
  const double mu_ref = Medium_Mu0();
  for (int a = 0; a < 3; ++a) {
    if (A.N[a] < 2) continue;
    int hi[3] = {A.N[0], A.N[1], A.N[2]};
    hi[a] -= 1;
    for (int k = 1; k <= hi[2]; ++k)
      for (int j = 1; j <= hi[1]; ++j)
        for (int i = 1; i <= hi[0]; ++i) {
          const std::int64_t L = A.at(i, j, k), R = L + A.S[a];
          const std::int32_t fc = code(A.idFace[a], L);
          if (Code_Kind(fc) != kFacePerf || kind_at(A.idCell, L) == kCellSolid || kind_at(A.idCell, R) == kCellSolid)
            continue;
          const double dp = val(A.p, L) - val(A.p, R);
          if (dp == 0.0) continue;
          const std::int32_t n = Code_Index(fc);
          const double h = pf.h_PERF(n, ib), c = pf.cFlt_PERF(n, ib), kf = pf.kFlt_PERF(n, ib);
          const double rf = 0.5 * (val(A.rho, L) + val(A.rho, R)), mf = 0.5 * (val(A.muG, L) + val(A.muG, R));
          const double vf = val(A.vel[a], L);
          const double vn = kf < 1e10 ? dp / h / (std::fabs(vf) * 0.5 * rf * c + mf / kf)
                                      : (dp < 0.0 ? -1.0 : 1.0) * std::sqrt(std::fabs(dp) * 2.0 / rf / c / h);
          if (h * std::max(c, mu_ref / kf) > kStiffPlate) {
            put(A.vel[a], L, vn);
            put(A.dvel[a], L, 0.0);
          }
        }
  }
}

namespace {

// Adds to `dd` the porous body's resistance rate over each face of its box times the mean step of
// the face's two cells.
void porous_diagonal(const BlockArrays& A, std::int32_t e, int a, const PoolView& dd) {
  const TaskParams& t = task();
  const std::int32_t ib = A.ib;
  const VolElem& v = VolElemList(e, ib);
  const std::int32_t pe = v.elem;
  const PorousStore& por = porous();
  const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
  const int b1 = (a + 1) % 3, b2 = (a + 2) % 3;
  const bool msrc = grid().HasMassSources;
  const OffsetVector<double>&h = *A.h[a], &rh = *A.rh[a], &rhc = *A.rhc[a];
  const double ac = time_step_state().BetaAC;
  auto D = [&](std::int64_t c, std::int32_t el) { return val(A.mu, c) / (val(A.rho, c) * por.kFlt_POROUS(el, ib)); };
  auto F = [&](std::int32_t el) { return por.cFlt_POROUS(el, ib); };
  linear::parallel_for(A.parallel, lo[b2], hi[b2], [&](int q) {
    for (int p = lo[b1]; p <= hi[b1]; ++p)
      for (int i = lo[a] - 1; i <= hi[a]; ++i) {
        const std::int64_t L = lin(A, a, i, p, q), R = L + A.S[a];
        const double wL = h[i] / (h[i] + h[i + 1]), wR = h[i + 1] / (h[i] + h[i + 1]);
        double cross[2];
        const int others[2] = {b1, b2};
        for (int o = 0; o < 2; ++o) {
          const int b = others[o];
          const std::int64_t sb = A.S[b];
          auto mv = [&](std::int64_t f, std::int32_t side) {
            return masked(msrc, val(A.vel[b], f), code(A.idFace[b], f), side);
          };
          cross[o] = 0.5 * (wL * (mv(L, -1) + mv(L - sb, +1)) + wR * (mv(R, -1) + mv(R - sb, +1)));
        }
        double d = val(dd, L);
        const double tL = val(A.tau, L), tR = val(A.tau, R);
        if (!t.Project)
          d += rhc[i] * 0.5 * ((tL + tR) * 0.5) / (val(A.rho, R) + val(A.rho, L)) * ac * (tL * rh[i] + tR * rh[i + 1]);
        const double u = val(A.vel[a], L);
        const double S = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + u * u), T = Node_Step(tL, tR);
        const std::int32_t fk = Code_Kind(code(A.idFace[a], L)) & 0xFF;
        if (i == lo[a] - 1 || i == hi[a]) {
          const bool low_end = i == lo[a] - 1;
          const std::int64_t I = low_end ? R : L, O = low_end ? L : R;
          const int iI = low_end ? i + 1 : i, iO = low_end ? i : i + 1;
          const std::int32_t ok = kind_at(A.idCell, O);
          if (ok == kCellFluid && fk == 0) {
            d += T * 0.5 * (D(I, pe) + F(pe) * 0.5 * S) / rh[iI] * rhc[i];
          } else if (ok == kCellPorous && fk == 0) {
            const std::int32_t m = Code_Index(code(A.idCell, O));
            if (Code_Index(code(A.idCell, I)) < m)
              d += (rhc[i] * 0.5 * (D(I, pe) / rh[iI] + D(O, m) / rh[iO]) +
                    S * 0.25 * rhc[i] * (F(pe) / rh[iI] + F(m) / rh[iO])) * T;
          } else {
            d = 1.0;
          }
        } else {
          d += T * (D(L, pe) + F(pe) * 0.5 * S);
        }
        put(dd, L, d);
      }
  });
}

}  // namespace

void Porous_DiagonalSweep(const BlockArrays& A, std::int32_t e, int a) { porous_diagonal(A, e, a, A.dd[a]); }

void Porous_PressureScales(const BlockArrays& A, const std::array<PoolView, 3>& scale) {
  const GridBlock& g = grid();
  for (const PoolView& s : scale) std::fill_n(s.data(), s.size(), PoolReal{1});
  for (std::int32_t e = 2; e <= g.N_VOLEL[A.ib]; ++e)
    if (VolElemList(e, A.ib).kind == kVolPorous)
      for (int a = 0; a < 3; ++a) porous_diagonal(A, e, a, scale[static_cast<std::size_t>(a)]);
  for (const PoolView& s : scale) {
    PoolReal* v = s.data();
    linear::parallel_for(A.parallel, std::int64_t{0}, s.size() - 1, [&](std::int64_t c) { v[c] = PoolReal{1} / v[c]; });
  }
}

namespace {

// The runs of plain faces along a for the streamwise sweeps' common faces, or null where the
// general path takes every face (a whole cell's faces closed would leave them to it).
const std::int32_t* streamwise_runs(const BlockArrays& A, int a) {
  const bool whole_open = Tri_Face(2 * a + 1, 0) > 0.0 && Tri_Face(2 * a, 0) > 0.0;
  return CommonPaths() && whole_open ? Plain_FaceRuns(A, a) : nullptr;
}

}  // namespace

void Streamwise_DiagonalSweep(const BlockArrays& A, int a) {
  const int pa = (a + 1) % 3, qa = (a + 2) % 3;
  const OffsetVector<double>&rh = *A.rh[a], &rhc = *A.rhc[a];
  const std::int64_t sa = A.S[a];
  // The faces' width weights, formed once for every line instead of two divisions at each face.
  const SweepAxis weights = sweep_axis(A, a);
  const double *w_lo = weights.lo, *w_hi = weights.hi;
  // Runs of plain faces take the loop across them.
  const std::int32_t* const runs = streamwise_runs(A, a);
  // The line ends from the codes' table (CommonPaths(false) walks the cells).
  const std::int32_t* const cell_runs = CommonPaths() ? Flow_CellRuns(A, a) : nullptr;
  SweepEntries& entries = sweep_entries();
  entries.form(A, a, qa, 0);
  for_entry_lines(A, 0, entries, qa, pa, 0, [&](const VolElem&, const LineStarts& starts, int pp, int qq) {
    {
      const int s = starts.start();
      if (starts.taken(pp, qq)) return;
      const std::int64_t base = lin(A, a, 0, pp, qq);
      const int end = Flow_RunEnd(A, cell_runs, a, base, s);
      for (int i = s; i <= end - 1; ++i) {
        const std::int64_t c = base + i * sa, n = c + sa;
        const std::int32_t length = runs != nullptr ? runs[c] : 0;
        if (length > 0) {
          const int last = std::min(i + length - 1, end - 1);
          StreamwiseDiagonal_CommonRun(A, a, w_lo, w_hi, {base, i, last});
          i = last;
          continue;
        }
        if (!open_face(A, a, c)) {
          put(A.dd[a], c, 1.0);
          continue;
        }
        const double rf = w_lo[i] * val(A.rho, c) + w_hi[i] * val(A.rho, n);
        const double rate = std::fabs(val(A.vel[a], c)) + 2.0 * (val(A.mu, n) * rh[i + 1] + val(A.mu, c) * rh[i]) / rf;
        put(A.dd[a], c, Node_Step(val(A.tau, c), val(A.tau, n)) * rhc[i] * rate + val(A.dd[a], c));
      }
    }
  });
}

namespace {

// The rows of run i1..i2 along axis a of the streamwise sweep into `rows` (the faces i1-1..i2 are
// the unknowns) and the cells' pressure weights into kap, which the solution's put reads.
// runs: the plain faces' runs (streamwise_runs), or null.
void streamwise_rows(const BlockArrays& A, int a, std::int64_t base, int i1, int i2, const TdmaSystem& rows,
                     double* kap, const std::int32_t* runs) {
  const TaskParams& t = task();
  const std::int32_t ib = A.ib;
  const std::int64_t sa = A.S[a];
  const OffsetVector<double>&h = *A.h[a], &rh = *A.rh[a], &rhc = *A.rhc[a];
  const PoolView& u = A.vel[a];
  const PoolView& du = A.dvel[a];
  const PoolView& dd = A.dd[a];
  const bool ac = !t.Project;
  const double beta = time_step_state().BetaAC;
  double* const ra = rows.a;
  double* const rb = rows.b;
  double* const rc = rows.c;
  double* const rr = rows.d;
  double* rf = work_line(8, ib);
  double* rg = work_line(9, ib);
  double* mus = work_line(1, ib);
  auto pos = [&](int m) { return base + m * sa; };
  for (int i = i1; i <= i2; ++i) mus[i] = 2.0 * val(A.mu, pos(i)) * rh[i];
  // The pressure weights are read only with artificial compressibility.
  if (ac)
    for (int i = i1; i <= i2; ++i) kap[i] = beta * val(A.tau, pos(i)) * rh[i];
  const PerfStore& pf = perfs();
  const double mu_ref = Medium_Mu0(), rho_ref = t.Rho_ref;
  for (int m = i1; m <= i2 - 1; ++m) {
    const std::int32_t length = runs != nullptr ? runs[pos(m)] : 0;
    if (length > 0) {
      const int last = std::min(m + length - 1, i2 - 1);
      StreamwiseRows_CommonRun(A, a, mus, {base, m, last}, {ra, rb, rc, rr, rf, rg});
      m = last;
      continue;
    }
    const std::int64_t c = pos(m), n = pos(m + 1);
    const double tf = Node_Step(val(A.tau, c), val(A.tau, n));
    const double Af = tf * rhc[m];
    const std::int32_t fc = code(A.idFace[a], c);
    const std::int32_t fk = Code_Kind(fc);
    rf[m] = rg[m] = 0.0;
    if (fk == 0 && Tri_Face(2 * a + 1, code(A.idTri, c)) > 0.0 && Tri_Face(2 * a, code(A.idTri, n)) > 0.0) {
      const double rho_f = (h[m] * val(A.rho, c) + h[m + 1] * val(A.rho, n)) / (h[m] + h[m + 1]);
      const double um = val(u, c);
      ra[m] = -Af * (mus[m] / rho_f + std::max(um, 0.0));
      rc[m] = -Af * (mus[m + 1] / rho_f + std::max(-um, 0.0));
      rb[m] = val(dd, c);
      rr[m] = val(du, c);
      rf[m] = -Af / rho_f;
      rg[m] = Af / rho_f;
    } else if (fk == kFacePerf) {
      const std::int32_t pn = Code_Index(fc);
      const double hp = pf.h_PERF(pn, ib), cf = pf.cFlt_PERF(pn, ib), kf = pf.kFlt_PERF(pn, ib);
      double R = 0.0, P = 0.0;
      if (!(std::max(cf, mu_ref / kf) * hp > kStiffPlate)) {
        R = (0.5 * cf * std::fabs(val(u, c)) + val(A.muG, c) / (rho_ref * kf)) * tf;
        P = tf / (hp * val(A.rho, c));
      }
      ra[m] = rc[m] = 0.0;
      rb[m] = 1.0 + rhc[m] * hp * R;
      put(dd, c, 1.0);
      rr[m] = val(du, c);
      rf[m] = -P;
      rg[m] = P;
    } else {
      ra[m] = rc[m] = 0.0;
      rb[m] = 1.0;
      rr[m] = 0.0;
    }
  }
  // End rows: w0 x_K + w1 x_(K-s) + pA dp_I = r.
  for (int s = -1; s <= 1; s += 2) {
    const int K = s < 0 ? i1 - 1 : i2, I = s < 0 ? i1 : i2, O = s < 0 ? i1 - 1 : i2 + 1;
    const std::int64_t pK = pos(K), pI = pos(I), pO = pos(O);
    const std::int32_t fc = code(A.idFace[a], pK);
    const std::int32_t fk = Code_Kind(fc), en = Code_Index(fc);
    const double tf = Node_Step(val(A.tau, pO), val(A.tau, pI));
    const double e = s * val(u, pK);
    double w0 = 1.0, w1 = 0.0, pA = 0.0, r = 0.0;
    if (fk == kFaceOpen || (fk == kFaceFan && fans().failed_FAN(en, ib))) {
      const double phi = tf * rhc[K];
      if (e < 0.0) {
        w0 = 1.0 - e * phi;
      } else if (t.AdvOpenBC) {
        w0 = 1.0 + 2.0 * phi * e;
        w1 = -phi * e;
      }
      pA = -2.0 * s * phi / val(A.rho, pI);
      r = val(du, pK);
    } else if (fk == kFaceVent) {
      const VentStore& vs = vents();
      const double rho_i = val(A.rho, pI);
      const double Q = rho_i * vs.h_VENT(en, ib);
      const double R = 0.5 * vs.cFlt_VENT(en, ib) * std::fabs(e) + val(A.muG, pI) / (vs.kFlt_VENT(en, ib) * rho_i);
      const double W = e >= 0.0 ? R * tf : (R - e / Q) * tf;
      w0 = 1.0 + 2.0 * vs.h_VENT(en, ib) * rhc[K] * W;
      pA = -s * tf / Q;
      r = val(du, pK);
    }
    if (s < 0) {
      ra[K] = w0, rb[K] = w1, rc[K] = 0.0, rf[K] = pA, rg[K] = 0.0;
    } else {
      rc[K] = w0, rb[K] = w1, ra[K] = 0.0, rg[K] = pA, rf[K] = 0.0;
    }
    rr[K] = r;
  }
  if (ac) {
    // Pressure increments of the run's cells: dp_i = delta_i + kappa_i (x_(i-1) - x_i).
    for (int m = i1; m <= i2 - 1; ++m) {
      ra[m] += rf[m] * kap[m];
      rb[m] -= rf[m] * kap[m];
      rr[m] -= rf[m] * val(A.delta, pos(m));
      rb[m] += rg[m] * kap[m + 1];
      rc[m] -= rg[m] * kap[m + 1];
      rr[m] -= rg[m] * val(A.delta, pos(m + 1));
    }
    const int W = i1 - 1, E = i2;
    ra[W] += rf[W] * kap[i1];
    rb[W] -= rf[W] * kap[i1];
    rr[W] -= rf[W] * val(A.delta, pos(i1));
    rb[E] += rg[E] * kap[i2];
    rc[E] -= rg[E] * kap[i2];
    rr[E] -= rg[E] * val(A.delta, pos(i2));
  }
}

// Puts the solution x of run i1..i2 (faces i1-1..i2) of the streamwise sweep and, with the
// pressure increments, the cells' increments by the weights kap.
void streamwise_put(const BlockArrays& A, int a, std::int64_t base, int i1, int i2, const double* x,
                    const double* kap) {
  const std::int64_t sa = A.S[a];
  const PoolView& du = A.dvel[a];
  const PoolView& dd = A.dd[a];
  auto pos = [&](int m) { return base + m * sa; };
  for (int m = i1 - 1; m <= i2; ++m) put(du, pos(m), x[m] * val(dd, pos(m)));
  if (!task().Project)
    for (int i = i1; i <= i2; ++i) put(A.delta, pos(i), val(A.delta, pos(i)) - kap[i] * (x[i] - x[i - 1]));
}

void solve_streamwise(const BlockArrays& A, int a, PendingLines& lines) {
  if (lines.count == 0) return;
  lines.solve();
  for (int l = 0; l < lines.count; ++l)
    streamwise_put(A, a, lines.line[l], lines.first + 1, lines.last, lines.rows[l].d, lines.spare[l]);
  lines.clear();
}

}  // namespace

void Streamwise_LineSweep(const BlockArrays& A, int a) {
  const std::int32_t ib = A.ib;
  const int pa = (a + 1) % 3, qa = (a + 2) % 3;
  const int team = sweep_team();
  Size_LineLanes(std::max(team, static_cast<int>(threads().NThreads)), A.N[a]);
  const std::int32_t* const runs = streamwise_runs(A, a);
  // The line ends from the codes' table (CommonPaths(false) walks the cells).
  const std::int32_t* const cell_runs = CommonPaths() ? Flow_CellRuns(A, a) : nullptr;
  SweepEntries& entries = sweep_entries();
  entries.form(A, a, qa, team);
  // Consecutive lines of a tile with the same run are solved together (see the cross-stream
  // sweeps); each reads and writes its own nodes only.
  for_entry_tiles(A.parallel, team, ib, entries, qa,
                  [&](const VolElem& v, const LineStarts& starts, int first, int last) {
                    const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
                    const int s = starts.start();
                    PendingLines pending;
                    const int width = LinesTogether() ? kTdmaLanes : 1;
                    for (int pp = lo[pa]; pp <= hi[pa]; ++pp)
                      for (int qq = first; qq <= last; ++qq) {
                        if (starts.taken(pp, qq)) continue;
                        const std::int64_t base = lin(A, a, 0, pp, qq);
                        const int end = Flow_RunEnd(A, cell_runs, a, base, s);
                        if (end < s) continue;
                        if (pending.count > 0 && end != pending.last) solve_streamwise(A, a, pending);
                        const int l = pending.take(base, s - 1, end);
                        streamwise_rows(A, a, base, s, end, pending.rows[l], pending.spare[l], runs);
                        if (pending.count == width) solve_streamwise(A, a, pending);
                      }
                    solve_streamwise(A, a, pending);
                  });
}

void DYNIMPL(const BlockArrays& A) {
  const TaskParams& t = task();
  const GridBlock& g = grid();
  const std::int32_t ib = A.ib;
  Set_PerfFaceVelocity(A);
  if (t.implPredict) {
    for (int a = 0; a < 3; ++a) std::fill_n(A.dd[a].data(), A.dd[a].size(), PoolReal{1});
    if (g.N_POROUS[ib] > 0)
      for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e)
        if (VolElemList(e, ib).kind == kVolPorous)
          for (int a = 0; a < 3; ++a) Porous_DiagonalSweep(A, e, a);
    // Along each axis in turn, its own component first, then the two across it: the diagonal
    // sweeps x: v, w; y: w, u; z: u, v and the line sweeps x: v, w; y: u, w; z: u, v, the orders
    // every stored result was run with. In two dimensions x and y with u and v only.
    const int axes = A.axes();
    // Nothing the couplings read changes before the line sweeps: formed once for all of them.
    const double* couplings[3] = {};
    for (int d = 0; d < axes; ++d) couplings[d] = Form_FaceCouplings(A, d);
    for (int d = 0; d < axes; ++d) {
      Streamwise_DiagonalSweep(A, d);
      for (int a = 1; a < 3; ++a)
        if ((d + a) % 3 < axes) CrossStream_DiagonalSweep(A, (d + a) % 3, d, couplings[d]);
    }
    for (int d = 0; d < axes; ++d) {
      Streamwise_LineSweep(A, d);
      for (int a = 0; a < axes; ++a)
        if (a != d) CrossStream_LineSweep(A, a, d, couplings[d]);
    }
  }
  if (t.CheckMethod == 0) {
    if (!t.Project) Calc_MaxRHS(A.delta, 1, 2);
    for (int a = 0; a < 3; ++a) Calc_MaxRHS(A.dvel[a], a + 2, 2);
  }
  const int Ni = A.N[0], Nj = A.N[1], Nk = A.N[2];
  if (!t.Project)
    for (int k = 1; k <= Nk; ++k)
      for (int j = 1; j <= Nj; ++j)
        for (int i = 0; i <= Ni + 1; ++i) {
          const std::int64_t c = A.at(i, j, k);
          add_to_pressure(A, c, val(A.delta, c));
        }
  for (int a = 0; a < A.axes(); ++a) {
    int lo[3] = {1, 1, 1};
    lo[a] = 0;
    linear::parallel_for(A.parallel, lo[2], Nk, [&](int k) {
      // Row by row in a vector loop: each node reads only its own increment.
      for (int j = lo[1]; j <= Nj; ++j) {
        const std::int64_t row = A.at(0, j, k);
        PoolReal* const v = A.vel[a].data() + row;
        const PoolReal* const dv = A.dvel[a].data() + row;
#pragma omp simd
        for (int i = lo[0]; i <= Ni; ++i)
          v[i] = static_cast<PoolReal>(static_cast<double>(v[i]) + static_cast<double>(dv[i]));
      }
    });
  }
  if (t.Project) return;
  // Pressure level: 0 at the reference cell of a sealed model, and at each REGION group's own.
  const MarkingData& md = marking();
  if (md.EnclosureSealed) {
    double& pref = pressure_reference();
    if (ib == 1) pref = static_cast<double>(Field(DoubleArray::p, 1)(md.RefCell[0], md.RefCell[1], md.RefCell[2]));
    const bool regions_here = g.N_REGION[ib] > 0;
    for (int k = 1; k <= Nk; ++k)
      for (int j = 1; j <= Nj; ++j)
        for (int i = 1; i <= Ni; ++i) {
          const std::int64_t c = A.at(i, j, k);
          const std::int32_t kind = kind_at(A.idCell, c);
          if (!(flow_kind(kind) || kind == kCellCovered)) continue;
          if (regions_here && Find_Region(i, j, k) != 0) continue;
          put(A.p, c, val(A.p, c) - pref);
        }
  }
  Pin_RegionPressures(A);
}

void Pin_RegionPressures(const BlockArrays& A) {
  const std::int32_t ib = A.ib;
  const RegionGroups& rg = marking().groups[ib];
  RegionStore& rs = regions();
  for (std::int32_t gr = 1; gr <= rg.nGroups; ++gr) {
    const std::int32_t iR = rs.iRef_REGION(gr, ib);
    if (iR == 0) continue;
    const double pg = val(A.p, A.at(iR, rs.jRef_REGION(gr, ib), rs.kRef_REGION(gr, ib)));
    const std::array<std::int32_t, 6>& box = rg.box[static_cast<std::size_t>(gr - 1)];
    for (int i = box[0]; i <= box[1]; ++i)
      for (int j = box[2]; j <= box[3]; ++j)
        for (int k = box[4]; k <= box[5]; ++k) {
          const std::int64_t c = A.at(i, j, k);
          const std::int32_t kind = kind_at(A.idCell, c);
          if (Find_Region(i, j, k) != 0 && (flow_kind(kind) || kind == kCellCovered)) put(A.p, c, val(A.p, c) - pg);
        }
  }
}

}  // namespace solver::flow
