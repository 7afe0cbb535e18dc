// Momentum fluxes of each velocity component along its own axis: pressure gradient, upwind
// advection and normal viscous stress over the runs of flow cells, with the boundary rules of
// openings, vents and failed fans at a run's end faces and the pressure drop of perforated
// plates inside a run.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/numeric_constants.hpp"
#include "elements/element_lists.hpp"
#include "elements/fans.hpp"
#include "elements/openings.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/vents.hpp"
#include "errors/error_stop.hpp"
#include "flow/common_runs.hpp"
#include "flow/face_couplings.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/predictor_kernels.hpp"
#include "flow/pressure_low_part.hpp"
#include "flow/run_lengths.hpp"
#include "marking/saved_fields.hpp"
#include "media/medium_properties.hpp"
#include "media/moist_air.hpp"
#include "state/task_params.hpp"

namespace solver::flow {

bool Is_ChokedFlow(double p_b, double p_t) {
  const TaskParams& t = task();
  if (t.medium() != MediumType::gas) return false;
  const double gamma = 1.0 / (1.0 - kGasConstant / (moist_air().M_mix * moist_air().Cp_ref));
  const double critical = std::pow(2.0 / (gamma + 1.0), gamma / (gamma - 1.0));
  const double P = t.P_gas;
  const double ratio = std::fabs(p_t) > std::fabs(p_b) ? std::fabs((p_b + P) / (p_t + P)) : std::fabs((p_t + P) / (p_b + P));
  return critical > ratio;
}

namespace {
[[noreturn]] void stop_choked() {
  Set_Label("Sbr Check_ChokedFlow");
  Error_Stop(60);
  End_Process(60);
}
}  // namespace

void Check_ChokedFlow(double p_b, double p_t) {
  if (Is_ChokedFlow(p_b, p_t)) stop_choked();
}

double Open_FaceFlux(int s, double r, double p_t, double p_b, double rho_t, double q_l, double q_i, bool* choked) {
  const bool outflow = s * q_l >= 0.0;
  if (!outflow) p_b -= 0.5 * rho_t * q_l * q_l;
  if (choked != nullptr) *choked = *choked || Is_ChokedFlow(p_b, p_t);
  else Check_ChokedFlow(p_b, p_t);
  double result = 2.0 * r * (p_b - p_t) / rho_t;
  if (outflow && task().AdvOpenBC) result += r * q_l * (q_l - q_i);
  return result;
}

double Vent_FaceFlux(std::int32_t n, double q_o, double p_t, double mu_t, double rho_t, bool* choked) {
  const VentStore& v = vents();
  const std::int32_t ib = grid().CurBlock;
  double p_b = v.pOut_VENT(n, ib);
  if (q_o < 0.0) p_b -= 0.5 * rho_t * q_o * q_o;
  if (choked != nullptr) *choked = *choked || Is_ChokedFlow(p_b, p_t);
  else Check_ChokedFlow(p_b, p_t);
  return (0.5 * v.cFlt_VENT(n, ib) * std::fabs(q_o) + mu_t / (v.kFlt_VENT(n, ib) * rho_t)) * q_o +
         (p_b - p_t) / (v.h_VENT(n, ib) * rho_t);
}

double Perf_FaceFlux(std::int32_t n, double q, double dp, double mu_f, double rho_f) {
  const PerfStore& p = perfs();
  const std::int32_t ib = grid().CurBlock;
  return (0.5 * p.cFlt_PERF(n, ib) * std::fabs(q) + mu_f / (p.kFlt_PERF(n, ib) * rho_f)) * q +
         dp / (p.h_PERF(n, ib) * rho_f);
}

namespace {

// One run of flow cells start..end along axis a of a line whose cell m sits at base + m * sa.
// lengths: the runs of common faces (Run_Lengths), or null where none is taken.
void normal_run(const BlockArrays& A, int a, std::int64_t base, int start, int end, bool msrc, bool cut,
                bool second, bool face_speeds, const std::array<int, 3>& lineAt, const std::int32_t* lengths,
                bool& choked) {
  const std::int64_t sa = A.S[a];
  const OffsetVector<double>&h = *A.h[a], &rh = *A.rh[a], &rhc = *A.rhc[a];
  const PoolView& q = A.vel[a];
  const PoolView& dv = A.dvel[a];
  const Codes& faces = A.idFace[a];
  const std::int32_t ib = A.ib;
  auto pos = [&](int m) { return base + m * sa; };
  auto qv = [&](int m) { return val(q, pos(m)); };
  // Far values of the second-order upwinding pass the mass-source mask.
  auto qmask = [&](int m, std::int32_t side) { return masked(msrc, qv(m), code(faces, pos(m)), side); };
  auto S = [&](int m) {
    const std::int64_t c = pos(m);
    return -2.0 * val(A.mu, c) * (qmask(m, -1) - qmask(m - 1, +1)) * rh[m] / val(A.rho, c);
  };
  const int lo_side = 2 * a, hi_side = 2 * a + 1;
  const CutCellTables& tables = cut_cells();
  // S of the far cell of one face is S of the near cell of the next: kept rather than formed twice.
  int s_cell = start - 2;
  double s_value = 0.0;
  auto face = [&](int c) {
    const std::int64_t pc = pos(c), pn = pos(c + 1);
    if (cut) {
      std::array<int, 3> ijk = lineAt;
      ijk[a] = c;
      if (Find_HybridCell(a + 2, ijk[0], ijk[1], ijk[2]) >= 1) return;
    }
    const std::int32_t fcode = code(faces, pc);
    const std::int32_t fkind = Code_Kind(fcode);
    const double wc = h[c] / (h[c] + h[c + 1]), wn = h[c + 1] / (h[c] + h[c + 1]);
    if (fkind == kFacePerf) {
      const std::int32_t n = Code_Index(fcode);
      const double rf = wc * val(A.rho, pc) + wn * val(A.rho, pn);
      const double mf = wc * val(A.muG, pc) + wn * val(A.muG, pn);
      const double flux = Perf_FaceFlux(n, qv(c), val(A.p, pn) - val(A.p, pc), mf, rf);
      put(dv, pc, val(dv, pc) - flux * perfs().h_PERF(n, ib) * rhc[c]);
      return;
    }
    if (fcode != 0) {
      put(dv, pc, 0.0);
      return;
    }
    const std::int32_t tc = code(A.idTri, pc), tn = code(A.idTri, pn);
    double phi_f = std::min(Tri_Face(lo_side, tn), Tri_Face(hi_side, tc));
    double phi_c = Tri_MidOpen(tables, a, tc), phi_n = Tri_MidOpen(tables, a, tn);
    if (cut) {
      std::array<int, 3> ijk = lineAt;
      ijk[a] = c;
      phi_f = std::min(phi_f, Face_OpenFraction(a + 1, 2, ijk[0], ijk[1], ijk[2]));
      phi_c = std::min(phi_c, Face_OpenFraction(a + 1, 1, ijk[0], ijk[1], ijk[2]));
      ijk[a] = c + 1;
      phi_n = std::min(phi_n, Face_OpenFraction(a + 1, 1, ijk[0], ijk[1], ijk[2]));
    }
    if (!(phi_f > TinyReal)) {
      put(dv, pc, 0.0);
      return;
    }
    const double qc = qv(c);
    double Vc, Vn;
    if (qc >= 0.0) {
      if (!second || c == start) {
        Vc = qv(c - 1), Vn = qc;
      } else {
        Vc = qv(c - 1) + h[c] * rh[c - 1] / 2.0 * (qv(c - 1) - qmask(c - 2, +1));
        Vn = qc + h[c + 1] * rh[c] / 2.0 * (qc - qv(c - 1));
      }
    } else {
      if (!second || c == end - 1) {
        Vc = qc, Vn = qv(c + 1);
      } else {
        Vc = qc + h[c] * rh[c + 1] / 2.0 * (qc - qv(c + 1));
        Vn = qv(c + 1) + h[c + 1] * rh[c + 2] / 2.0 * (qv(c + 1) - qmask(c + 2, -1));
      }
    }
    const double rf = wc * val(A.rho, pc) + wn * val(A.rho, pn);
    const double L = Tri_HalfVolume(tables, a, true, tc) * h[c] + Tri_HalfVolume(tables, a, false, tn) * h[c + 1];
    const double S_c = s_cell == c ? s_value : S(c);
    s_value = S(c + 1);
    s_cell = c + 1;
    double adv_n = qc * Vn, adv_c = qc * Vc;
    if (face_speeds) {
      // "-facespeeds": each end of the node's control volume (a cell centre) carries in the
      // velocity upwind of it at the speed there, the mean of the cell's two faces; with the
      // node's own speed in their place a jet decelerating out of a fan loses momentum that no
      // force takes.
      const double Uc = 0.5 * (qv(c - 1) + qc), Un = 0.5 * (qc + qv(c + 1));
      adv_c = std::max(Uc, 0.0) * (qv(c - 1) - qc);
      adv_n = std::min(Un, 0.0) * (qv(c + 1) - qc);
    }
    const double term = phi_f * (pressure_at(A, pn) - pressure_at(A, pc)) / rf + phi_n * (adv_n + s_value) -
                        phi_c * (adv_c + S_c);
    put(dv, pc, val(dv, pc) - term / L);
  };
  // Runs of common faces go through the loop across them; the faces whose second-order reach
  // leaves the line, one by one.
  const double phi_f0 = std::min(Tri_Face(lo_side, 0), Tri_Face(hi_side, 0));
  const NormalRun whole{base, 0, 0, phi_f0, Tri_MidOpen(tables, a, 0), Tri_MidOpen(tables, a, 0),
                        Tri_HalfVolume(tables, a, true, 0), Tri_HalfVolume(tables, a, false, 0)};
  const bool runs = lengths != nullptr && phi_f0 > TinyReal;
  for (int c = start; c <= end - 1; ++c) {
    const std::int32_t length = runs ? lengths[pos(c)] : 0;
    if (length == 0) {
      face(c);
      continue;
    }
    const int last = std::min(c + length - 1, end - 1);
    const int lo = second ? std::max(c, start + 1) : c, hi = second ? std::min(last, end - 2) : last;
    if (lo > hi) {
      for (int f = c; f <= last; ++f) face(f);
    } else {
      for (int f = c; f < lo; ++f) face(f);
      NormalRun run = whole;
      run.lo = lo, run.hi = hi;
      Normal_CommonRun(A, a, run, second);
      for (int f = hi + 1; f <= last; ++f) face(f);
    }
    c = last;
  }
  // End faces: the low end first.
  for (int side = -1; side <= 1; side += 2) {
    const int l = side < 0 ? start - 1 : end;
    const int tcell = side < 0 ? start : end;
    const std::int64_t pl = pos(l), pt = pos(tcell);
    const std::int32_t fcode = code(faces, pl);
    const std::int32_t fkind = Code_Kind(fcode), n = Code_Index(fcode);
    const double s = side;
    if (fkind == kFaceOpen ||
        (fkind == kFaceFan && fans().failed_FAN(n, ib))) {
      const double pb = fkind == kFaceOpen ? opens().pOut_OPEN(n, ib) : fans().pOut_FAN(n, ib);
      const double flux = Open_FaceFlux(side, rhc[l], val(A.p, pt), pb, val(A.rho, pt), qv(l), qv(l - side), &choked);
      put(dv, pl, val(dv, pl) - s * flux);
    } else if (fkind == kFaceVent) {
      const double flux = Vent_FaceFlux(n, s * qv(l), val(A.p, pt), val(A.muG, pt), val(A.rho, pt), &choked);
      put(dv, pl, val(dv, pl) - 2.0 * s * vents().h_VENT(n, ib) * rhc[l] * flux);
    } else {
      put(dv, pl, 0.0);
    }
  }
}

}  // namespace

void Normal_Fluxes(const BlockArrays& A, int a) {
  const GridBlock& g = grid();
  const std::int32_t ib = A.ib;
  const bool msrc = g.HasMassSources, cut = Cut_Cells(ib), second = task().second;
  const bool face_speeds = task().cmd.face_speeds && !second;
  const int pa = (a + 1) % 3, qa = (a + 2) % 3;
  // A stop cannot leave a thread team: a choked face is noted and the run stopped after it.
  std::atomic<bool> choked{false};
  // The runs of common faces, formed from the codes once a run.
  const std::int32_t* const lengths = CommonPaths() && !msrc && !cut && !face_speeds ? Plain_FaceRuns(A, a) : nullptr;
  // The line ends from the codes' table (CommonPaths(false) walks the cells).
  const std::int32_t* const cell_runs = CommonPaths() ? Flow_CellRuns(A, a) : nullptr;
  SweepEntries& entries = sweep_entries();
  entries.form(A, a, qa, 0);
  for_entry_lines(A, 0, entries, qa, pa, 0, [&](const VolElem&, const LineStarts& starts, int pp, int qq) {
    const int start = starts.start();
    if (starts.taken(pp, qq)) return;
    const std::int64_t base = lin(A, a, 0, pp, qq);
    const int end = Flow_RunEnd(A, cell_runs, a, base, start);
    if (end < start) return;
    bool line_choked = false;
    normal_run(A, a, base, start, end, msrc, cut, second, face_speeds, along(a, 0, pp, qq), lengths, line_choked);
    if (line_choked) choked.store(true, std::memory_order_relaxed);
  });
  if (choked.load()) stop_choked();
}

}  // namespace solver::flow
