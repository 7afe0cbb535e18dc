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
#include "flow/face_couplings.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/predictor_kernels.hpp"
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

// Threads of a sweep region: no more than the line work arrays have rows for.
int sweep_team() {
  const WorkArray3& w = work_arrays().LineWork[1];
  const int rows = w.size() > 0 ? static_cast<int>(w.upper()[1]) : 1;
  return std::max(1, std::min({omp_get_max_threads(), threads().NThreads, rows}));
}

// The calling thread's line of work array n (1..12) for block ib: element m at [m].
double* work_line(int n, std::int32_t ib) {
  WorkArray3& w = work_arrays().LineWork[n];
  return &w(-1, omp_get_thread_num() + 1, ib) + 1;
}

inline bool open_face(const BlockArrays& A, int a, std::int64_t low_cell) {
  return (Code_Kind(code(A.idFace[a], low_cell)) & 0xFF) == 0 &&
         Tri_Face(2 * a + 1, code(A.idTri, low_cell)) > 0.0 && Tri_Face(2 * a, code(A.idTri, low_cell + A.S[a])) > 0.0;
}

// Whether the four half faces of a cross-stream row (both columns, both sides along the sweep
// axis) are plain: the cells beside each of one flow kind with the row's cell, no face kind.
bool plain_row(const Codes& cells, const Codes& faces, std::int64_t node, std::int64_t sa, std::int64_t sd) {
  for (int hw = 0; hw < 2; ++hw) {
    const std::int64_t own = node + hw * sa;
    const std::int32_t k = kind_at(cells, own);
    if (!flow_kind(k) || kind_at(cells, own - sd) != k || kind_at(cells, own + sd) != k ||
        Code_Kind(code(faces, own - sd)) != 0 || Code_Kind(code(faces, own)) != 0)
      return false;
  }
  return true;
}

// Whether the face word of a cross-stream half-face is a working fan: its face value is fixed
// (the fan's tangential velocity), so the inflow through it couples the row to nothing that the
// sweep solves. The inflow convection there (twice the face speed, the face lying half a cell
// from the node) is then kept out of the diagonal factor and put on the row of the sweep that
// crosses the face: the factor multiplies every sweep's solution back, so a term in it alone
// leaves the row's explicit increment as it was; at a Courant number near one over the cell's
// speed that increment overshoots by the whole doubled inflow term, and the tangential
// velocities behind the fan swing between two states from pass to pass without settling.
bool fixed_fan_face(std::int32_t fcode, std::int32_t ib) {
  return Code_Kind(fcode) == kFaceFan && !fans().failed_FAN(Code_Index(fcode), ib);
}

// What a cross-stream sweep along axis d reads of that axis at every row, formed once a sweep
// instead of on every line: the width weights of the faces, face f between cells f and f + 1
// (lo[f] cell f's, h_f / (h_f + h_f+1), hi[f] cell f + 1's), which every row had divided again at
// both its faces, and the lines of the block's one-sided derivative weights of both sides. The
// weights lie in the calling thread's line work, and every thread of the sweep reads them; a
// row's low face takes them swapped: the widths' sum rounds the same in either order, so the
// quotients are the same.
struct SweepAxis {
  const double* lo;
  const double* hi;
  BndDerivLine side[2];
};

SweepAxis sweep_axis(const BlockArrays& A, int d) {
  double* lo = work_line(11, A.ib);
  double* hi = work_line(12, A.ib);
  const OffsetVector<double>& h = *A.h[d];
  for (int f = 0; f <= A.N[d]; ++f) {
    lo[f] = h[f] / (h[f] + h[f + 1]);
    hi[f] = h[f + 1] / (h[f] + h[f + 1]);
  }
  const BndDerivArrays walls = BndDeriv_Arrays(d);
  return {lo, hi, {walls.line(1, A.ib), walls.line(2, A.ib)}};
}

}  // namespace

