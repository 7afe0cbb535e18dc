#include "flow/common_runs.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/numeric_constants.hpp"
#include "flow/pressure_low_part.hpp"
#include "properties/time_step.hpp"

namespace solver::flow {
namespace {

template <bool Second>
void tangential_run(const BlockArrays& A, int a, int d, const double* face_mu, const TangentialRun& r) {
  const PoolView C = A.vel[a], D = A.vel[d], rho = A.rho, dv = A.dvel[a];
  assert(A.h[d]->lower() == 0 && A.rhc[d]->lower() == 0 && A.rh[d]->lower() == 0);
  const double* const hd = A.h[d]->data();
  const double* const rcd = A.rhc[d]->data();
  const double* const rhd = A.rh[d]->data();
  const std::int64_t sa = A.S[a], sd = A.S[d], line = r.line;
  const double w1 = r.w1, w2 = r.w2, rca = r.rca;
#pragma omp simd
  for (int m = r.lo; m <= r.hi; ++m) {
    const std::int64_t node = line + m * sd;
    const double dn_lo = val(D, node - sd), dn1_lo = val(D, node + sa - sd);
    const double dn_hi = val(D, node), dn1_hi = val(D, node + sa);
    const double P = 0.5 * (w2 * (dn1_hi + dn1_lo) + w1 * (dn_hi + dn_lo));
    const bool up = !(P < 0.0);  // the flux runs toward higher m
    const double c_node = val(C, node), c_lo = val(C, node - sd), c_hi = val(C, node + sd);
    const double g_lo = (c_lo - c_node) * -1.0 * rcd[m - 1] + (dn1_lo - dn_lo) * rca;
    const double g_hi = (c_hi - c_node) * 1.0 * rcd[m] + (dn1_hi - dn_hi) * rca;
    double I_lo = up ? c_lo : c_node, I_hi = up ? c_node : c_hi;
    if constexpr (Second) {
      const double c_lo2 = val(C, node - 2 * sd), c_hi2 = val(C, node + 2 * sd);
      const double h_2 = hd[m - 2], h_1 = hd[m - 1], h0 = hd[m], h1 = hd[m + 1], h2 = hd[m + 2];
      const double far_lo = up ? c_lo2 : c_hi, far_hi = up ? c_lo : c_hi2;
      const double hx_lo = up ? h_2 : h0, fm_lo = up ? h_2 : h1;
      const double hx_hi = up ? h_1 : h1, fm_hi = up ? h_1 : h2;
      const double a_lo = 2.0 * hx_lo / (fm_lo + hx_lo), a_hi = 2.0 * hx_hi / (fm_hi + hx_hi);
      I_lo = (0.5 + a_lo) * I_lo + (0.5 - a_lo) * far_lo;
      I_hi = (0.5 + a_hi) * I_hi + (0.5 - a_hi) * far_hi;
    }
    double conv = 0.0;
    conv += -1.0 * I_lo;
    conv += 1.0 * I_hi;
    const double rho_node = w1 * val(rho, node) + w2 * val(rho, node + sa);
    const double shear = w1 * (face_mu[node] * g_hi - face_mu[node - sd] * g_lo) +
                         w2 * (face_mu[node + sa] * g_hi - face_mu[node + sa - sd] * g_lo);
    const double rhs = rhd[m] * (P * (w1 * conv + w2 * conv) - shear / rho_node);
    put(dv, node, val(dv, node) - rhs);
  }
}

// The forms of a cell's factor Q and term P: the residual (Q -1) or the accumulated mass change,
// of a steady run (P 0; accumulated over the pseudo-step dt) or a transient one.
template <bool Accumulate, bool Steady>
void mass_run(const BlockArrays& A, const MassRun& r, double* value) {
  const BlockMetrics& g = *A.m;
  const PoolView rho = A.rho, tau = A.tau, delta_r = A.delta_r;
  const PoolView u = A.vel[0], v = A.vel[1], w = A.vel[2];
  const std::int64_t sj = A.S[1], sk = A.S[2], row = r.row;
  const double dy = g.dy[r.j], dz = g.dz[r.k], rdy = g.rdy[r.j], rdz = g.rdz[r.k], dt = r.dt;
  assert(g.dx.lower() == 0 && g.rdx.lower() == 0);
  const double* const dx = g.dx.data();
  const double* const rdx = g.rdx.data();
  const double flo0 = r.flo[0], flo1 = r.flo[1], flo2 = r.flo[2];
  const double fhi0 = r.fhi[0], fhi1 = r.fhi[1], fhi2 = r.fhi[2];
  const int lo = r.lo;
  // A face's mass flux: the velocity times the upwind density, the cell's own where the ghost
  // beyond holds none.
  auto flux_lo = [&](double U, double rho_c, double rho_nb) {
    double f = rho_c;
    f = U > TinyReal ? rho_nb : f;
    f = !(f > 0.0) ? rho_c : f;
    return U * f;
  };
  auto flux_hi = [&](double U, double rho_c, double rho_nb) {
    double f = rho_c;
    f = !(U > TinyReal) ? rho_nb : f;
    f = !(f > 0.0) ? rho_c : f;
    return U * f;
  };
#pragma omp simd
  for (int i = r.lo; i <= r.hi; ++i) {
    const std::int64_t c = row + i;
    const double vol_open = 1.0;
    const double Vc = vol_open * dx[i] * dy * dz;
    double Q = -1.0, P = 0.0;
    if constexpr (!Accumulate) {
      if constexpr (!Steady) P = val(delta_r, c) / val(tau, c);
    } else if constexpr (Steady) {
      Q = Vc / dt;
    } else {
      Q = Vc / val(tau, c);
      P = val(delta_r, c) / val(tau, c);
    }
    const double rho_c = val(rho, c);
    double div = 0.0;
    div += (fhi0 * flux_hi(val(u, c), rho_c, val(rho, c + 1)) - flo0 * flux_lo(val(u, c - 1), rho_c, val(rho, c - 1))) *
           rdx[i];
    div +=
        (fhi1 * flux_hi(val(v, c), rho_c, val(rho, c + sj)) - flo1 * flux_lo(val(v, c - sj), rho_c, val(rho, c - sj))) *
        rdy;
    div +=
        (fhi2 * flux_hi(val(w, c), rho_c, val(rho, c + sk)) - flo2 * flux_lo(val(w, c - sk), rho_c, val(rho, c - sk))) *
        rdz;
    value[i - lo] = Q * (P + div / vol_open);
  }
}

template <bool Second, bool LowPart>
void normal_run(const BlockArrays& A, int a, const NormalRun& r) {
  const PoolView q = A.vel[a], dv = A.dvel[a], rho = A.rho, mu = A.mu, p = A.p;
  const PoolReal* const p_lo = A.p_lo;
  auto P = [&](std::int64_t cell) {
    if constexpr (LowPart) return val(p, cell) + static_cast<double>(p_lo[cell]);
    return val(p, cell);
  };
  assert(A.h[a]->lower() == 0 && A.rh[a]->lower() == 0);
  const double* const h = A.h[a]->data();
  const double* const rh = A.rh[a]->data();
  const std::int64_t sa = A.S[a], line = r.line;
  const double phi_f = r.phi_f, phi_c = r.phi_c, phi_n = r.phi_n, half_c = r.half_c, half_n = r.half_n;
  auto S = [&](std::int64_t cell, std::int64_t m) {
    return -2.0 * val(mu, cell) * (val(q, cell) - val(q, cell - sa)) * rh[m] / val(rho, cell);
  };
#pragma omp simd
  for (int c = r.lo; c <= r.hi; ++c) {
    const std::int64_t pc = line + c * sa, pn = pc + sa;
    const double wc = h[c] / (h[c] + h[c + 1]), wn = h[c + 1] / (h[c] + h[c + 1]);
    const double qc = val(q, pc), q_lo = val(q, pc - sa), q_hi = val(q, pn);
    double Vc_up = q_lo, Vn_up = qc, Vc_dn = qc, Vn_dn = q_hi;
    if constexpr (Second) {
      const double q_lo2 = val(q, pc - 2 * sa), q_hi2 = val(q, pn + sa);
      Vc_up = q_lo + h[c] * rh[c - 1] / 2.0 * (q_lo - q_lo2);
      Vn_up = qc + h[c + 1] * rh[c] / 2.0 * (qc - q_lo);
      Vc_dn = qc + h[c] * rh[c + 1] / 2.0 * (qc - q_hi);
      Vn_dn = q_hi + h[c + 1] * rh[c + 2] / 2.0 * (q_hi - q_hi2);
    }
    // The upwind values by the face's own velocity (a select: no branch in the loop).
    const bool up = qc >= 0.0;
    const double Vc = up ? Vc_up : Vc_dn, Vn = up ? Vn_up : Vn_dn;
    const double rf = wc * val(rho, pc) + wn * val(rho, pn);
    const double L = half_c * h[c] + half_n * h[c + 1];
    const double S_c = S(pc, c), S_n = S(pn, c + 1);
    const double adv_n = qc * Vn, adv_c = qc * Vc;
    const double term = phi_f * (P(pn) - P(pc)) / rf + phi_n * (adv_n + S_n) - phi_c * (adv_c + S_c);
    put(dv, pc, val(dv, pc) - term / L);
  }
}

}  // namespace

void Mass_CommonRun(const BlockArrays& A, const MassRun& run, double* value) {
  if (run.accumulate)
    run.steady ? mass_run<true, true>(A, run, value) : mass_run<true, false>(A, run, value);
  else
    run.steady ? mass_run<false, true>(A, run, value) : mass_run<false, false>(A, run, value);
}

void Tangential_CommonRun(const BlockArrays& A, int a, int d, const double* face_mu, const TangentialRun& run,
                          bool second) {
  if (second)
    tangential_run<true>(A, a, d, face_mu, run);
  else
    tangential_run<false>(A, a, d, face_mu, run);
}

void Normal_CommonRun(const BlockArrays& A, int a, const NormalRun& run, bool second) {
  const bool low = kPressureLowPart && A.p_lo != nullptr;
  if (second)
    low ? normal_run<true, true>(A, a, run) : normal_run<true, false>(A, a, run);
  else
    low ? normal_run<false, true>(A, a, run) : normal_run<false, false>(A, a, run);
}

void CrossDiagonal_CommonRun(const BlockArrays& A, int a, int d, const double* couplings, const CrossRun& r) {
  const PoolView vel = A.vel[d], tau = A.tau, diag = A.dd[a];
  assert(A.rh[d]->lower() == 0);
  const double* const rhd = A.rh[d]->data();
  const std::int64_t sa = A.S[a], sd = A.S[d], line = r.line;
  const double gA = r.w_lo, gB = r.w_hi;
#pragma omp simd
  for (int m = r.lo; m <= r.hi; ++m) {
    const std::int64_t node = line + m * sd;
    const double v_n1 = val(vel, node + sa) + val(vel, node + sa - sd);
    const double v_n = val(vel, node) + val(vel, node - sd);
    const double mean = 0.5 * (gB * v_n1 + gA * v_n);
    // Each half's inflow and viscous coupling, the low face's first.
    const double W_lo = -1.0 * mean, W_hi = 1.0 * mean;
    const double C_lo = W_lo < 0.0 ? -W_lo : 0.0, C_hi = W_hi < 0.0 ? -W_hi : 0.0;
    double sum0 = 0.0, sum1 = 0.0;
    sum0 += C_lo + couplings[node - sd];
    sum1 += C_lo + couplings[node + sa - sd];
    sum0 += C_hi + couplings[node];
    sum1 += C_hi + couplings[node + sa];
    const double add = (sum0 * gA + sum1 * gB) * rhd[m] * Node_Step(val(tau, node), val(tau, node + sa));
    put(diag, node, val(diag, node) + add);
  }
}

void CrossDiagonal_OwnDensityRun(const BlockArrays& A, int a, int d, const double* w_lo, const double* w_hi,
                                 const CrossRun& r) {
  const PoolView vel = A.vel[d], tau = A.tau, diag = A.dd[a], mu = A.mu, rho = A.rho;
  assert(A.rh[d]->lower() == 0 && A.rhc[d]->lower() == 0);
  const double* const rhd = A.rh[d]->data();
  const double* const rhcd = A.rhc[d]->data();
  const std::int64_t sa = A.S[a], sd = A.S[d], line = r.line;
  const double gA = r.w_lo, gB = r.w_hi;
#pragma omp simd
  for (int m = r.lo; m <= r.hi; ++m) {
    const std::int64_t node = line + m * sd;
    const double v_n1 = val(vel, node + sa) + val(vel, node + sa - sd);
    const double v_n = val(vel, node) + val(vel, node - sd);
    const double mean = 0.5 * (gB * v_n1 + gA * v_n);
    const double W_lo = -1.0 * mean, W_hi = 1.0 * mean;
    const double C_lo = W_lo < 0.0 ? -W_lo : 0.0, C_hi = W_hi < 0.0 ? -W_hi : 0.0;
    // The low face (f = m - 1) weighs the cell by w_hi[f], the high face (f = m) by w_lo[f].
    auto low = [&](std::int64_t own) {
      return rhcd[m - 1] * (val(mu, own) * w_hi[m - 1] + val(mu, own - sd) * w_lo[m - 1]) / val(rho, own);
    };
    auto high = [&](std::int64_t own) {
      return rhcd[m] * (val(mu, own) * w_lo[m] + val(mu, own + sd) * w_hi[m]) / val(rho, own);
    };
    double sum0 = 0.0, sum1 = 0.0;
    sum0 += C_lo + low(node);
    sum1 += C_lo + low(node + sa);
    sum0 += C_hi + high(node);
    sum1 += C_hi + high(node + sa);
    const double add = (sum0 * gA + sum1 * gB) * rhd[m] * Node_Step(val(tau, node), val(tau, node + sa));
    put(diag, node, val(diag, node) + add);
  }
}

void CrossLine_CommonRun(const BlockArrays& A, int a, int d, const double* couplings, const CrossRun& r, double* LA,
                         double* LB, double* LC, double* LD) {
  const PoolView V = A.vel[d], tau = A.tau, du = A.dvel[a], dd = A.dd[a];
  assert(A.rh[d]->lower() == 0);
  const double* const rhd = A.rh[d]->data();
  const std::int64_t sa = A.S[a], sd = A.S[d], line = r.line;
  const double wW = r.w_lo, wE = r.w_hi;
#pragma omp simd
  for (int m = r.lo; m <= r.hi; ++m) {
    const std::int64_t node = line + m * sd;
    const double v_n = val(V, node) + val(V, node - sd);
    const double v_n1 = val(V, node + sa) + val(V, node + sa - sd);
    const double mean = 0.5 * (wW * v_n + wE * v_n1);
    const double F_lo = std::min(-1.0 * mean, 0.0), F_hi = std::min(1.0 * mean, 0.0);
    const double nb_lo = wW * (F_lo - couplings[node - sd]) + wE * (F_lo - couplings[node - sd + sa]);
    const double nb_hi = wW * (F_hi - couplings[node]) + wE * (F_hi - couplings[node + sa]);
    // The general row's zero terms, kept so that every coefficient rounds the same.
    const double zero = wW * 0.0 + wE * 0.0;
    const double dV = rhd[m] * Node_Step(val(tau, node), val(tau, node + sa));
    LD[m] = val(du, node);
    LA[m] = dV * (nb_lo + zero);
    LC[m] = dV * (zero + nb_hi);
    LB[m] = val(dd, node) + dV * (zero + zero);
  }
}

void StreamwiseDiagonal_CommonRun(const BlockArrays& A, int a, const double* w_lo, const double* w_hi,
                                  const StreamwiseRun& r) {
  const PoolView U = A.vel[a], rho = A.rho, mu = A.mu, tau = A.tau, dd = A.dd[a];
  assert(A.rh[a]->lower() == 0 && A.rhc[a]->lower() == 0);
  const double* const rh = A.rh[a]->data();
  const double* const rhc = A.rhc[a]->data();
  const std::int64_t sa = A.S[a], line = r.line;
#pragma omp simd
  for (int i = r.lo; i <= r.hi; ++i) {
    const std::int64_t c = line + i * sa, n = c + sa;
    const double rf = w_lo[i] * val(rho, c) + w_hi[i] * val(rho, n);
    const double rate = std::fabs(val(U, c)) + 2.0 * (val(mu, n) * rh[i + 1] + val(mu, c) * rh[i]) / rf;
    put(dd, c, Node_Step(val(tau, c), val(tau, n)) * rhc[i] * rate + val(dd, c));
  }
}

void StreamwiseRows_CommonRun(const BlockArrays& A, int a, const double* mus, const StreamwiseRun& r,
                              const StreamwiseRows& rows) {
  const PoolView U = A.vel[a], rho = A.rho, tau = A.tau, du = A.dvel[a], dd = A.dd[a];
  assert(A.h[a]->lower() == 0 && A.rhc[a]->lower() == 0);
  const double* const h = A.h[a]->data();
  const double* const rhc = A.rhc[a]->data();
  const std::int64_t sa = A.S[a], line = r.line;
  double *const LA = rows.LA, *const LB = rows.LB, *const LC = rows.LC, *const LD = rows.LD;
  double *const PA = rows.PA, *const PB = rows.PB;
#pragma omp simd
  for (int m = r.lo; m <= r.hi; ++m) {
    const std::int64_t c = line + m * sa, n = c + sa;
    const double Af = Node_Step(val(tau, c), val(tau, n)) * rhc[m];
    const double rho_f = (h[m] * val(rho, c) + h[m + 1] * val(rho, n)) / (h[m] + h[m + 1]);
    const double um = val(U, c);
    LA[m] = -Af * (mus[m] / rho_f + std::max(um, 0.0));
    LC[m] = -Af * (mus[m + 1] / rho_f + std::max(-um, 0.0));
    LB[m] = val(dd, c);
    LD[m] = val(du, c);
    // -Af / rho_f is the negated quotient to the bit.
    const double g = Af / rho_f;
    PA[m] = -g;
    PB[m] = g;
  }
}

}  // namespace solver::flow
