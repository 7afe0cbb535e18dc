#include "turbulence/sec_sweeps.hpp"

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
#include "state/task_params.hpp"
#include "turbulence/solid_face_values.hpp"
#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"
#include "turbulence/wall_law.hpp"

namespace solver {
namespace {

using turb::BlockGeometry;
using turb::Run;
using turb::TurbFields;

constexpr double kEddyFactor = 4.8;
const int kSecSplit[3] = {2, 2, 1}, kSecInner[3] = {1, 0, 0};

// Values of one run's line.
struct LineValues {
  const BlockGeometry& g;
  const TurbFields& f;
  const Run& run;
  int axis;

  double phi(int p) const { return run.line.at(f.tu, p); }
  double nut(int p) const { return run.line.at(f.mu, p); }
  double u(int p) const { return run.line.at(f.vel[axis], p); }
  double nuL(int p) const { return run.line.at(f.mu_GAS, p) / run.line.at(f.rho, p); }
  double nuL(int p, int q) const {
    return (run.line.at(f.mu_GAS, p) + run.line.at(f.mu_GAS, q)) / (run.line.at(f.rho, p) + run.line.at(f.rho, q));
  }
  std::int32_t face_word(int p) const { return run.line.at(g.face[axis], p); }
  std::int32_t face_kind(int p) const { return Code_Kind(face_word(p)); }
  std::int32_t face_index(int p) const { return Code_Index(face_word(p)); }
  std::int32_t cell_kind(int p) const { return Code_Kind(run.line.at(g.cell, p)); }
  bool filter(int p) const { return perfs().Filter_PERF(face_index(p), g.ib); }
  std::int32_t msrc_side(int p) const { return mass_sources().Side_MSRC(face_index(p), g.ib); }
  turb::SideWeights weights(int p, bool high) const { return g.weights(axis, p, high); }
  double inv_width(int p) const { return g.inv_width(axis, p); }
  double inv_spacing(int fc) const { return g.inv_spacing(axis, fc); }
  bool held(int p) const { return (run.line.at(f.flags, p) & Wall_LawBit(axis)) != 0; }
  // Kinds of the first and last cells of the line.
  std::int32_t first_kind() const { return cell_kind(1); }
  std::int32_t last_kind() const { return cell_kind(g.n(axis)); }
};

// ---- explicit fluxes ----

struct NuFluxes {
  const BlockGeometry& g;
  const TurbFields& f;
  int axis;
  bool second;
  turb::Extrapolation ex;

