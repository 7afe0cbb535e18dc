// The implicit stage's cross-stream sweeps of a velocity component along an axis across it: the
// diagonal factor of each row (CrossStream_DiagonalSweep) and the tridiagonal solve of each run
// of rows (CrossStream_LineSweep), the common rows with plain faces through a path of their own.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>

#include "codes/face_rules.hpp"
#include "core/numeric_constants.hpp"
#include "core/thread_count.hpp"
#include "elements/element_lists.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/porous.hpp"
#include "flow/common_runs.hpp"
#include "flow/run_lengths.hpp"
#include "flow/face_couplings.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/implicit_stage.hpp"
#include "linear/line_lanes.hpp"
#include "flow/shear_services.hpp"
#include "flow/sweep_parts.hpp"
#include "linear/tridiagonal.hpp"
#include "properties/time_step.hpp"
#include "state/task_params.hpp"
#include "stores/bnd_deriv.hpp"

namespace solver::flow {

void CrossStream_DiagonalSweep(const BlockArrays& A, int a, int d) {
  CrossStream_DiagonalSweep(A, a, d, Form_FaceCouplings(A, d));
}

namespace {
// Whether the cross-stream row at node (component a, line along d) takes the common rows' loops.
bool common_row_codes(const BlockArrays& A, int a, int d, std::int64_t node) {
  return open_face(A, a, node) && plain_row(A.idCell, A.idFace[d], node, A.S[a], A.S[d]);
}

// The runs of common rows, formed from the codes once a run, or null where none is taken.
const std::int32_t* common_rows(const BlockArrays& A, int a, int d, bool runs) {
  return runs ? Run_Lengths(A, RunKernel::cross_stream_rows, a, d, common_row_codes) : nullptr;
}
}  // namespace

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
  const std::int32_t* const row_runs = common_rows(A, a, d, CommonPaths() && !msrc);
  // The line ends from the codes' table (CommonPaths(false) walks the cells).
  const std::int32_t* const cell_runs = CommonPaths() ? Flow_CellRuns(A, d) : nullptr;
  SweepEntries& entries = sweep_entries();
  entries.form(A, d, t, 0);
  for_entry_lines(A, 0, entries, t, a, 1, [&](const VolElem& v, const LineStarts& starts, int n, int p) {
    {
      const int lo[3] = {v.iBeg, v.jBeg, v.kBeg};
      const int start = starts.start();
      if (n == lo[a] - 1 && !flow_kind(kind_at(A.idCell, pos(lo[a] - 1, start - 1, p)))) return;
      std::array<int, 3> key{};
      key[a] = n, key[t] = p;
      if (starts.taken(key[(d + 1) % 3], key[(d + 2) % 3])) return;
      const double gA = ha[n] / (ha[n] + ha[n + 1]), gB = ha[n + 1] / (ha[n] + ha[n + 1]);
      auto run_end = [&](int col) { return Flow_RunEnd(A, cell_runs, d, pos(col, 0, p), start); };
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
      // Runs of common rows in a model without mass sources are found first and swept as runs
      // (the pair of own density forms its couplings in its run's loop).
      const bool runs = CommonPaths() && !masks && row_runs != nullptr;
      for (int m = start; m <= H; ++m) {
        const std::int64_t node = at(n, m);
        const std::int32_t length = runs ? row_runs[node] : 0;
        if (length > 0) {
          const int last = std::min(m + length - 1, H);
          if (shared) {
            CrossDiagonal_CommonRun(A, a, d, face_D, {at(n, 0), m, last, gA, gB});
          } else {
            CrossDiagonal_OwnDensityRun(A, a, d, w_lo, w_hi, {at(n, 0), m, last, gA, gB});
          }
          if (m == start) put(diag, node - sd_, 1.0);
          if (last == H) put(diag, at(n, H) + sd_, 1.0);
          m = last;
          continue;
        }
        if (!open_face(A, a, node)) {
          put(diag, node, 1.0);
        } else {
          const double v_n1 =
              masked_value(masks, vel, faces, at(n + 1, m), -1) + masked_value(masks, vel, faces, at(n + 1, m - 1), +1);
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
                  else if (F == kFaceMsrc)
                    coef = msrc_term();
                  else if (F == kFacePerf || F == kFacePlate)
                    coef = b ? C2 : C2 + D2();
                } else if (N == kCellCovered || F == kFaceInterface) {
                  coef = C2 + D1();
                } else if (N == kCellGhost) {
                  if (F == kFaceFan && fixed_fan_face(fcode, block))
                    coef = D1();
                  else if (F == kFaceFan || F == kFaceOpen || F == kFaceCyclic)
                    coef = C2 + D1();
                  else if (Face_NoSlip(F))
                    coef = b ? C2 : C2 + D2();
                  else if (F == kFaceSymm)
                    coef = C2;
                } else if (N == kCellSolid) {
                  if (F == 0 || F == kFacePerf || F == kFacePlate)
                    coef = b ? C2 : C2 + D2();
                  else if (F == kFaceMsrc)
                    coef = msrc_term();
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

namespace {

// Every field is set by cross_half (no initialisers: the row table is not cleared per run).
struct HalfCoef {
  double aNb, aFace, aFar;
  double aRow;  // inflow through a working fan's face: on the row, not in the diagonal factor
  double f0, f1, f2, f3;
};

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

// The rows j1 - 1..j2 + 1 of the tridiagonal system of the cross-stream line (n, p) into `rows`.
void cross_rows(const BlockArrays& A, int a, int d, int n, int p, int j1, int j2, const SweepAxis& axis,
                const double* couplings, const std::int32_t* row_runs, const TdmaSystem& rows) {
  const int t = 3 - a - d;
  const bool msrc = grid().HasMassSources;
  // Strides and views copied once per run: under the sanitizers each read through a reference
  // is a checked load, and these are read at every node.
  const std::int64_t sa = A.S[a], sd = A.S[d], line = p * A.S[t];
  auto pos = [=](int nn, int m) { return nn * sa + m * sd + line; };
  const OffsetVector<double>& ha = *A.h[a];
  const double wW = ha[n] / (ha[n] + ha[n + 1]), wE = ha[n + 1] / (ha[n] + ha[n + 1]);
  double* const LA = rows.a;
  double* const LB = rows.b;
  double* const LC = rows.c;
  double* const LD = rows.d;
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
  // Runs of common rows inside the line in a model without mass sources are found first and
  // formed as runs.
  const bool runs = common && !msrc && row_runs != nullptr;
  for (int m = j1; m <= j2; ++m) {
    const std::int64_t node = pos(n, m);
    const std::int32_t length = runs && m > j1 && m < j2 ? row_runs[node] : 0;
    if (length > 0) {
      const int last = std::min(m + length - 1, j2 - 1);
      CrossLine_CommonRun(A, a, d, couplings, {pos(n, 0), m, last, wW, wE}, LA, LB, LC, LD);
      m = last;
      continue;
    }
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
}

// Solves the pending lines (rows j1 - 1..j2 + 1) and puts their increments.
void solve_pending(const BlockArrays& A, int a, int d, PendingLines& lines) {
  if (lines.count == 0) return;
  lines.solve();
  const int j1 = lines.first + 1, j2 = lines.last - 1;
  const std::int64_t sd = A.S[d];
  const PoolView du = A.dvel[a], dd = A.dd[a];
  for (int l = 0; l < lines.count; ++l) {
    const double* x = lines.rows[l].d;
    const std::int64_t line = lines.line[l];
    for (int m = j1; m <= j2; ++m) put(du, line + m * sd, x[m] * val(dd, line + m * sd));
  }
  lines.clear();
}

// Whether the node of component a at `node` is an opening (or a failed fan, which acts as one)
// on the block's boundary: the explicit stage gives it the shear and convection of its inner
// half cell across the other axes. Inline: every node of the block's boundary columns asks,
// and most are walls.
SOLVER_KERNEL_INLINE inline bool opening_boundary_node(const BlockArrays& A, int a, std::int64_t node) {
  const CodeWord c = code(A.idFace[a], node);
  const std::int32_t kind = Code_Kind(c);
  return kind == kFaceOpen || (kind == kFaceFan && fans().failed_FAN(Code_Index(c), A.ib));
}

// The rows j0..j2 of the boundary column n (its inner cell `inner`) along d: an opening's nodes
// there are solved along the line with their inner half's inflow and plain-face viscous
// couplings, the other nodes of the column keep their increments. Left out of the line solve,
// those terms stayed explicit at the node's step, and on the fan box's fine rows at its
// opening's lower edge (0.3 mm at 55 cells per axis) the opening's velocities swung in a
// two-pass mode, odd against even rows, that never settled. The diagonal alone (no coupling to
// the neighbours) damped the smooth part too: the channels' outlet profiles then settled in
// twice the passes.
void open_boundary_rows(const BlockArrays& A, int a, int d, const double* couplings, int n, int inner, int p, int j0,
                        int j2, int free_lane) {
  const std::int64_t sa = A.S[a], sd = A.S[d], line = p * A.S[3 - a - d];
  const OffsetVector<double>& rhd = *A.rh[d];
  const PoolView du = A.dvel[a], dd = A.dd[a], V = A.vel[d], tau = A.tau;
  bool any = false;
  for (int m = j0; m <= j2 && !any; ++m) any = opening_boundary_node(A, a, n * sa + m * sd + line);
  if (!any) return;
  // The line's rows and the elimination's factors in a lane no pending line holds: sized with
  // the sweep's lines, so the run's passes allocate nothing here.
  assert(free_lane >= 0 && free_lane < kTdmaLanes);
  const TdmaSystem lane = Line_Lane(free_lane);
  double *const lower = lane.a, *const diag = lane.b, *const upper = lane.c, *const rhs = lane.d;
  for (int m = j0; m <= j2; ++m) {
    const std::size_t r = static_cast<std::size_t>(m);
    const std::int64_t node = n * sa + m * sd + line, own = inner * sa + m * sd + line;
    rhs[r] = val(du, node);
    lower[r] = upper[r] = 0.0;
    diag[r] = 1.0;
    if (!opening_boundary_node(A, a, node)) continue;
    const double mean = 0.5 * (val(V, own - sd) + val(V, own));
    const double dV = rhd[m] * Node_Step(val(tau, node), val(tau, node + sa));
    const double D = val(dd, node), lo = couplings[own - sd], hi = couplings[own];
    // Upwind inflow through the face the flow comes in by, as the sweeps' plain rows take it.
    diag[r] = D + dV * (std::max(mean, 0.0) + std::max(-mean, 0.0) + lo + hi);
    lower[r] = dV * (std::min(-mean, 0.0) - lo);
    upper[r] = dV * (std::min(mean, 0.0) - hi);
  }
  for (int m = j0 + 1; m <= j2; ++m) {
    const std::size_t r = static_cast<std::size_t>(m);
    const double f = lower[r] / diag[r - 1];
    diag[r] -= f * upper[r - 1];
    rhs[r] -= f * rhs[r - 1];
  }
  double next = 0.0;
  for (int m = j2; m >= j0; --m) {
    const std::size_t r = static_cast<std::size_t>(m);
    const std::int64_t node = n * sa + m * sd + line;
    const double x = (rhs[r] - upper[r] * next) / diag[r];
    next = x;
    if (opening_boundary_node(A, a, node)) put(du, node, x * val(dd, node));
  }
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
  const std::int32_t* const row_runs = common_rows(A, a, d, CommonPaths() && !g.HasMassSources);
  const std::int32_t* const cell_runs = CommonPaths() ? Flow_CellRuns(A, d) : nullptr;
  // Sized for the run's thread count: a team that grows with the machine's load later allocates nothing.
  Size_LineLanes(std::max(team, static_cast<int>(threads().NThreads)), A.N[d]);
  SweepEntries& entries = sweep_entries();
  entries.form(A, d, t, team);
  // Consecutive lines of a tile of equal length are solved together; a line of another length
  // first solves those waiting. Each line reads and writes its own nodes only, so forming a
  // line's rows before the lines ahead of it are put changes nothing.
  for_entry_tiles(A.parallel, team, ib, entries, t,
                  [&](const VolElem& v, const LineStarts& starts, int first, int last) {
                    const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
                    const int j0 = starts.start();
                    PendingLines pending;
                    const int width = LinesTogether() ? kTdmaLanes : 1;
                    for (int n = lo[a] - 1; n <= hi[a]; ++n)
                      for (int p = first; p <= last; ++p) {
                        // The block's boundary columns (a ghost cell on one side) hold only opening nodes.
                        const int inner = n == 0 ? 1 : n == A.N[a] ? n : -1;
                        if (n == lo[a] - 1 && inner < 0 && !flow_kind(kind_at(A.idCell, pos(lo[a] - 1, j0 - 1, p))))
                          continue;
                        std::array<int, 3> key{};
                        key[a] = n, key[t] = p;
                        if (starts.taken(key[(d + 1) % 3], key[(d + 2) % 3])) continue;
                        auto run_end = [&](int col) { return Flow_RunEnd(A, cell_runs, d, pos(col, 0, p), j0); };
                        const int j2 = std::min(run_end(n + 1), run_end(n));
                        if (j2 < j0) {
                          if (inner >= 0) open_boundary_rows(A, a, d, couplings, n, inner, p, j0, run_end(inner), pending.count);
                          continue;
                        }
                        if (pending.count > 0 && j2 + 1 != pending.last) solve_pending(A, a, d, pending);
                        const int l = pending.take(pos(n, 0, p), j0 - 1, j2 + 1);
                        cross_rows(A, a, d, n, p, j0, j2, axis, couplings, row_runs, pending.rows[l]);
                        if (pending.count == width) solve_pending(A, a, d, pending);
                      }
                    solve_pending(A, a, d, pending);
                  });
}

}  // namespace solver::flow
