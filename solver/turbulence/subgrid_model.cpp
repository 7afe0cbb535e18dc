#include "turbulence/subgrid_model.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "codes/face_rules.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/vents.hpp"
#include "linear/tridiagonal.hpp"
#include "properties/residual_measure.hpp"
#include "state/task_params.hpp"
#include "turbulence/strain_measure.hpp"
#include "turbulence/turb_fields.hpp"
#include "turbulence/turbulence_record.hpp"

namespace solver {
namespace {

using turb::BlockGeometry;
using turb::Run;
using turb::TurbFields;

const int kSgsSplit[3] = {2, 2, 1}, kSgsInner[3] = {1, 0, 0};

double cell_diagonal(const BlockGeometry& g, int i, int j, int k) {
  const double dx = g.width(0, i), dy = g.width(1, j), dz = g.width(2, k);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct KFluxes {
  const BlockGeometry& g;
  const TurbFields& f;
  int axis;
  double km, e1, e2, buoyancy;  // 1 / Turb_kM_C, extrapolation pair, g_axis / (Pr_t T_ref)

  double val(const PoolView& v, const Run& run, int p) const { return run.line.at(v, p); }

  void operator()(const Run& run, int thread) const {
    double* E = turb::Work_Row(1, thread);
    double* W = turb::Work_Row(2, thread);
    const int s = run.first, e = run.last;
    const PoolView& u = f.vel[axis];
    auto tu = [&](int p) { return val(f.tu, run, p); };
    auto mu = [&](int p) { return val(f.mu, run, p); };
    for (int fc = s; fc < e; ++fc) {
      const std::int32_t word = run.line.at(g.face[axis], fc);
      const std::int32_t kind = Code_Kind(word), n = Code_Index(word);
      const double q = val(u, run, fc);
      const bool open_perf = kind == kFacePerf && !perfs().Filter_PERF(n, g.ib);
      if (kind == kFaceFree || kind == kFaceFan || open_perf) {
        const int J = q >= 0.0 ? 1 : -1;
        const int U = J > 0 ? fc : fc + 1;
        double k_face = tu(U);
        if (task().second && Code_Kind(run.line.at(g.face[axis], fc - J)) == kFaceFree) {
          const int UU = std::clamp(U - J, s, e);
          k_face = tu(U) + 0.5 * (tu(U) - tu(UU));
        }
        double F = q * k_face;
        if (kind == kFaceFree) {
          F -= 0.5 * (mu(fc) + mu(fc + 1)) * km * (tu(fc + 1) - tu(fc)) * g.inv_spacing(axis, fc);
        } else if (kind == kFaceFan) {
          const int down = fc + (J + 1) / 2;
          const double I = fans().turb_FAN(n, g.ib) * q;
          PoolReal& cell = run.line.at(f.delta, down);
          cell = static_cast<PoolReal>(cell + 1.5 * std::abs(q) * I * I * g.inv_width(axis, down));
        }
        E[fc] = F;
        W[fc + 1] = F;
      } else if (kind == kFaceMsrc) {
        const double I = mass_sources().turbOut_MSRC(n, g.ib) * q;
        if (mass_sources().Side_MSRC(n, g.ib) < 0) {
          E[fc] = q * (q < 0.0 ? 1.5 * I * I : tu(fc));
          W[fc + 1] = 0.0;
        } else {
          E[fc] = 0.0;
          W[fc + 1] = q * (q > 0.0 ? 1.5 * I * I : tu(fc + 1));
        }
      } else {
        // Plates and filters close the face; so does any other element inside a run.
        E[fc] = 0.0;
        W[fc + 1] = 0.0;
      }
    }
    for (bool high : {false, true}) {
      const int L = high ? e : s - 1, K = high ? e : s, l = high ? 1 : -1, O = K + l;
      const double q = val(u, run, L);
      const double k_up = q >= 0.0 ? tu(L) : tu(L + 1);
      const std::int32_t word = run.line.at(g.face[axis], L);
      const std::int32_t kf = Code_Kind(word), n = Code_Index(word);
      const std::int32_t ko = Code_Kind(run.line.at(g.cell, O));
      auto interface = [&] {
        return q * k_up - 0.5 * (mu(K) + mu(O)) * km * (tu(L + 1) - tu(L)) * g.inv_spacing(axis, L);
      };
      auto source = [&] {
        const double I = mass_sources().turbOut_MSRC(n, g.ib) * q;
        return mass_sources().Side_MSRC(n, g.ib) < 0 ? q * (q < 0.0 ? 1.5 * I * I : tu(L))
                                                      : q * (q > 0.0 ? 1.5 * I * I : tu(L + 1));
      };
      double F = 0.0;
      if (ko == kCellGhost) {
        if (Face_PassesAir(kf)) {
          if (l * q > 0.0) {
            F = q * (e1 * tu(K) + e2 * tu(K - l));
          } else if (kf == kFaceFan) {
            const double a = fans().turbOut_FAN(n, g.ib), b = fans().turb_FAN(n, g.ib);
            F = q * 1.5 * q * q * (a * a + b * b);
          } else {
            const double I = (kf == kFaceOpen ? opens().turbOut_OPEN(n, g.ib) : vents().turb_VENT(n, g.ib)) * q;
            F = q * 1.5 * I * I;
          }
        } else if (kf == kFaceInterface || kf == kFaceCyclic) {
          F = interface();
        }
      } else if (ko == kCellSolid) {
        if (kf == kFaceMsrc) F = source();
      } else if (ko == kCellCovered) {
        F = interface();
      }
      (high ? E[e] : W[s]) = F;
    }
    for (int c = s; c <= e; ++c) {
      PoolReal& d = run.line.at(f.delta, c);
      d = static_cast<PoolReal>(d - (E[c] - W[c]) * g.inv_width(axis, c) / val(f.rho, run, c));
    }
    if (buoyancy != 0.0) {
      auto nu_t = [&](int c) { return (mu(c) - val(f.mu_GAS, run, c)) / val(f.rho, run, c); };
      auto th = [&](int c) { return val(f.th, run, c); };
      auto add = [&](int c, double v) {
        PoolReal& d = run.line.at(f.delta, c);
        d = static_cast<PoolReal>(d + v);
      };
      for (int c = s + 1; c <= e - 1; ++c)
        add(c, nu_t(c) * buoyancy * 0.5 *
                   ((th(c + 1) - th(c)) * g.inv_spacing(axis, c) + (th(c) - th(c - 1)) * g.inv_spacing(axis, c - 1)));
      add(s, nu_t(s) * buoyancy * (th(s + 1) - th(s)) * g.inv_width(axis, s));
      add(e, nu_t(e) * buoyancy * (th(e) - th(e - 1)) * g.inv_width(axis, e));
    }
  }
};

}  // namespace

namespace turb {

void Assemble_KRun(const BlockGeometry& g, const TurbFields& f, const Run& run, double* D, double* F, double* a,
                   double* b, double* c, double* d) {
  const int axis = run.line.axis, S = run.first, I = run.last;
  const PoolView& u = f.vel[axis];
  const double kd = 1.0 / (task().Turb_kM_C * task().Rho_mean);
  auto at = [&](const PoolView& v, int p) { return static_cast<double>(run.line.at(v, p)); };
  auto face_kind = [&](int p) { return Code_Kind(run.line.at(g.face[axis], p)); };
  auto side_of = [&](int p) { return mass_sources().Side_MSRC(Code_Index(run.line.at(g.face[axis], p)), g.ib); };
  for (int fc = S; fc < I; ++fc) {
    const std::int32_t kind = face_kind(fc);
    const bool open_perf = kind == kFacePerf && !perfs().Filter_PERF(Code_Index(run.line.at(g.face[axis], fc)), g.ib);
    F[fc] = kind == kFaceFree || kind == kFaceFan || open_perf ? at(u, fc) : 0.0;
    D[fc] = kind == kFaceFree ? 0.5 * (at(f.mu, fc) + at(f.mu, fc + 1)) * kd * g.inv_spacing(axis, fc) : 0.0;
  }
  for (int i = S + 1; i <= I - 1; ++i) {
    a[i] = -D[i - 1];
    c[i] = -D[i];
    b[i] = D[i - 1] + D[i];
    d[i] = at(f.delta, i);
    if (face_kind(i) == kFaceMsrc) {
      F[i] = side_of(i) == 1 ? 0.0 : at(u, i);
    } else if (face_kind(i - 1) == kFaceMsrc) {
      F[i - 1] = side_of(i - 1) == -1 ? 0.0 : at(u, i - 1);
    }
    c[i] += std::min(F[i], 0.0);
    b[i] += std::max(F[i], 0.0) - std::min(F[i - 1], 0.0);
    a[i] -= std::max(F[i - 1], 0.0);
    const double t = at(f.tau, i) * g.inv_width(axis, i);
    a[i] *= t;
    c[i] *= t;
    b[i] = b[i] * t + 1.0;
  }
  const Extrapolation ex = Extrapolation_Weights();
  double w_end[2] = {};
  for (int side = 0; side < 2; ++side) {
    const int sigma = side == 0 ? -1 : 1;
    const int m = side == 0 ? S : I, o = side == 0 ? S - 1 : I, node = m + sigma;
    const std::int32_t cB = Code_Kind(run.line.at(g.cell, node)), cC = face_kind(o);
    bool flow = false;
    switch (cB) {
      case kCellGhost:
        flow = Face_PassesAir(cC) || cC == kFaceInterface || cC == kFaceCyclic;
        break;
      case kCellSolid: flow = cC == kFaceMsrc; break;
      case kCellCovered: flow = true; break;
      default: flow = false; break;  // porous cells and unknown pairs close the end
    }
    const double w = flow ? at(u, o) : 0.0;
    F[o] = w;
    w_end[side] = w;
    // The boundary node: its increment is 0 at inflow and closed ends, extrapolated at outflow.
    const bool outflow = flow && sigma * w > 0.0;
    const double Z = outflow ? -ex.e1 : 0.0, Y = outflow ? -ex.e2 : 0.0;
    if (side == 0) {
      a[node] = 1.0, b[node] = Z, c[node] = Y;
    } else {
      c[node] = 1.0, b[node] = Z, a[node] = Y;
    }
    d[node] = 0.0;
  }
  if (S == I) {
    // One cell: its own row, coupled to both boundary nodes through the two boundary faces.
    const double t = at(f.tau, S) * g.inv_width(axis, S);
    a[S] = -t * w_end[0];
    b[S] = 1.0;
    c[S] = t * w_end[1];
    d[S] = at(f.delta, S);
    return;
  }
  for (int side = 0; side < 2; ++side) {
    const int sigma = side == 0 ? -1 : 1;
    const int m = side == 0 ? S : I, o = side == 0 ? S - 1 : I;
    const double cO = at(f.tau, m) * g.inv_spacing(axis, o);
    const double Df = D[o - sigma], X = sigma * F[o - sigma];
    const double node_coef = cO * sigma * w_end[side];
    const double neighbour = cO * (-Df - std::max(X, 0.0));
    b[m] = cO * (Df - std::min(X, 0.0)) + 1.0;
    if (side == 0) {
      a[m] = node_coef, c[m] = neighbour;
    } else {
      c[m] = node_coef, a[m] = neighbour;
    }
    d[m] = at(f.delta, m);
  }
}

}  // namespace turb

void RHSK_Axis(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  const TaskParams& t = task();
  const double gravity[3] = {t.g_x, t.g_y, t.g_z};
  const turb::Extrapolation ex = turb::Extrapolation_Weights();
  const KFluxes fluxes{g, f, axis, 1.0 / t.Turb_kM_C, ex.e1, ex.e2, gravity[axis] / (t.Pr_t * t.T_ref)};
  turb::For_Runs_Parallel(g, axis, kSgsSplit[axis], kSgsInner[axis], fluxes);
}

void STEPK_Axis(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  const PoolView delta = f.delta;
  turb::For_Runs_Parallel(g, axis, kSgsSplit[axis], kSgsInner[axis], [&](const Run& run, int thread) {
    double* D = turb::Work_Row(3, thread);
    double* F = turb::Work_Row(1, thread);
    double* a = turb::Work_Row(4, thread);
    double* b = turb::Work_Row(5, thread);
    double* c = turb::Work_Row(6, thread);
    double* d = turb::Work_Row(7, thread);
    turb::Assemble_KRun(g, f, run, D, F, a, b, c, d);
    const int first = run.first - 1;
    const auto n = static_cast<std::size_t>(run.last - run.first + 3);
    Solve_TDMA(std::span<double>(a + first, n), std::span<double>(b + first, n), std::span<double>(c + first, n),
               std::span<double>(d + first, n));
    for (int p = run.first; p <= run.last; ++p) run.line.at(delta, p) = static_cast<PoolReal>(d[p]);
  });
}

void Solv_Turb_SGS(MainWorkArrays&) {
  const turb::StepTeam team;
  const TaskParams& t = task();
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  const int ni = g.n(0), nj = g.n(1), nk = g.n(2);
  auto fluid = [&](int i, int j, int k) { return Code_Kind(g.cell(i, j, k)) == kCellFluid; };

  double k_max = 0.0;
#pragma omp parallel for schedule(dynamic) reduction(max : k_max) num_threads(turb::Sweep_Team())
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        if (!fluid(i, j, k)) {
          f.delta(i, j, k) = 0;
          continue;
        }
        const double kc = f.tu(i, j, k), D = cell_diagonal(g, i, j, k);
        k_max = std::max(k_max, kc);
        const double mu = f.mu(i, j, k);
        const double S2 = turb::Strain_Measure(g, f, i, j, k, mu, turb::WallForm::shear_rate);
        const double nu_t = (mu - f.mu_GAS(i, j, k)) / f.rho(i, j, k);
        const double s = std::sqrt(kc) / D;
        f.delta(i, j, k) = static_cast<PoolReal>(S2 * nu_t - s * kc);
        const double tau = f.tau(i, j, k);
        f.tau(i, j, k) = static_cast<PoolReal>(tau / (1.5 * s * tau + 1.0));
      }
  k_max = std::max(k_max, 1.5 * (0.001 * t.V_scale) * (0.001 * t.V_scale));

  for (int axis = 0; axis < 3; ++axis) RHSK_Axis(axis);
  Set_TurbulenceScale(k_max);
  Calc_MaxRHS(f.delta, 6, 1);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        if (fluid(i, j, k)) f.delta(i, j, k) = static_cast<PoolReal>(static_cast<double>(f.delta(i, j, k)) * f.tau(i, j, k));
  for (int axis = 0; axis < 3; ++axis)
    if (axis != 1 || t.ThreeDim) STEPK_Axis(axis);
  if (t.CheckMethod == 0) Calc_MaxRHS(f.delta, 6, 2);

  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        if (!fluid(i, j, k)) continue;
        const double k_old = f.tu(i, j, k), D = cell_diagonal(g, i, j, k);
        const double tau = f.tau(i, j, k);
        f.tau(i, j, k) = static_cast<PoolReal>(tau / (1.0 - 1.5 * tau * std::sqrt(k_old) / D));
        f.tu(i, j, k) = static_cast<PoolReal>(std::max(0.0, k_old + static_cast<double>(f.delta(i, j, k))));
      }
}

}  // namespace solver