  void operator()(const Run& run, int thread) const {
    const LineValues L{g, f, run, axis};
    double* low = turb::Work_Row(1, thread);   // flux through face fc as cell fc sees it
    double* high = turb::Work_Row(2, thread);  // as cell fc + 1 sees it
    const int a = run.first, b = run.last;
    for (int fc = a; fc < b; ++fc) {
      const std::int32_t kind = L.face_kind(fc);
      const double uf = L.u(fc);
      const int sigma = uf < 0.0 ? -1 : 1;
      auto convective = [&] {
        const int U = sigma > 0 ? fc : fc + 1;
        double value = L.phi(U);
        if (second && L.face_kind(fc - sigma) == kFaceFree) {
          const int UU = std::clamp(U - sigma, a, b);
          value += 0.5 * (L.phi(U) - L.phi(UU));
        }
        return uf * value;
      };
      auto wall_low = [&] {
        const turb::SideWeights w = L.weights(fc, true);
        return L.nuL(fc) * L.inv_width(fc) * (w.near * L.phi(fc) + w.far * L.phi(fc - 1));
      };
      auto wall_high = [&] {
        const turb::SideWeights w = L.weights(fc + 1, false);
        return -L.nuL(fc + 1) * L.inv_width(fc + 1) * (w.near * L.phi(fc + 1) + w.far * L.phi(fc + 2));
      };
      if (kind == kFaceFree) {
        const double F = convective() - (L.nuL(fc, fc + 1) + kEddyFactor * 0.5 * (L.nut(fc) + L.nut(fc + 1))) *
                                            (L.phi(fc + 1) - L.phi(fc)) * L.inv_spacing(fc);
        low[fc] = high[fc] = F;
      } else if (kind == kFaceFan) {
        low[fc] = high[fc] = convective();
        const int down = sigma > 0 ? fc + 1 : fc;
        PoolReal& d = run.line.at(f.delta, down);
        d = static_cast<PoolReal>(d + std::abs(uf) * fans().turb_FAN(L.face_index(fc), g.ib) * L.inv_width(down));
      } else if (kind == kFacePerf && !L.filter(fc)) {
        low[fc] = high[fc] = convective();
      } else if (kind == kFacePlate || kind == kFacePerf) {
        low[fc] = wall_low();
        high[fc] = wall_high();
      } else if (kind == kFaceMsrc) {
        const double T = mass_sources().turbOut_MSRC(L.face_index(fc), g.ib);
        if (L.msrc_side(fc) > 0) {
          const turb::SideWeights w = L.weights(fc + 1, false);
          high[fc] = uf * (uf > 0.0 ? T : L.phi(fc + 1)) -
                     (L.nuL(fc + 1) + kEddyFactor * T) * L.inv_width(fc + 1) *
                         (w.face * T + w.near * L.phi(fc + 1) + w.far * L.phi(fc + 2));
          low[fc] = wall_low();
        } else {
          const turb::SideWeights w = L.weights(fc, true);
          low[fc] = uf * (uf < 0.0 ? T : L.phi(fc)) +
                    (L.nuL(fc) + kEddyFactor * T) * L.inv_width(fc) * (w.face * T + w.near * L.phi(fc) + w.far * L.phi(fc - 1));
          high[fc] = wall_high();
        }
      } else {
        // Any other element inside a run separates its two cells.
        low[fc] = high[fc] = 0.0;
      }
    }
    for (int end = 0; end < 2; ++end) {
      const int kappa = end == 0 ? -1 : 1;
      const int e = end == 0 ? a - 1 : b, P = end == 0 ? a : b, N = P - kappa, B = P + kappa;
      const double uE = L.u(e);
      const bool outflow = kappa * uE > 0.0;
      const turb::SideWeights w = L.weights(P, end == 1);
      const double extrapolated = ex.e1 * L.phi(P) + ex.e2 * L.phi(N);
      const std::int32_t kf = L.face_kind(e), kb = L.cell_kind(B), n = L.face_index(e);
      auto open_end = [&](double inflow) {
        const double T = outflow ? extrapolated : inflow;
        return std::pair{T, (L.nuL(P) + kEddyFactor * T) * L.inv_width(P) * (w.face * T + w.near * L.phi(P) + w.far * L.phi(N))};
      };
      auto coupled = [&](int Q) {
        const double T = outflow ? L.phi(P) : L.phi(Q);
        return std::pair{T, (kEddyFactor * L.nut(P) + L.nuL(P, Q)) * L.inv_width(P) * (L.phi(P) - L.phi(Q))};
      };
      const std::pair<double, double> wall{0.0, L.nuL(P) * L.inv_width(P) * (w.near * L.phi(P) + w.far * L.phi(N))};
      std::pair<double, double> TJ{0.0, 0.0};  // ends the rules leave open carry no flux
      if (kb == kCellGhost) {
        if (kf == kFaceFan) {
          TJ = open_end(fans().turbOut_FAN(n, g.ib) + fans().turb_FAN(n, g.ib));
        } else if (kf == kFaceOpen) {
          TJ = open_end(opens().turbOut_OPEN(n, g.ib));
        } else if (kf == kFaceVent) {
          TJ = open_end(vents().turb_VENT(n, g.ib));
        } else if (kf == kFaceWall) {
          TJ = wall;
        } else if (kf == kFaceInterface) {
          TJ = coupled(B);
        } else if (kf == kFaceCyclic) {
          if (L.first_kind() == kCellFluid && L.last_kind() == kCellFluid) {
            TJ = coupled(end == 0 ? g.n(axis) : 1);
          } else if (L.first_kind() == kCellSolid || L.last_kind() == kCellSolid) {
            TJ = wall;
          }
        }
      } else if (kb == kCellSolid) {
        TJ = kf == kFaceMsrc && kappa * L.msrc_side(e) <= 0 ? open_end(mass_sources().turbOut_MSRC(n, g.ib)) : wall;
      } else if (kb == kCellPorous) {
        TJ = wall;
      } else if (kb == kCellCovered) {
        TJ = coupled(B);
      }
      low[e] = high[e] = TJ.first * uE + kappa * TJ.second;
    }
    for (int i = a; i <= b; ++i) {
      PoolReal& d = run.line.at(f.delta, i);
      d = static_cast<PoolReal>(d - (low[i] - high[i - 1]) * L.inv_width(i));
    }
  }
};

// ---- implicit stage ----

enum class EndClass { wall, open, symmetry };

struct EndInfo {
  EndClass cls;
  double nu_star, tF, tN, ad, g;
};

// Face pass and end classes of a run, shared by the diagonal and the line sweeps.
struct NuRun {
  const LineValues& L;
  double* Uf;
  double* Df;

