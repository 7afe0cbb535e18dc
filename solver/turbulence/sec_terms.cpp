#include "turbulence/sec_terms.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "codes/face_rules.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/medium_density.hpp"
#include "elements/openings.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/vents.hpp"
#include "media/gas_transport.hpp"
#include "media/moist_air.hpp"
#include "properties/medium_transport.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"
#include "turbulence/wall_law.hpp"

namespace solver {

double Sec_Damping(double x) { return ((x + 1.3) * x + 0.2) / (x * (x - 1.3) + 1.0); }

namespace turb {
namespace {

using Cell = std::array<int, 3>;

Cell shifted(Cell c, int axis, int by) {
  c[static_cast<std::size_t>(axis)] += by;
  return c;
}
template <typename T>
double at(const FieldView<T>& f, const Cell& c) {
  return static_cast<double>(f(c[0], c[1], c[2]));
}

// One face of cell P along axis d.
struct Face {
  int d;
  double s;  // -1 low, +1 high
  int p, face;
  Cell P, N, PP;
  std::int32_t KN, KF, e;
  double un;
  SideWeights w;
  double inv_width, inv_spacing;
  bool held;  // the wall law's logarithmic branch at this axis

  double plain(double phiN, double phiP) const { return s * (phiN - phiP) * inv_spacing; }
  double boundary(double phib, double phiP, double phiPP) const {
    return -s * inv_width * (w.face * phib + w.near * phiP + w.far * phiPP);
  }
};

Face face_of(const BlockGeometry& g, const TurbFields& f, const Cell& P, int d, bool high) {
  Face r;
  r.d = d;
  r.s = high ? 1.0 : -1.0;
  r.p = P[static_cast<std::size_t>(d)];
  r.face = high ? r.p : r.p - 1;
  r.P = P;
  r.N = shifted(P, d, high ? 1 : -1);
  r.PP = shifted(P, d, high ? -1 : 1);
  const Cell fc = shifted(P, d, high ? 0 : -1);
  const std::int32_t word = g.face[d](fc[0], fc[1], fc[2]);
  r.KF = Code_Kind(word);
  r.e = Code_Index(word);
  r.KN = Code_Kind(g.cell(r.N[0], r.N[1], r.N[2]));
  r.un = at(f.vel[d], fc);
  r.w = g.weights(d, r.p, high);
  r.inv_width = g.inv_width(d, r.p);
  r.inv_spacing = g.inv_spacing(d, r.face);
  r.held = (f.flags(P[0], P[1], P[2]) & Wall_LawBit(d)) != 0;
  return r;
}

// The boundary class of a face for nu_t, nu and ln rho.
enum class Kind { plain, inflow, outflow, wall, convective_only, zero };

struct Inflow {
  double nut = 0.0, p = 0.0, th = 0.0;
};

Kind classify(const BlockGeometry& g, const Face& fa, Inflow& in) {
  const std::int32_t ib = g.ib;
  if (fa.KN == kCellFluid && fa.KF == kFaceFree) return Kind::plain;
  if (fa.KF == kFaceMsrc) {
    const MassSourceStore& m = mass_sources();
    if (fa.s * m.Side_MSRC(fa.e, ib) < 0) {
      if (fa.s * fa.un < 0) {
        in = {m.turbOut_MSRC(fa.e, ib), 0.0, m.T_MSRC(fa.e, ib)};
        return Kind::inflow;
      }
      return Kind::outflow;
    }
    return Kind::wall;
  }
  if (fa.KN == kCellSolid || fa.KN == kCellPorous || fa.KF == kFacePlate || fa.KF == kFaceWall) return Kind::wall;
  if (fa.KF == kFacePerf) {
    if (perfs().Filter_PERF(fa.e, ib)) return Kind::wall;
    // An open plate passes the flow but not nu_t's gradient; across it to a cell that is not
    // fluid (the plate on a boundary) nothing is known of the far side.
    return fa.KN == kCellFluid ? Kind::convective_only : Kind::zero;
  }
  if (fa.KF == kFaceSymm) return Kind::zero;
  if (fa.KN == kCellFluid && fa.KF == kFaceFan) return Kind::convective_only;
  if (fa.KN == kCellGhost && Face_PassesAir(fa.KF)) {
    if (fa.s * fa.un > 0) return Kind::outflow;
    if (fa.KF == kFaceFan) {
      in = {fans().turbOut_FAN(fa.e, ib) + fans().turb_FAN(fa.e, ib), fans().pOut_FAN(fa.e, ib), fans().thOut_FAN(fa.e, ib)};
    } else if (fa.KF == kFaceOpen) {
      in = {opens().turbOut_OPEN(fa.e, ib), opens().pOut_OPEN(fa.e, ib), opens().thOut_OPEN(fa.e, ib)};
    } else {
      in = {vents().turb_VENT(fa.e, ib), vents().pOut_VENT(fa.e, ib), vents().thOut_VENT(fa.e, ib)};
    }
    return Kind::inflow;
  }
  return Kind::plain;
}

// Density and kinematic viscosity of the medium entering at gauge pressure p and relative
// temperature th: the moist gas by its correlation, water by its own, a tabulated fluid at its
// reference viscosity.
double inflow_density(const Inflow& in) { return GetRhoFluid(in.p, in.th, 0.0); }
double inflow_nu(const Inflow& in) {
  double mu = moist_air().Mu_ref;
  if (task().medium() == MediumType::gas) mu = Calc_MuLam_Gas(0, in.th).mu;
  if (task().medium() == MediumType::water) mu = GetMuWater(Max_Running(task().T_ref + in.th));
  return mu / inflow_density(in);
}

template <typename Value>
double nut_derivative(const Face& fa, Kind kind, const Inflow& in, const Extrapolation& ex, const Value& value) {
  const double P = value(fa.P), PP = value(fa.PP);
  switch (kind) {
    case Kind::plain: return fa.plain(value(fa.N), P);
    case Kind::inflow: return fa.boundary(in.nut, P, PP);
    case Kind::outflow: return fa.boundary(ex.e1 * P + ex.e2 * PP, P, PP);
    case Kind::wall: return fa.held ? -2.0 * fa.s * P * fa.inv_width : fa.boundary(0.0, P, PP);
    default: return 0.0;
  }
}

// Derivative of a laminar quantity q (nu or ln rho); qb_in its inflow value, extrapolated(P,
// PP) the face value at walls and outflow.
template <typename Value, typename Extrapolated>
double scalar_derivative(const Face& fa, Kind kind, double qb_in, const Value& value,
                         const Extrapolated& extrapolated) {
  const double P = value(fa.P), PP = value(fa.PP);
  switch (kind) {
    case Kind::plain:
    case Kind::convective_only: return fa.plain(value(fa.N), P);
    case Kind::inflow: return fa.boundary(qb_in, P, PP);
    case Kind::outflow: return fa.boundary(extrapolated(P, PP), P, PP);
    case Kind::wall: {
      const double qb = extrapolated(P, PP);
      return fa.held ? -2.0 * fa.s * (P - qb) * fa.inv_width : fa.boundary(qb, P, PP);
    }
    default: return 0.0;
  }
}

// A cell quantity at P and its six neighbours, each formed once: the face derivatives read P's
// value at every face and each neighbour's at two (as the next cell across one face and the
// cell beyond P at the opposite one).
struct NearValues {
  Cell P;
  double centre;
  double near[3][2];  // [axis][low, high]
  template <typename Value>
  NearValues(const Cell& p, Value value) : P(p), centre(value(p)) {
    for (int d = 0; d < 3; ++d)
      for (int side = 0; side < 2; ++side) near[d][side] = value(shifted(p, d, side == 1 ? 1 : -1));
  }
  // The value at c, which is P or one of its neighbours.
  double operator()(const Cell& c) const {
    for (int d = 0; d < 3; ++d)
      if (c[static_cast<std::size_t>(d)] != P[static_cast<std::size_t>(d)])
        return near[d][c[static_cast<std::size_t>(d)] > P[static_cast<std::size_t>(d)] ? 1 : 0];
    return centre;
  }
};

}  // namespace

// The six faces of a cell with their classes, formed once and read by every cell function.
struct CellFaces {
  Cell P;
  Face face[3][2];
  Kind kind[3][2];
  Inflow in[3][2];
};

CellFaces cell_faces(const BlockGeometry& g, const TurbFields& f, int i, int j, int k) {
  CellFaces cf;
  cf.P = {i, j, k};
  for (int d = 0; d < 3; ++d)
    for (int side = 0; side < 2; ++side) {
      cf.face[d][side] = face_of(g, f, cf.P, d, side == 1);
      cf.kind[d][side] = classify(g, cf.face[d][side], cf.in[d][side]);
    }
  return cf;
}

// The face derivatives of nu_t summed per axis (low face, then high): the cross term with nu and
// the density terms both read them, so the sources form them once a cell.
struct NutSums {
  double axis[3];
};
NutSums nut_sums(const TurbFields& f, const CellFaces& cf);

double grad_nut(const TurbFields& f, const CellFaces& cf);
double grad_grad_nut(const BlockGeometry& g, const TurbFields& f, const CellFaces& cf);
double dot_grad_nut_grad_nu(const TurbFields& f, const CellFaces& cf, const NutSums& ga);
void nut_rho_terms(const BlockGeometry& g, const TurbFields& f, const CellFaces& cf, const NutSums& ga, double& Z,
                   double& D);
void vel_invariants(const BlockGeometry& g, const TurbFields& f, const CellFaces& cf, double& S, double& W);

double Grad_NuT(const BlockGeometry& g, const TurbFields& f, int i, int j, int k) {
  return grad_nut(f, cell_faces(g, f, i, j, k));
}

double grad_nut(const TurbFields& f, const CellFaces& cf) {
  const Extrapolation ex = Extrapolation_Weights();
  auto nut = [&](const Cell& c) { return at(f.mu, c); };
  double sum = 0.0;
  for (int d = 0; d < 3; ++d) {
    double g2 = 0.0;
    for (bool high : {false, true}) {
      const Face& fa = cf.face[d][high];
      const Inflow& in = cf.in[d][high];
      const Kind kind = cf.kind[d][high];
      g2 += nut_derivative(fa, kind, in, ex, nut);
    }
    sum += g2 * g2;
  }
  return std::sqrt(0.25 * sum);
}

double Grad_GradNuT(const BlockGeometry& g, const TurbFields& f, int i, int j, int k) {
  return grad_grad_nut(g, f, cell_faces(g, f, i, j, k));
}

double grad_grad_nut(const BlockGeometry& g, const TurbFields& f, const CellFaces& cf) {
  const Extrapolation ex = Extrapolation_Weights();
  double sum = 0.0;
  for (int d = 0; d < 3; ++d) {
    double g2 = 0.0;
    for (bool high : {false, true}) {
      const Face& fa = cf.face[d][high];
      const double GP = at(f.delta_v, fa.P), GPP = at(f.delta_v, fa.PP);
      const double extrapolated = fa.boundary(ex.e1 * GP + ex.e2 * GPP, GP, GPP);
      if (fa.KN == kCellFluid && fa.KF == kFaceFree) {
        g2 += fa.plain(at(f.delta_v, fa.N), GP);
      } else if (fa.KN == kCellSolid || fa.KN == kCellPorous || Face_TurbulenceWall(fa.KF) || fa.KF == kFaceMsrc ||
                 (fa.KN == kCellGhost && (fa.KF == kFaceFan || fa.KF == kFaceOpen))) {
        g2 += extrapolated;
      } else if (fa.KF == kFacePerf) {
        if (perfs().Filter_PERF(fa.e, g.ib)) g2 += extrapolated;
      } else if (fa.KF == kFaceSymm || (fa.KN == kCellFluid && fa.KF == kFaceFan)) {
        // zero
      } else if (fa.KN == kCellFluid) {
        g2 += fa.plain(at(f.delta_v, fa.N), GP);
      } else {
        // The field is only formed in fluid cells: beyond a nested block, an interface or
        // any other face to a cell that is not fluid, the cell's own values give the face.
        g2 += extrapolated;
      }
    }
    sum += g2 * g2;
  }
  return std::sqrt(0.25 * sum);
}

NutSums nut_sums(const TurbFields& f, const CellFaces& cf) {
  const Extrapolation ex = Extrapolation_Weights();
  auto nut = [&](const Cell& c) { return at(f.mu, c); };
  NutSums sums;
  for (int d = 0; d < 3; ++d) {
    double ga = 0.0;
    for (int side = 0; side < 2; ++side)
      ga += nut_derivative(cf.face[d][side], cf.kind[d][side], cf.in[d][side], ex, nut);
    sums.axis[d] = ga;
  }
  return sums;
}

double Dot_GradNuT_GradNu(const BlockGeometry& g, const TurbFields& f, int i, int j, int k) {
  const CellFaces cf = cell_faces(g, f, i, j, k);
  return dot_grad_nut_grad_nu(f, cf, nut_sums(f, cf));
}

double dot_grad_nut_grad_nu(const TurbFields& f, const CellFaces& cf, const NutSums& ga) {
  const Extrapolation ex = Extrapolation_Weights();
  const NearValues nu(cf.P, [&](const Cell& c) { return at(f.mu_GAS, c) / at(f.rho, c); });
  auto extrapolated = [&](double a, double b) { return ex.e1 * a + ex.e2 * b; };
  double dot = 0.0;
  for (int d = 0; d < 3; ++d) {
    double gb = 0.0;
    for (bool high : {false, true}) {
      const Face& fa = cf.face[d][high];
      const Inflow& in = cf.in[d][high];
      const Kind kind = cf.kind[d][high];
      gb += scalar_derivative(fa, kind, kind == Kind::inflow ? inflow_nu(in) : 0.0, nu, extrapolated);
    }
    dot += ga.axis[d] * gb;
  }
  return 0.25 * dot;
}

void NuT_RhoTerms(const BlockGeometry& g, const TurbFields& f, int i, int j, int k, double& Z, double& D) {
  const CellFaces cf = cell_faces(g, f, i, j, k);
  nut_rho_terms(g, f, cf, nut_sums(f, cf), Z, D);
}

void nut_rho_terms(const BlockGeometry& g, const TurbFields& f, const CellFaces& cf, const NutSums& ga, double& Z,
                   double& D) {
  const Cell& P = cf.P;
  const Extrapolation ex = Extrapolation_Weights();
  const NearValues ln_rho(P, [&](const Cell& c) { return std::log(at(f.rho, c)); });
  auto extrapolated = [&](double a, double b) { return std::log(ex.e1 * std::exp(a) + ex.e2 * std::exp(b)); };
  Z = D = 0.0;
  for (int d = 0; d < 3; ++d) {
    double gb[2] = {};
    for (int side = 0; side < 2; ++side) {
      const Face& fa = cf.face[d][side];
      const Inflow& in = cf.in[d][side];
      const Kind kind = cf.kind[d][side];
      gb[side] = scalar_derivative(fa, kind, kind == Kind::inflow ? std::log(inflow_density(in)) : 0.0, ln_rho, extrapolated);
    }
    Z += 0.25 * ga.axis[d] * (gb[0] + gb[1]);
    D += (gb[1] - gb[0]) * g.inv_width(d, P[static_cast<std::size_t>(d)]);
  }
}

void Vel_Invariants(const BlockGeometry& g, const TurbFields& f, int i, int j, int k, double& S, double& W) {
  vel_invariants(g, f, cell_faces(g, f, i, j, k), S, W);
}

namespace {

// How a face gives the derivatives of the two velocity components along it: the same rule for
// both components and both of their positions, so it is chosen once per face.
enum class Tangent { plain, extrapolated, zero, wall };

Tangent tangent_rule(const Face& fa, bool msrc_into) {
  if (fa.KN == kCellFluid || fa.KN == kCellCovered ||
      (fa.KN == kCellGhost && (fa.KF == kFaceInterface || fa.KF == kFaceCyclic)) ||
      (fa.KN == kCellPorous && (fa.KF == kFaceFree || fa.KF == kFaceFan || fa.KF == kFaceCyclic)) ||
      fa.KF == kFaceCyclic)
    return Tangent::plain;
  if (fa.KN == kCellGhost && (fa.KF == kFaceFan || fa.KF == kFaceOpen)) return Tangent::extrapolated;
  if (fa.KF == kFaceSymm) return Tangent::zero;
  if (fa.KF == kFaceMsrc) return msrc_into ? Tangent::extrapolated : Tangent::wall;
  return Tangent::wall;
}

std::int64_t axis_step(const PoolView& v, int axis) {
  return axis == 0 ? 1 : axis == 1 ? v.row_stride() : v.plane_stride();
}

}  // namespace

void vel_invariants(const BlockGeometry& g, const TurbFields& f, const CellFaces& cf, double& S, double& W) {
  const Cell& P = cf.P;
  // Every value read below is P's or one step from it along each axis: inside the ghost layer.
  assert(P[0] >= 1 && P[0] <= g.n(0) && P[1] >= 1 && P[1] <= g.n(1) && P[2] >= 1 && P[2] <= g.n(2));
  assert(f.vel[1].same_shape(f.vel[0].ni(), f.vel[0].nj(), f.vel[0].nk()) &&
         f.vel[2].same_shape(f.vel[0].ni(), f.vel[0].nj(), f.vel[0].nk()) &&
         f.vel[0].same_shape(g.n(0), g.n(1), g.n(2)));
  const Extrapolation ex = Extrapolation_Weights();
  // t_der[d][side][c][pos]: derivative along d, at side `side`, of component c at its position
  // pos (0 low, 1 high face of the cell along c); entries with c == d are never read.
  // n_der[d][side]: derivative along d of the component normal to d, at that face.
  double t_der[3][2][3][2], n_der[3][2];
  // Offsets from P's element, the same in every velocity array.
  const PoolView& v0 = f.vel[0];
  const std::int64_t step[3] = {axis_step(v0, 0), axis_step(v0, 1), axis_step(v0, 2)};
  const std::int64_t centre = v0.index(P[0], P[1], P[2]);
  for (int d = 0; d < 3; ++d)
    for (int side = 0; side < 2; ++side) {
      const Face& fa = cf.face[d][side];
      const bool msrc_into = fa.KF == kFaceMsrc && fa.s * mass_sources().Side_MSRC(fa.e, g.ib) < 0;
      const Tangent rule = tangent_rule(fa, msrc_into);
      const std::int64_t outward = side == 1 ? step[d] : -step[d];
      for (int c = 0; c < 3; ++c) {
        if (c == d) continue;
        const PoolReal* vc = f.vel[c].data();
        for (int pos = 0; pos < 2; ++pos) {
          const std::int64_t q = centre + (pos - 1) * step[c];
          const double phi = static_cast<double>(vc[q]), far = static_cast<double>(vc[q - outward]);
          double v = 0.0;
          switch (rule) {
            case Tangent::plain: v = fa.plain(static_cast<double>(vc[q + outward]), phi); break;
            case Tangent::extrapolated: v = fa.boundary(ex.e1 * phi + ex.e2 * far, phi, far); break;
            case Tangent::zero: v = 0.0; break;
            case Tangent::wall: v = fa.boundary(0.0, phi, far); break;
          }
          t_der[d][side][c][pos] = v;
        }
      }
      // The normal component along its own axis at this face.
      const int n = g.n(d);
      const PoolReal* vd = f.vel[d].data();
      const std::int64_t line = centre - static_cast<std::int64_t>(P[static_cast<std::size_t>(d)]) * step[d];
      auto un = [&](int face) { return static_cast<double>(vd[line + std::clamp(face, 0, n + 1) * step[d]]); };
      const int f0 = fa.face, fM = f0 - (side == 1 ? 1 : -1), fN = fM - (side == 1 ? 1 : -1);
      const double o = un(f0), uM = un(fM), uN = fN >= 0 && fN <= n ? un(fN) : uM;
      double nd = 0.0;
      if (fa.KF == kFaceSymm) {
        nd = 0.0;
      } else if (fa.KF == kFaceCyclic) {
        nd = 0.5 * fa.inv_spacing * (un(1) - un(n - 1));
      } else if (fa.KN == kCellCovered || (fa.KN == kCellFluid && (fa.KF == kFaceFree || fa.KF == kFaceFan))) {
        nd = 0.5 * fa.inv_spacing * (un(f0 + 1) - un(f0 - 1));
      } else {
        const double face_value = fa.KF == kFaceMsrc && !msrc_into ? 0.0 : o;
        nd = -fa.s * fa.inv_width * (fa.w.near * 0.5 * (uM + face_value) + fa.w.far * 0.5 * (uM + uN) + fa.w.face * face_value);
      }
      n_der[d][side] = nd;
    }
  double normal = 0.0;
  for (int d = 0; d < 3; ++d) {
    Cell below = shifted(P, d, -1);
    const double rate = (at(f.vel[d], P) - at(f.vel[d], below)) * g.inv_width(d, P[static_cast<std::size_t>(d)]);
    normal += rate * rate;
  }
  double edges = 0.0;
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b)
      for (int sa = 0; sa < 2; ++sa)
        for (int sb = 0; sb < 2; ++sb) {
          const double e = t_der[b][sb][a][sa] + t_der[a][sa][b][sb];
          edges += e * e;
        }
  S = std::sqrt(2.0 * normal + 0.25 * edges);
  double L2 = 0.0;
  for (int c = 0; c < 3; ++c) {
    double lap = (n_der[c][1] - n_der[c][0]) * g.inv_width(c, P[static_cast<std::size_t>(c)]);
    for (int a = 0; a < 3; ++a) {
      if (a == c) continue;
      double half = 0.0;
      for (int pos = 0; pos < 2; ++pos) half += t_der[a][1][c][pos] - t_der[a][0][c][pos];
      lap += 0.5 * half * g.inv_width(a, P[static_cast<std::size_t>(a)]);
    }
    L2 += lap * lap;
  }
  W = std::sqrt(L2);
}

}  // namespace turb