void Set_PerfFaceVelocity(const BlockArrays& A) {
  const std::int32_t ib = A.ib;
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

void Streamwise_DiagonalSweep(const BlockArrays& A, int a) {
  const GridBlock& g = grid();
  const std::int32_t ib = A.ib;
  const int pa = (a + 1) % 3, qa = (a + 2) % 3;
  const OffsetVector<double>&h = *A.h[a], &rh = *A.rh[a], &rhc = *A.rhc[a];
  const std::int64_t sa = A.S[a];
  for (std::int32_t e = 1; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    const LineStarts starts(ib, e, a);
    if (starts.skip()) continue;
    const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
    const int s = starts.start();
    for_plane_lines(A.parallel, 0, qa, lo[qa], hi[qa], lo[pa], hi[pa], [&](int pp, int qq) {
      {
        if (starts.taken(pp, qq)) return;
        const std::int64_t base = lin(A, a, 0, pp, qq);
        int end = s;
        while (flow_kind(kind_at(A.idCell, base + end * sa))) ++end;
        --end;
        for (int i = s; i <= end - 1; ++i) {
          const std::int64_t c = base + i * sa, n = c + sa;
          if (!open_face(A, a, c)) {
            put(A.dd[a], c, 1.0);
            continue;
          }
          const double wL = h[i] / (h[i] + h[i + 1]), wR = h[i + 1] / (h[i] + h[i + 1]);
          const double rf = wL * val(A.rho, c) + wR * val(A.rho, n);
          const double rate = std::fabs(val(A.vel[a], c)) + 2.0 * (val(A.mu, n) * rh[i + 1] + val(A.mu, c) * rh[i]) / rf;
          put(A.dd[a], c, Node_Step(val(A.tau, c), val(A.tau, n)) * rhc[i] * rate + val(A.dd[a], c));
        }
      }
    });
  }
}

void CrossStream_DiagonalSweep(const BlockArrays& A, int a, int d) {
  CrossStream_DiagonalSweep(A, a, d, Form_FaceCouplings(A, d));
}

void CrossStream_DiagonalSweep(const BlockArrays& A, int a, int d, const double* couplings) {
  const GridBlock& g = grid();
  const std::int32_t ib = A.ib;
  const int t = 3 - a - d;
  const std::int64_t sa = A.S[a], sd = A.S[d], st = A.S[t];
  const bool msrc = g.HasMassSources;
  const OffsetVector<double>&ha = *A.h[a], &rhd = *A.rh[d], &rhcd = *A.rhc[d];
  const PoolView& dd = A.dd[a];
  const PoolView& Dv = A.vel[d];
  const bool own_density = a == 1 && d == 2;
  // The face density of the other pairs is the weighted sum of the two cells', the same from
  // either side: their plain faces take the couplings formed for the axis.
  const bool shared_faces = !own_density;
  const SweepAxis axis = sweep_axis(A, d);
  auto pos = [&](int n, int m, int p) { return n * sa + m * sd + p * st; };
  for (std::int32_t e = 1; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    const LineStarts starts(ib, e, d);
    if (starts.skip()) continue;
    const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
    const int start = starts.start();
    for_plane_lines(A.parallel, 0, t, lo[t], hi[t], lo[a] - 1, hi[a], [&](int n, int p) {
      {
        if (n == lo[a] - 1 && !flow_kind(kind_at(A.idCell, pos(lo[a] - 1, start - 1, p)))) return;
        std::array<int, 3> key{};
        key[a] = n, key[t] = p;
        if (starts.taken(key[(d + 1) % 3], key[(d + 2) % 3])) return;
        const double gA = ha[n] / (ha[n] + ha[n + 1]), gB = ha[n + 1] / (ha[n] + ha[n + 1]);
        auto run_end = [&](int col) {
          int m = start;
          while (flow_kind(kind_at(A.idCell, pos(col, m, p)))) ++m;
          return m - 1;
        };
        const int H = std::min(run_end(n + 1), run_end(n));
        // Copies of what every node reads: under the sanitizers a read through the captured
        // references is a checked load at every node.
        const Codes cells = A.idCell, faces = A.idFace[d], flags = A.Flags;
        const PoolView rho = A.rho, mu = A.mu, muG = A.muG, tau = A.tau, vel = Dv, diag = dd;
        const bool masks = msrc, own_rho = own_density, shared = shared_faces;
        const std::int64_t sa_ = sa, sd_ = sd, line = p * st;
        const std::int32_t block = ib;
        const double *w_lo = axis.lo, *w_hi = axis.hi;
        auto at = [=](int q, int Y) { return q * sa_ + Y * sd_ + line; };
        const double* const face_D = couplings;
        // The common rows' path takes the couplings, which the pair of own density does not.
        const bool common = shared && CommonPaths();
        const BndDerivLine side_walls[2] = {axis.side[0], axis.side[1]};
        for (int m = start; m <= H; ++m) {
          const std::int64_t node = at(n, m);
          if (!open_face(A, a, node)) {
            put(diag, node, 1.0);
          } else {
            const double v_n1 = masked_value(masks, vel, faces, at(n + 1, m), -1) +
                                masked_value(masks, vel, faces, at(n + 1, m - 1), +1);
            const double v_n =
                masked_value(masks, vel, faces, at(n, m), -1) + masked_value(masks, vel, faces, at(n, m - 1), +1);
            const double mean = 0.5 * (gB * v_n1 + gA * v_n);
            double sum[2] = {0.0, 0.0};  // per cell: lower, upper
            if (common && plain_row(cells, faces, node, sa_, sd_)) {
              // Four plain half faces: each adds its inflow and its viscous coupling, in the
              // general loop's order below.
              for (int sigma = -1; sigma <= 1; sigma += 2) {
                const double W = sigma * mean;
                const double C1 = W < 0.0 ? -W : 0.0;
                for (int half = 0; half < 2; ++half) {
                  const std::int64_t own = node + half * sa_;
                  sum[half] += C1 + face_D[sigma < 0 ? own - sd_ : own];
                }
              }
            } else {
              for (int sigma = -1; sigma <= 1; sigma += 2) {
                const int f = sigma < 0 ? m - 1 : m;
                const int s = sigma < 0 ? 0 : 1;
                const double W = sigma * mean;
                const double C1 = W < 0.0 ? -W : 0.0, C2 = 2.0 * C1;
                const double wj = sigma > 0 ? w_lo[m] : w_hi[m - 1], wn = sigma > 0 ? w_hi[m] : w_lo[m - 1];
                for (int half = 0; half < 2; ++half) {
                  const int c = n + half;
                  const std::int64_t own = at(c, m), nb = at(c, m + sigma);
                  const std::int32_t N = kind_at(cells, nb);
                  const std::int32_t fcode = code(faces, at(c, f));
                  const std::int32_t F = Code_Kind(fcode);
                  // Each coupling is formed only where it is used: most faces need one of the three.
                  if (F == 0 && flow_kind(N)) {
                    double D0;
                    if (shared) {
                      D0 = face_D[sigma < 0 ? nb : own];
                    } else {
                      const double rho_c = val(rho, own);
                      const double rho_w = own_rho ? rho_c : rho_c * wj + val(rho, nb) * wn;
                      D0 = rhcd[f] * (val(mu, own) * wj + val(mu, nb) * wn) / rho_w;
                    }
                    sum[half] += C1 + D0;
                    continue;
                  }
                  const bool b = (code(flags, own) & (1 << d)) != 0;
                  const double rho_c = val(rho, own);
                  const double near = side_walls[s].B[m];  // the same for both halves
                  auto D1 = [&] { return rhd[m] * near * val(mu, own) / rho_c; };
                  auto D2 = [&] { return rhd[m] * near * val(muG, own) / rho_c; };
                  auto msrc_term = [&] {
                    const bool toward = mass_sources().Side_MSRC(Code_Index(fcode), block) == sigma;
                    return !b || toward ? C2 + D2() : C2;
                  };
                  double coef = 0.0;
                  if (flow_kind(N)) {
                    if (F == kFaceFan)
                      coef = (fixed_fan_face(fcode, block) ? 0.0 : C2) + D1();
                    else if (F == kFaceMsrc) coef = msrc_term();
                    else if (F == kFacePerf || F == kFacePlate) coef = b ? C2 : C2 + D2();
                  } else if (N == kCellCovered || F == kFaceInterface) {
                    coef = C2 + D1();
                  } else if (N == kCellGhost) {
                    if (F == kFaceFan && fixed_fan_face(fcode, block))
                      coef = D1();
                    else if (F == kFaceFan || F == kFaceOpen || F == kFaceCyclic) coef = C2 + D1();
                    else if (Face_NoSlip(F)) coef = b ? C2 : C2 + D2();
                    else if (F == kFaceSymm) coef = C2;
                  } else if (N == kCellSolid) {
                    if (F == 0 || F == kFacePerf || F == kFacePlate) coef = b ? C2 : C2 + D2();
                    else if (F == kFaceMsrc) coef = msrc_term();
                  }
                  sum[half] += coef;
                }
              }
            }
            const double add = (sum[0] * gA + sum[1] * gB) * rhd[m] * Node_Step(val(tau, node), val(tau, node + sa_));
            put(diag, node, val(diag, node) + add);
          }
          if (m == start) put(diag, node - sd_, 1.0);
          if (m == H) put(diag, node + sd_, 1.0);
        }
      }
    });
  }
}

namespace {

// One run i1..i2 along axis a of the streamwise sweep; the faces i1-1..i2 are the unknowns.
void streamwise_run(const BlockArrays& A, int a, std::int64_t base, int i1, int i2) {
  const TaskParams& t = task();
  const std::int32_t ib = A.ib;
  const std::int64_t sa = A.S[a];
  const OffsetVector<double>&h = *A.h[a], &rh = *A.rh[a], &rhc = *A.rhc[a];
  const PoolView& u = A.vel[a];
  const PoolView& du = A.dvel[a];
  const PoolView& dd = A.dd[a];
  const bool ac = !t.Project;
  const double beta = time_step_state().BetaAC;
  double* ra = work_line(2, ib);
  double* rb = work_line(3, ib);
  double* rc = work_line(4, ib);
  double* rr = work_line(5, ib);
  double* rf = work_line(8, ib);
  double* rg = work_line(9, ib);
  double* kap = work_line(6, ib);
  double* mus = work_line(1, ib);
  auto pos = [&](int m) { return base + m * sa; };
  for (int i = i1; i <= i2; ++i) {
    mus[i] = 2.0 * val(A.mu, pos(i)) * rh[i];
    kap[i] = beta * val(A.tau, pos(i)) * rh[i];
  }
  const PerfStore& pf = perfs();
  const double mu_ref = Medium_Mu0(), rho_ref = t.Rho_ref;
  for (int m = i1; m <= i2 - 1; ++m) {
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
  const std::size_t len = static_cast<std::size_t>(i2 - i1 + 2);
  const int f0 = i1 - 1;
  Solve_TDMA(std::span<double>(ra + f0, len), std::span<double>(rb + f0, len), std::span<double>(rc + f0, len),
             std::span<double>(rr + f0, len));
  for (int m = i1 - 1; m <= i2; ++m) put(du, pos(m), rr[m] * val(dd, pos(m)));
  if (ac)
    for (int i = i1; i <= i2; ++i) put(A.delta, pos(i), val(A.delta, pos(i)) - kap[i] * (rr[i] - rr[i - 1]));
}

// Every field is set by cross_half (no initialisers: the row table is not cleared per run).
struct HalfCoef {
  double aNb, aFace, aFar;
  double aRow;  // inflow through a working fan's face: on the row, not in the diagonal factor
  double f0, f1, f2, f3;
};

}  // namespace

void Streamwise_LineSweep(const BlockArrays& A, int a) {
  const GridBlock& g = grid();
  const std::int32_t ib = A.ib;
  const int pa = (a + 1) % 3, qa = (a + 2) % 3;
  const std::int64_t sa = A.S[a];
  const int team = sweep_team();
  for (std::int32_t e = 1; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    const LineStarts starts(ib, e, a);
    if (starts.skip()) continue;
    const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
    const int s = starts.start();
    for_plane_lines(A.parallel, team, qa, lo[qa], hi[qa], lo[pa], hi[pa], [&](int pp, int qq) {
      if (starts.taken(pp, qq)) return;
      const std::int64_t base = lin(A, a, 0, pp, qq);
      int end = s;
      while (flow_kind(kind_at(A.idCell, base + end * sa))) ++end;
      --end;
      if (end >= s) streamwise_run(A, a, base, s, end);
    });
  }
}

namespace {

// What the two halves (west and east column) of one side sigma of a cross-stream row share: the
// face and neighbour rows, the width weights and the wall-derivative weights, looked up once.
struct CrossSide {
  int sigma = 0, jf = 0, jn = 0;
  double wj = 0.0, wn = 0.0;
  WallWeights w;
};

// The half-face coupling of the cross-stream sweep (sweep axis d) for the cell `own` of column
// half at row m toward side S.sigma: nb the cell across the face, face the face's position (its low
// cell, where `couplings` holds a plain face's viscous coupling).
// Written in place: a coupling returned by value and copied into the row's table cost more than
// forming it (the copy's wide loads wait on the narrow stores that built it).
void cross_half(const BlockArrays& A, int d, std::int64_t own, std::int64_t nb, std::int64_t face, int m,
                const CrossSide& S, double c, const double* couplings, HalfCoef& h) {
  const std::int32_t ib = A.ib;
  const int sigma = S.sigma;
  const std::int32_t KN = kind_at(A.idCell, nb), KC = kind_at(A.idCell, own);
  const std::int32_t fcode = code(A.idFace[d], face);
  const std::int32_t KF = Code_Kind(fcode), n = Code_Index(fcode);
  const double F = std::min(c, 0.0);
  h.aNb = 0.0, h.aFace = 0.0, h.aFar = 0.0, h.aRow = 0.0;
  h.f0 = 1.0, h.f1 = 0.0, h.f2 = 0.0, h.f3 = 0.0;
  if (KF == 0 && KC == KN && flow_kind(KN)) {
    h.aNb = F - couplings[face];
    return;
  }
  const bool flag = (code(A.Flags, own) & (1 << d)) != 0;
  const double mu = val(A.mu, own), muG = val(A.muG, own), rho = val(A.rho, own);
  const WallWeights& w = S.w;
  auto relation = [&](const ShearCoef& s) { h.f0 = s.f0, h.f1 = s.f1, h.f2 = s.f2, h.f3 = s.f3; };
  auto wall_type = [&](const ShearCoef& s) {
    h.aNb = 0.0, h.aFar = 0.0;
    h.aFace = c < 0.0 ? 2.0 * c : 0.0;
    relation(s);
    h.aFace -= s.o1 / rho;
    h.aFar -= s.o3 / rho;
  };
  auto grdblk = [&] {
    const ShearCoef s = ShearCoef_GRDBLK(code(A.idGrdBlk, own), w, mu, muG, flag);
    h.aNb = c < 0.0 ? 2.0 * c : 0.0;
    relation(s);
    h.aFace = -s.o1 / rho;
    h.aFar = -s.o3 / rho;
  };
  if (flow_kind(KN)) {
    if (KF == 0) {
      if (flow_kind(KC)) {  // a fluid-porous interface (equal kinds were taken above)
        const double muF = mu * S.wj + val(A.mu, nb) * S.wn, rhoF = rho * S.wj + val(A.rho, nb) * S.wn;
        const std::int64_t porous_cell = KC == kCellPorous ? own : nb;
        const double kpp = porous().kpp_POROUS(Code_Index(code(A.idCell, porous_cell)), ib);
        const OffsetVector<double>& hd = *A.h[d];
        const ShearCoef s = ShearCoef_Iface(KC, kpp, hd[m], hd[S.jn], muF);
        h.aNb = F - s.o3 / rhoF;
      }
    } else if (KF == kFaceFan) {
      wall_type(ShearCoef_FAN(w, mu));
      if (fixed_fan_face(fcode, ib)) h.aRow = c < 0.0 ? -2.0 * c : 0.0;
    } else if (KF == kFacePerf || KF == kFacePlate) {
      wall_type(ShearCoef_Wall(w, muG, flag));
    } else if (KF == kFaceMsrc) {
      wall_type(ShearCoef_MSRC(n, w, mu, muG, -sigma, flag));
    }
  } else if (KN == kCellCovered || KF == kFaceInterface) {
    grdblk();
  } else if (KN == kCellGhost) {
    const double sg_flow = c < 0.0 ? -1.0 : 1.0;
    if (KF == kFaceFan) {
      if (fans().failed_FAN(n, ib)) {
        wall_type(ShearCoef_OPEN(w, sg_flow * mu));
      } else {
        wall_type(ShearCoef_FAN(w, mu));
        h.aRow = c < 0.0 ? -2.0 * c : 0.0;
      }
    } else if (KF == kFaceOpen) {
      const double sg = task().ReadSbdFile || std::fabs(c) <= 0.05 * task().V_scale ? 1.0 : sg_flow;
      wall_type(ShearCoef_OPEN(w, sg * mu));
    } else if (Face_NoSlip(KF)) {
      wall_type(ShearCoef_Wall(w, muG, flag));
    } else if (KF == kFaceSymm) {
      wall_type(ShearCoef_SYMM(w));
    } else if (KF == kFaceCyclic) {
      wall_type(ShearCoef_CYCLIC(w, mu));
    }
  } else if (KN == kCellSolid) {
    if (KF == 0 || KF == kFacePerf || KF == kFacePlate) wall_type(ShearCoef_Wall(w, muG, flag));
    else if (KF == kFaceMsrc) wall_type(ShearCoef_MSRC(n, w, mu, muG, -sigma, flag));
  }
}

void cross_run(const BlockArrays& A, int a, int d, int n, int p, int j1, int j2, const SweepAxis& axis,
               const double* couplings) {
  const std::int32_t ib = A.ib;
  const int t = 3 - a - d;
  const bool msrc = grid().HasMassSources;
  // Strides and views copied once per run: under the sanitizers each read through a reference
  // is a checked load, and these are read at every node.
  const std::int64_t sa = A.S[a], sd = A.S[d], line = p * A.S[t];
  auto pos = [=](int nn, int m) { return nn * sa + m * sd + line; };
  const OffsetVector<double>& ha = *A.h[a];
  const double wW = ha[n] / (ha[n] + ha[n + 1]), wE = ha[n + 1] / (ha[n] + ha[n + 1]);
  double* LA = work_line(2, ib);
  double* LB = work_line(3, ib);
  double* LC = work_line(4, ib);
  double* LD = work_line(5, ib);
  const PoolView du = A.dvel[a];
  const PoolView dd = A.dd[a];
  const PoolView V = A.vel[d];
  const PoolView tau = A.tau;
  const Codes faces = A.idFace[d];
  const OffsetVector<double>& rhd = *A.rh[d];
  const double *w_lo = axis.lo, *w_hi = axis.hi;
  HalfCoef half[2][2];  // [side low/high][west/east] of the current row
  const bool common = CommonPaths();
  const BndDerivLine side_walls[2] = {axis.side[0], axis.side[1]};
  for (int m = j1; m <= j2; ++m) {
    const std::int64_t node = pos(n, m);
    if (!open_face(A, a, node)) {
      LA[m] = 0.0, LB[m] = 1.0, LC[m] = 0.0, LD[m] = val(du, node);
      if (m == j1) LA[m - 1] = 1.0, LB[m - 1] = 0.0, LC[m - 1] = 0.0, LD[m - 1] = 0.0;
      if (m == j2) LA[m + 1] = 0.0, LB[m + 1] = 0.0, LC[m + 1] = 1.0, LD[m + 1] = 0.0;
      continue;
    }
    const double v_n = masked_value(msrc, V, faces, pos(n, m), -1) + masked_value(msrc, V, faces, pos(n, m - 1), +1);
    const double v_n1 =
        masked_value(msrc, V, faces, pos(n + 1, m), -1) + masked_value(msrc, V, faces, pos(n + 1, m - 1), +1);
    const double mean = 0.5 * (wW * v_n + wE * v_n1);
    if (common && m > j1 && m < j2 && plain_row(A.idCell, faces, node, sa, sd)) {
      // Inside the run with four plain half faces: each couples the row to its neighbour only,
      // by the face's viscous coupling and its inflow. The sums are those of the general row
      // below, their zero terms included, so every coefficient rounds the same.
      double nb_sum[2];
      for (int si = 0; si < 2; ++si) {
        const int sigma = si == 0 ? -1 : 1;
        const double F = std::min(sigma * mean, 0.0);
        const std::int64_t face = si == 0 ? node - sd : node;
        nb_sum[si] = wW * (F - couplings[face]) + wE * (F - couplings[face + sa]);
      }
      const double zero = wW * 0.0 + wE * 0.0;
      const double dV = rhd[m] * Node_Step(val(tau, node), val(tau, node + sa));
      LB[m] = val(dd, node);
      LD[m] = val(du, node);
      LA[m] = dV * (nb_sum[0] + zero);
      LC[m] = dV * (zero + nb_sum[1]);
      LB[m] += dV * (zero + zero);
      continue;
    }
    for (int si = 0; si < 2; ++si) {
      CrossSide S;
      S.sigma = si == 0 ? -1 : 1;
      S.jf = si == 0 ? m - 1 : m;
      S.jn = m + S.sigma;
      S.wj = si == 0 ? w_hi[m - 1] : w_lo[m];
      S.wn = si == 0 ? w_lo[m - 1] : w_hi[m];
      const BndDerivs bd = side_walls[si].at(m);
      S.w = {rhd[m], bd.A, bd.B, bd.C};
      for (int hw = 0; hw < 2; ++hw) {
        const std::int64_t own = node + hw * sa;
        cross_half(A, d, own, own + S.sigma * sd, si == 0 ? own - sd : own, m, S, S.sigma * mean, couplings,
                   half[si][hw]);
      }
    }
    auto sum = [&](int si, auto field) { return wW * field(half[si][0]) + wE * field(half[si][1]); };
    auto aNb = [](const HalfCoef& h) { return h.aNb; };
    auto aFace = [](const HalfCoef& h) { return h.aFace; };
    auto aFar = [](const HalfCoef& h) { return h.aFar; };
    auto aRow = [](const HalfCoef& h) { return h.aRow; };
    const double dV = rhd[m] * Node_Step(val(tau, node), val(tau, node + sa));
    LB[m] = val(dd, node);
    LD[m] = val(du, node);
    LA[m] = dV * (sum(0, aNb) + sum(1, aFar));
    LC[m] = dV * (sum(0, aFar) + sum(1, aNb));
    // A working fan's face closes the run; between two flow cells it sits inside one, where its
    // face value still couples the row to nothing that is solved.
    LB[m] += dV * (sum(0, aRow) + sum(1, aRow));
    if (m == j1) {
      LA[m - 1] = 1.0;
      LB[m - 1] = sum(0, [](const HalfCoef& h) { return h.f1 / h.f0; });
      LC[m - 1] = sum(0, [](const HalfCoef& h) { return h.f2 / h.f0; });
      LD[m - 1] = sum(0, [](const HalfCoef& h) { return h.f3 / h.f0; });
      LA[m] = dV * sum(0, aFace);
    }
    if (m == j2) {
      LC[m + 1] = 1.0;
      LB[m + 1] = sum(1, [](const HalfCoef& h) { return h.f1 / h.f0; });
      LA[m + 1] = sum(1, [](const HalfCoef& h) { return h.f2 / h.f0; });
      LD[m + 1] = sum(1, [](const HalfCoef& h) { return h.f3 / h.f0; });
      LA[m] = dV * (sum(0, aNb) + sum(1, aFar));
      LC[m] = dV * sum(1, aFace);
    }
  }
  const std::size_t len = static_cast<std::size_t>(j2 - j1 + 3);
  const int f0 = j1 - 1;
  Solve_TDMA(std::span<double>(LA + f0, len), std::span<double>(LB + f0, len), std::span<double>(LC + f0, len),
             std::span<double>(LD + f0, len));
  for (int m = j1; m <= j2; ++m) put(du, pos(n, m), LD[m] * val(dd, pos(n, m)));
}

}  // namespace

void CrossStream_LineSweep(const BlockArrays& A, int a, int d) {
  CrossStream_LineSweep(A, a, d, Form_FaceCouplings(A, d));
}

void CrossStream_LineSweep(const BlockArrays& A, int a, int d, const double* couplings) {
  const GridBlock& g = grid();
  const std::int32_t ib = A.ib;
  const int t = 3 - a - d;
  const int team = sweep_team();
  const SweepAxis axis = sweep_axis(A, d);
  auto pos = [&](int n, int m, int p) { return n * A.S[a] + m * A.S[d] + p * A.S[t]; };
  for (std::int32_t e = 1; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    const LineStarts starts(ib, e, d);
    if (starts.skip()) continue;
    const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
    const int j0 = starts.start();
    for_plane_lines(A.parallel, team, t, lo[t], hi[t], lo[a] - 1, hi[a], [&](int n, int p) {
      if (n == lo[a] - 1 && !flow_kind(kind_at(A.idCell, pos(lo[a] - 1, j0 - 1, p)))) return;
      std::array<int, 3> key{};
      key[a] = n, key[t] = p;
      if (starts.taken(key[(d + 1) % 3], key[(d + 2) % 3])) return;
      auto run_end = [&](int col) {
        int m = j0;
        while (flow_kind(kind_at(A.idCell, pos(col, m, p)))) ++m;
        return m - 1;
      };
      const int j2 = std::min(run_end(n + 1), run_end(n));
      if (j2 >= j0) cross_run(A, a, d, n, p, j0, j2, axis, couplings);
    });
  }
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
          put(A.p, c, val(A.p, c) + val(A.delta, c));
        }
  for (int a = 0; a < A.axes(); ++a) {
    int lo[3] = {1, 1, 1};
    lo[a] = 0;
    linear::parallel_for(A.parallel, lo[2], Nk, [&](int k) {
      for (int j = lo[1]; j <= Nj; ++j)
        for (int i = lo[0]; i <= Ni; ++i) {
          const std::int64_t c = A.at(i, j, k);
          put(A.vel[a], c, val(A.vel[a], c) + val(A.dvel[a], c));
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