  void faces() const {
    const int a = L.run.first, b = L.run.last;
    for (int fc = a; fc < b; ++fc) {
      const std::int32_t kind = L.face_kind(fc);
      const bool passes = kind == kFaceFree || kind == kFaceFan || (kind == kFacePerf && !L.filter(fc));
      Uf[fc] = passes ? L.u(fc) : 0.0;
      Df[fc] = kind == kFaceFree ? (L.nuL(fc, fc + 1) + 2.4 * (L.nut(fc) + L.nut(fc + 1))) * L.inv_spacing(fc) : 0.0;
    }
  }
  EndInfo end(int which) const {
    const int a = L.run.first, b = L.run.last;
    const int kappa = which == 0 ? -1 : 1;
    const int e = which == 0 ? a - 1 : b, P = which == 0 ? a : b;
    const std::int32_t kf = L.face_kind(e), kq = L.cell_kind(P + kappa);
    const std::int32_t first = L.first_kind(), last = L.last_kind();
    // Ends the rules leave open are closed without a gradient, like a symmetry end.
    EndClass cls = EndClass::symmetry;
    if (kf == kFaceWall) {
      cls = EndClass::wall;
    } else if (kf == kFaceSymm) {
      cls = EndClass::symmetry;
    } else if (kq == kCellSolid) {
      cls = kf == kFaceMsrc ? EndClass::open : EndClass::wall;
    } else if (kq == kCellPorous) {
      cls = EndClass::wall;
    } else if (kf == kFaceCyclic && (first == kCellSolid || last == kCellSolid)) {
      cls = EndClass::wall;
    } else if (Face_PassesAir(kf) || kf == kFaceInterface || kq == kCellCovered ||
               (kf == kFaceCyclic && (first == kCellFluid || last == kCellFluid))) {
      cls = EndClass::open;
    }
    EndInfo info{cls, L.nuL(P), 0.0, 0.0, 0.0, 0.0};
    if (cls == EndClass::open) {
      const std::int32_t n = L.face_index(e);
      double T = L.nut(P);
      if (kf == kFaceFan) T = fans().turbOut_FAN(n, L.g.ib);
      if (kf == kFaceOpen) T = opens().turbOut_OPEN(n, L.g.ib);
      if (kf == kFaceVent) T = vents().turb_VENT(n, L.g.ib);
      if (kf == kFaceMsrc) T = mass_sources().turbOut_MSRC(n, L.g.ib);
      info.nu_star += kEddyFactor * T;
      Uf[e] = L.u(e);
      info.ad = kappa * L.u(e);
    } else {
      Uf[e] = 0.0;
    }
    if (cls != EndClass::symmetry) {
      const turb::SideWeights w = L.weights(P, which == 1);
      info.tF = L.inv_width(P) * w.face * info.nu_star;
      // A one-cell run has no cell inward of its ends.
      info.tN = a == b ? 0.0 : L.inv_spacing(P) * w.far * info.nu_star;
    }
    info.g = L.inv_spacing(e) * L.run.line.at(L.f.tau, P);
    return info;
  }
};

enum class CellCase { high_wall, low_wall, high_source, low_source, ordinary };

CellCase cell_case(const LineValues& L, int i, double& T) {
  auto wall_like = [&](int fc, bool is_high) {
    const std::int32_t k = L.face_kind(fc);
    return k == kFacePlate || (k == kFacePerf && L.filter(fc)) || (k == kFaceMsrc && L.msrc_side(fc) == (is_high ? 1 : -1));
  };
  if (wall_like(i, true)) return CellCase::high_wall;
  if (wall_like(i - 1, false)) return CellCase::low_wall;
  if (L.face_kind(i) == kFaceMsrc) {
    T = mass_sources().turbOut_MSRC(L.face_index(i), L.g.ib);
    return CellCase::high_source;
  }
  if (L.face_kind(i - 1) == kFaceMsrc) {
    T = mass_sources().turbOut_MSRC(L.face_index(i - 1), L.g.ib);
    return CellCase::low_source;
  }
  return CellCase::ordinary;
}

double pos(double x) { return std::max(x, 0.0); }

struct NuDiagonal {
  const BlockGeometry& g;
  const TurbFields& f;
  int axis;