void Sec_GradField() {
  const turb::BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  const int ni = g.n(0), nj = g.n(1), nk = g.n(2);
#pragma omp parallel for schedule(dynamic) num_threads(turb::Sweep_Team())
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        if (Code_Kind(g.cell(i, j, k)) == kCellFluid) f.delta_v(i, j, k) = static_cast<PoolReal>(turb::Grad_NuT(g, f, i, j, k));
}

void Sec_Sources() {
  const turb::BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  const int ni = g.n(0), nj = g.n(1), nk = g.n(2);
#pragma omp parallel for schedule(dynamic) num_threads(turb::Sweep_Team())
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        if (Code_Kind(g.cell(i, j, k)) != kCellFluid) {
          f.delta(i, j, k) = 0;
          continue;
        }
        const double nu = static_cast<double>(f.mu_GAS(i, j, k)) / f.rho(i, j, k), nut = f.mu(i, j, k), G = f.delta_v(i, j, k);
        const double d = f.distance(i, j, k);
        const turb::CellFaces cf = turb::cell_faces(g, f, i, j, k);
        const turb::NutSums ga = turb::nut_sums(f, cf);
        const double Q = turb::grad_grad_nut(g, f, cf), R = turb::dot_grad_nut_grad_nu(f, cf, ga);
        double Z = 0.0, D = 0.0, S = 0.0, W = 0.0;
        turb::nut_rho_terms(g, f, cf, ga, Z, D);
        turb::vel_invariants(g, f, cf, S, W);
        const double fd = Sec_Damping(nut / (7.0 * nu));
        const double A = Z >= 0.0 ? 0.0 : -1.6 * Z;
        const double E = Z >= 0.0 ? 1.6 * nut * Z - R : -R;
        const double Dn = 3.1999999999999997 * G * G / nut;
        const double c = Z + D * nut, Dc = 0.35 * (c + std::abs(c));
        const double Dw = (2.9 * G + 31.5 * nu * (0.04000000000000001 * nu + G * d) / (0.1 * nu + nut) / d) / d;
        const double T = std::pow(W, 2.0 / 3.0) * std::cbrt(nut);
        const double Pr = 0.1 * fd * (nut * S + 4.0 * G * std::sqrt((nut + nu) * S));
        f.delta(i, j, k) = static_cast<PoolReal>((4.0 * Q - (Dn + 0.05 * fd * T + A + Dc + Dw)) * nut + E + Pr);
        const double tau = f.tau(i, j, k);
        f.tau(i, j, k) = static_cast<PoolReal>(tau / ((Dn + fd * T / 15.0 + A + Dc + Dw) * tau + 1.0));
      }
}

}  // namespace solver