  void operator()(const Run& run, int thread) const {
    const LineValues L{g, f, run, axis};
    const NuRun R{L, turb::Work_Row(1, thread), turb::Work_Row(3, thread)};
    R.faces();
    const int a = run.first, b = run.last;
    for (int i = a + 1; i <= b - 1; ++i) {
      const double nu = L.nuL(i), m = L.inv_width(i);
      double T = 0.0, G = 0.0;
      const bool held = L.held(i);
      switch (cell_case(L, i, T)) {
        case CellCase::high_wall: G = held ? 1.0 : L.weights(i, true).near * m * nu + R.Df[i - 1]; break;
        case CellCase::low_wall: G = held ? 1.0 : L.weights(i, false).near * m * nu + R.Df[i]; break;
        case CellCase::high_source: G = L.weights(i, true).near * m * (nu + kEddyFactor * T) + R.Df[i - 1] + pos(L.u(i)); break;
        case CellCase::low_source: G = L.weights(i, false).near * m * (nu + kEddyFactor * T) + R.Df[i] + pos(-L.u(i - 1)); break;
        case CellCase::ordinary: G = R.Df[i - 1] + R.Df[i]; break;
      }
      PoolReal& d = run.line.at(f.delta_u, i);
      d = static_cast<PoolReal>(d + run.line.at(f.tau, i) * m * (pos(R.Uf[i]) + pos(-R.Uf[i - 1]) + G));
    }
    for (int which = 0; which < 2; ++which) {
      const int kappa = which == 0 ? -1 : 1;
      const int P = which == 0 ? a : b, fc = which == 0 ? a : b - 1;
      const EndInfo info = R.end(which);
      // A one-cell run has no inner face.
      const double Df = a == b ? 0.0 : R.Df[fc], Uf = a == b ? 0.0 : R.Uf[fc];
      PoolReal& d = run.line.at(f.delta_u, P);
      d = static_cast<PoolReal>(d + info.g * (Df - info.tF - info.tN + pos(-kappa * Uf)));
    }
  }
};

}  // namespace

namespace turb {

void Assemble_NuRun(const BlockGeometry& g, const TurbFields& f, const Run& run, double* Uf, double* Df, double* A,
                    double* B, double* C, double* X) {
  const int axis = run.line.axis;
  const Extrapolation ex = Extrapolation_Weights();
  const LineValues L{g, f, run, axis};
  const NuRun R{L, Uf, Df};
  R.faces();
  const int a = run.first, b = run.last;
  auto hold = [&](int i, double diagonal) {
    A[i] = C[i] = 0.0;
    B[i] = diagonal;
    X[i] = 0.0;
    run.line.at(f.delta, i) = 0;
  };
  for (int i = a + 1; i <= b - 1; ++i) {
    const double nu = L.nuL(i), m = L.inv_width(i), tm = run.line.at(f.tau, i) * m;
    double T = 0.0, Ap = -R.Df[i - 1], Cp = -R.Df[i];
    const CellCase cc = cell_case(L, i, T);
    if (L.held(i) && (cc == CellCase::high_wall || cc == CellCase::low_wall)) {
      hold(i, run.line.at(f.delta_u, i));
      continue;
    }
    switch (cc) {
      case CellCase::high_wall: Ap = -R.Df[i - 1] + L.weights(i, true).far * m * nu, Cp = 0.0; break;
      case CellCase::low_wall: Ap = 0.0, Cp = -R.Df[i] + L.weights(i, false).far * m * nu; break;
      case CellCase::high_source: Ap = -R.Df[i - 1] + L.weights(i, true).far * m * (nu + kEddyFactor * T), Cp = 0.0; break;
      case CellCase::low_source: Ap = 0.0, Cp = -R.Df[i] + L.weights(i, false).far * m * (nu + kEddyFactor * T); break;
      case CellCase::ordinary: break;
    }
    A[i] = tm * (Ap - pos(R.Uf[i - 1]));
    C[i] = tm * (Cp - pos(-R.Uf[i]));
    B[i] = run.line.at(f.delta_u, i);
    X[i] = run.line.at(f.delta, i);
  }
  const EndInfo info[2] = {R.end(0), R.end(1)};
  for (int which = 0; which < 2; ++which) {
    const int kappa = which == 0 ? -1 : 1;
    const int P = which == 0 ? a : b, fc = which == 0 ? a : b - 1;
    const EndInfo& e = info[which];
    // A one-cell run has no inner face.
    const double Dfc = a == b ? 0.0 : R.Df[fc], Ufc = a == b ? 0.0 : R.Uf[fc];
    const double outer = (e.ad + e.tF) * e.g, inner = (e.tN - Dfc - pos(kappa * Ufc)) * e.g;
    if (which == 0) {
      A[P] = outer;
      if (a != b) C[P] = inner;
    } else {
      C[P] = outer;
      if (a != b) A[P] = inner;
    }
    B[P] = run.line.at(f.delta_u, P);
    X[P] = run.line.at(f.delta, P);
  }
  for (int P : {a, b})
    if (L.held(P)) hold(P, 1.0);
  // Boundary rows: the outer entry follows the run at outflow, else it is 0.
  const bool out_low = info[0].ad > 0.0, out_high = info[1].ad > 0.0;
  A[a - 1] = 1.0, B[a - 1] = out_low ? -ex.e1 : 0.0, C[a - 1] = out_low ? -ex.e2 : 0.0, X[a - 1] = 0.0;
  C[b + 1] = 1.0, B[b + 1] = out_high ? -ex.e1 : 0.0, A[b + 1] = out_high ? -ex.e2 : 0.0, X[b + 1] = 0.0;
}

}  // namespace turb

namespace {

struct NuLines {
  const BlockGeometry& g;
  const TurbFields& f;
  int axis;

  void operator()(const Run& run, int thread) const {
    double* X = turb::Work_Row(7, thread);
    double* A = turb::Work_Row(4, thread);
    double* B = turb::Work_Row(5, thread);
    double* C = turb::Work_Row(6, thread);
    turb::Assemble_NuRun(g, f, run, turb::Work_Row(1, thread), turb::Work_Row(3, thread), A, B, C, X);
    const int a = run.first, b = run.last;
    const auto n = static_cast<std::size_t>(b - a + 3);
    Solve_TDMA(std::span<double>(A + a - 1, n), std::span<double>(B + a - 1, n), std::span<double>(C + a - 1, n),
               std::span<double>(X + a - 1, n));
    for (int i = a; i <= b; ++i) {
      const double x = X[i];
      run.line.at(f.delta, i) = static_cast<PoolReal>(axis == 2 ? x : x * run.line.at(f.delta_u, i));
    }
  }
};

}  // namespace

void RHSNU_Axis(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  turb::For_Runs_Parallel(g, axis, kSecSplit[axis], kSecInner[axis],
                          NuFluxes{g, f, axis, task().second, turb::Extrapolation_Weights()});
  if (task().turb_model() == TurbulenceModel::eddy_viscosity_walls) Turb_SolidBC_Axis(axis);
}

void STEPNUDD_Axis(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  turb::For_Runs_Parallel(g, axis, kSecSplit[axis], kSecInner[axis], NuDiagonal{g, f, axis});
}

void STEPNU_Axis(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  turb::For_Runs_Parallel(g, axis, kSecSplit[axis], kSecInner[axis], NuLines{g, f, axis});
}

}  // namespace solver
