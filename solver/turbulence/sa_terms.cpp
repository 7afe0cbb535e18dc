#include "turbulence/sa_terms.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "core/thread_count.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/vents.hpp"
#include "linear/line_lanes.hpp"
#include "linear/tridiagonal.hpp"
#include "turbulence/sa_cell_faces.hpp"
#include "turbulence/spalart_allmaras.hpp"
#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"

namespace solver {
namespace {

using turb::BlockGeometry;
using turb::TurbFields;
using Cell = std::array<int, 3>;

constexpr double kDiffusionCoef = 2.433;    // (1 + cb2) / sigma
constexpr double kDiffusionCross = -0.933;  // -cb2 / sigma

Cell shifted(Cell c, int axis, int by) {
  c[static_cast<std::size_t>(axis)] += by;
  return c;
}
template <typename T>
double at(const FieldView<T>& f, const Cell& c) {
  return static_cast<double>(f(c[0], c[1], c[2]));
}

enum FaceClass { kInterior = 1, kFixed = 2, kZeroGradient = 3 };

struct SaFace {
  int cls;
  double b;     // boundary value of the explicit fluxes
  Cell n;       // the neighbour across the face
  int face;     // face index along the axis
  double W;     // face velocity
};

// The class of the face on side `high` of fluid cell P along the axis.
SaFace classify(const BlockGeometry& g, const TurbFields& f, const Cell& P, int axis, bool high) {
  const int p = P[static_cast<std::size_t>(axis)];
  SaFace r{kInterior, 0.0, shifted(P, axis, high ? 1 : -1), high ? p : p - 1, 0.0};
  const Cell fc = shifted(P, axis, high ? 0 : -1);
  r.W = at(f.vel[axis], fc);
  const std::int32_t word = g.face[axis](fc[0], fc[1], fc[2]);
  const std::int32_t kf = Code_Kind(word), kn = Code_Kind(g.cell(r.n[0], r.n[1], r.n[2]));
  const std::int32_t e = Code_Index(word);
  const bool outflow = r.W * (high ? 1.0 : -1.0) > 0.0;
  // The cell's kinematic viscosity (a division) only where an inflow face needs it.
  auto inflow = [&](double nut) {
    r.cls = outflow ? kZeroGradient : kFixed;
    r.b = outflow ? at(f.tu, P) : SA_NuTilde(nut, at(f.mu_GAS, P) / at(f.rho, P));
  };
  if (kn == kCellSolid || kn == kCellPorous) {
    r.cls = kFixed;
    return r;
  }
  switch (kf) {
    case kFaceFan: inflow(fans().turbOut_FAN(e, g.ib) + fans().turb_FAN(e, g.ib)); return r;
    case kFaceOpen: inflow(opens().turbOut_OPEN(e, g.ib)); return r;
    case kFaceVent: inflow(vents().turb_VENT(e, g.ib)); return r;
    case kFacePerf:
      // A filter holds nu~ at 0; an open perforated plate is crossed like an interior face.
      if (perfs().Filter_PERF(e, g.ib)) {
        r.cls = kFixed;
        return r;
      }
      break;
    case kFacePlate:
    case kFaceWall: r.cls = kFixed; return r;
    case kFaceSymm:
      r.cls = kZeroGradient;
      r.b = at(f.tu, P);
      return r;
    case kFaceMsrc:
      if (mass_sources().Side_MSRC(e, g.ib) == 1) {
        inflow(mass_sources().turbOut_MSRC(e, g.ib));
      } else {
        r.cls = kFixed;
      }
      return r;
    default: break;
  }
  r.cls = kInterior;
  r.b = at(f.tu, r.n);
  return r;
}

// Diffusion coefficient of the face.
double diffusion(const BlockGeometry& g, const TurbFields& f, const Cell& P, int axis, const SaFace& s) {
  const double mu_p = at(f.mu, P);
  if (s.cls != kInterior) return 1.5 * mu_p;
  const double wp = g.width(axis, P[static_cast<std::size_t>(axis)]), wn = g.width(axis, s.n[static_cast<std::size_t>(axis)]);
  const double face = (mu_p * wn + at(f.mu, s.n) * wp) / (wp + wn);
  return std::max(0.0, kDiffusionCoef * face + kDiffusionCross * mu_p);
}

double multiplier(int cls) { return cls == kFixed ? 2.0 : cls == kZeroGradient ? 0.0 : 1.0; }

// The faces of the step, per axis: each fluid cell's two face classes and diffusion coefficients,
// at 2 n + side for the cell's pool index n. The flux pass classes every face once; the diagonal
// and the line assembly read the classes, which only the codes and the velocities set (neither
// changes within the step), and the coefficients, formed again only where the wall law may have
// changed mu in between. Grown, never shrunk, so a pass allocates nothing.
struct StepFaces {
  std::vector<std::int8_t> cls;
  std::vector<double> coef;
};
StepFaces g_step_faces[3];

StepFaces& step_faces(const TurbFields& f, int axis) {
  StepFaces& t = g_step_faces[axis];
  const auto need = static_cast<std::size_t>(2 * f.tu.size());
  if (t.cls.size() < need) {
    t.cls.resize(need);
    t.coef.resize(need);
  }
  return t;
}
// The face of side `high` of P (at pool index `here`, neighbours `stride` apart along the axis)
// rebuilt from its stored class: what the diagonal reads of classify (the boundary value is the
// flux's alone).
SaFace stored_face(const TurbFields& f, const StepFaces& t, const Cell& P, std::int64_t here, std::int64_t stride,
                   int axis, bool high) {
  const int p = P[static_cast<std::size_t>(axis)];
  const double W = static_cast<double>(f.vel[axis].data()[here + (high ? 0 : -stride)]);
  return SaFace{t.cls[static_cast<std::size_t>(2 * here + (high ? 1 : 0))], 0.0, shifted(P, axis, high ? 1 : -1),
                high ? p : p - 1, W};
}

const int kSaSplit[3] = {2, 2, 1}, kSaInner[3] = {1, 0, 0};

// The derivative kinds of a cell word's six faces.
constexpr std::uint32_t kDerivFaceBits = 0xFFFu;

// The four derivatives along a (neighbours sa apart) of the component vt at its two nodes c - st
// and c, both faces central: the general sums' terms in their order.
double central_sum(const PoolReal* vt, std::int64_t c, std::int64_t st, std::int64_t sa, double inv_low, double inv_high) {
  const std::int64_t n0 = c - st, n1 = c;
  double sum = 0.0;
  sum += (static_cast<double>(vt[n0 - sa]) - static_cast<double>(vt[n0])) * -1.0 * inv_low;
  sum += (static_cast<double>(vt[n1 - sa]) - static_cast<double>(vt[n1])) * -1.0 * inv_low;
  sum += (static_cast<double>(vt[n0 + sa]) - static_cast<double>(vt[n0])) * 1.0 * inv_high;
  sum += (static_cast<double>(vt[n1 + sa]) - static_cast<double>(vt[n1])) * 1.0 * inv_high;
  return sum;
}

void vort_shear_sums(const BlockGeometry& g, const TurbFields& f, const Cell& P, std::uint32_t faces,
                     const std::int64_t step[3], std::int64_t centre, double sum[3][3]);

}  // namespace

void SA_VortShear(int i, int j, int k, double& omega, double& shear) {
  turb::SA_VortShear(turb::Current_Geometry(), turb::Current_Fields(), i, j, k, omega, shear);
}

void turb::SA_VortShear(const BlockGeometry& g, const TurbFields& f, int i, int j, int k, double& omega, double& shear) {
  SA_VortShear(g, f, i, j, k, Cell_FaceWord(g, i, j, k), omega, shear);
}

void turb::SA_VortShear(const BlockGeometry& g, const TurbFields& f, int i, int j, int k, std::uint32_t faces,
                        double& omega, double& shear) {
  const Cell P{i, j, k};
  // Every value read below is P's or one step from it along each axis: inside the ghost layer.
  assert(i >= 1 && i <= g.n(0) && j >= 1 && j <= g.n(1) && k >= 1 && k <= g.n(2));
  assert(f.vel[1].same_shape(f.vel[0].ni(), f.vel[0].nj(), f.vel[0].nk()) &&
         f.vel[2].same_shape(f.vel[0].ni(), f.vel[0].nj(), f.vel[0].nk()));
  // Offsets from P's element, the same in every velocity array: the reads of a cell's 24
  // derivatives are whole strides from it, no index formed again for each.
  const std::int64_t step[3] = {1, f.vel[0].row_stride(), f.vel[0].plane_stride()};
  const std::int64_t centre = f.vel[0].index(i, j, k);
  // sum[a][t]: the four derivatives along a of velocity component t.
  double sum[3][3] = {};
  if ((faces & kDerivFaceBits) == 0) {
    // Every face central (most cells): the sums below in their order, without the face tests.
    for (int a = 0; a < 3; ++a) {
      const int p = P[static_cast<std::size_t>(a)];
      const double low = g.inv_spacing(a, p - 1), high = g.inv_spacing(a, p);
      for (int t = 0; t < 3; ++t)
        if (t != a) sum[a][t] = central_sum(f.vel[t].data(), centre, step[t], step[a], low, high);
    }
  } else {
    vort_shear_sums(g, f, P, faces, step, centre, sum);
  }
  const double A = sum[1][0], B = sum[0][1], C = sum[1][2], E = sum[2][1], G = sum[2][0], H = sum[0][2];
  omega = 0.25 * std::sqrt((A - B) * (A - B) + (C - E) * (C - E) + (G - H) * (G - H));
  shear = 0.25 * std::sqrt((A + B) * (A + B) + (C + E) * (C + E) + (G + H) * (G + H));
}

namespace {

// The sums of a cell with faces of every kind, face by face.
void vort_shear_sums(const BlockGeometry& g, const TurbFields& f, const Cell& P, std::uint32_t faces,
                     const std::int64_t step[3], std::int64_t centre, double sum[3][3]) {
  for (int a = 0; a < 3; ++a)
    for (bool high : {false, true}) {
      const turb::DerivFace kind = turb::Deriv_Face(faces, a, high);
      if (kind == turb::DerivFace::skipped) continue;
      const double s = high ? 1.0 : -1.0;
      const int p = P[static_cast<std::size_t>(a)];
      const std::int64_t outward = high ? step[a] : -step[a];
      const double inv_spacing = g.inv_spacing(a, high ? p : p - 1);
      if (kind == turb::DerivFace::central) {
        for (int t = 0; t < 3; ++t) {
          if (t == a) continue;
          const PoolReal* vt = f.vel[t].data();
          for (int pos = 0; pos < 2; ++pos) {
            const std::int64_t at_p = centre + (pos - 1) * step[t];
            const double phi = static_cast<double>(vt[at_p]);
            sum[a][t] += (static_cast<double>(vt[at_p + outward]) - phi) * s * inv_spacing;
          }
        }
        continue;
      }
      const turb::SideWeights w = g.weights(a, p, high);
      const turb::Extrapolation ex = turb::Extrapolation_Weights();
      const bool extrapolate = kind == turb::DerivFace::extrapolated;
      const double inv_width = g.inv_width(a, p);
      for (int t = 0; t < 3; ++t) {
        if (t == a) continue;
        const PoolReal* vt = f.vel[t].data();
        for (int pos = 0; pos < 2; ++pos) {
          const std::int64_t at_p = centre + (pos - 1) * step[t];
          const double phi = static_cast<double>(vt[at_p]);
          const double far = static_cast<double>(vt[at_p - outward]);
          const double face = extrapolate ? ex.e1 * phi + ex.e2 * far : 0.0;
          sum[a][t] += -s * inv_width * (w.far * far + w.near * phi + w.face * face);
        }
      }
    }
}

}  // namespace

namespace {

// The explicit flux of the face on side `high`.
double face_flux(const BlockGeometry& g, const TurbFields& f, const Cell& P, int axis, bool high, const SaFace& fa,
                 double diffusion_coef) {
  const double nu_tilde = at(f.tu, P);
  const bool outflow = fa.W * (high ? 1.0 : -1.0) > 0.0;
  const double h = outflow ? nu_tilde : fa.b;
  const double t = (high ? 1.0 : -1.0) * g.inv_spacing(axis, fa.face) * (fa.b - nu_tilde) * multiplier(fa.cls);
  return fa.W * h - t * diffusion_coef;
}
// Calls body(P, here) for every fluid cell of the current block (at pool index here), the cells
// shared out among the sweep team.
template <class Body>
void for_fluid_cells(const BlockGeometry& g, const Body& body) {
  const int nk = g.n(2), nj = g.n(1), ni = g.n(0);
  const std::int32_t* codes = g.cell.data();
#pragma omp parallel for schedule(dynamic) num_threads(turb::Sweep_Team())
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      const std::int64_t row = g.cell.index(0, j, k);
      for (int i = 1; i <= ni; ++i)
        if (codes[row + i] == 0) body(Cell{i, j, k}, row + i);
    }
}

// The face viscosity of every face along the axis between cells 0..n of the axis (the other
// indices 1..n), at its low cell's pool index: diffusion's (mu_P w_N + mu_N w_P) / (w_P + w_N),
// whose sums give the same bits from either cell, so each interior face's division is made once
// a pass (in a loop the compiler vectorises) instead of once from each side. Grown, never shrunk.
std::vector<double> g_face_mu[3];

const double* form_face_viscosities(const BlockGeometry& g, const TurbFields& f, int axis) {
  std::vector<double>& out = g_face_mu[axis];
  if (out.size() < static_cast<std::size_t>(f.mu.size())) out.resize(static_cast<std::size_t>(f.mu.size()));
  double* fm = out.data();
  const PoolReal* mu = f.mu.data();
  const int ni = g.n(0), nj = g.n(1), nk = g.n(2);
  const std::int64_t stride = axis == 0 ? 1 : axis == 1 ? f.mu.row_stride() : f.mu.plane_stride();
  const OffsetVector<double>& w = *g.axis[axis].width;
  // The rows of planes 1..nk and rows 1..nj, from 0 along the faces' own axis.
  const int k0 = axis == 2 ? 0 : 1, j0 = axis == 1 ? 0 : 1;
#pragma omp parallel for schedule(dynamic) num_threads(turb::Sweep_Team())
  for (int k = k0; k <= nk; ++k)
    for (int j = j0; j <= nj; ++j) {
      const std::int64_t row = f.mu.index(0, j, k);
      if (axis == 0) {
        for (int i = 0; i <= ni; ++i) {
          const double wp = w[i], wn = w[i + 1];
          fm[row + i] = (static_cast<double>(mu[row + i]) * wn + static_cast<double>(mu[row + i + 1]) * wp) / (wp + wn);
        }
      } else {
        const int q = axis == 1 ? j : k;
        const double wp = w[q], wn = w[q + 1];
        for (int i = 1; i <= ni; ++i)
          fm[row + i] =
              (static_cast<double>(mu[row + i]) * wn + static_cast<double>(mu[row + i + stride]) * wp) / (wp + wn);
      }
    }
  return fm;
}

// A face of the flux pass by the cell's pool offsets: what classify, diffusion, face_flux and
// face_diagonal give an interior face, without forming the neighbour's indices (the cell arrays'
// copies through memory cost more than the arithmetic).
struct OffsetFace {
  double flux, coef;
};
SOLVER_KERNEL_INLINE inline OffsetFace interior_flux(const BlockGeometry& g, const TurbFields& f, const double* face_mus, int axis, int p,
                         std::int64_t here, std::int64_t stride, bool high) {
  const std::int64_t there = here + (high ? stride : -stride);
  const int face = high ? p : p - 1;
  const double W = static_cast<double>(f.vel[axis].data()[here + (high ? 0 : -stride)]);
  const double b = static_cast<double>(f.tu.data()[there]), nu_tilde = static_cast<double>(f.tu.data()[here]);
  const double mu_p = static_cast<double>(f.mu.data()[here]);
  const double face_mu = face_mus[high ? here : there];
  const double dc = std::max(0.0, kDiffusionCoef * face_mu + kDiffusionCross * mu_p);
  const bool outflow = W * (high ? 1.0 : -1.0) > 0.0;
  const double h = outflow ? nu_tilde : b;
  const double t = (high ? 1.0 : -1.0) * g.inv_spacing(axis, face) * (b - nu_tilde) * multiplier(kInterior);
  return {W * h - t * dc, dc};
}
SOLVER_KERNEL_INLINE inline double offset_diagonal(const BlockGeometry& g, const TurbFields& f, int axis, int p, std::int64_t here,
                       std::int64_t stride, bool high, int cls, double diffusion_coef) {
  const double s = high ? 1.0 : -1.0;
  const double W = static_cast<double>(f.vel[axis].data()[here + (high ? 0 : -stride)]);
  const double out = W * s > 0.0 ? 1.0 : 0.0;
  const double c = -s * g.inv_spacing(axis, high ? p : p - 1) * multiplier(cls);
  return W * out - c * diffusion_coef;
}

std::int64_t axis_stride(const TurbFields& f, int axis) {
  return axis == 0 ? 1 : axis == 1 ? f.tu.row_stride() : f.tu.plane_stride();
}

// The two faces of the cell along the axis: flux and coefficient, kept with their classes.
void cell_fluxes(const BlockGeometry& g, const TurbFields& f, StepFaces& t, const double* face_mus, const Cell& P,
                 std::int64_t here, std::int64_t stride, int axis, std::uint32_t word, double flux[2]) {
  const int p = P[static_cast<std::size_t>(axis)];
  for (int side = 0; side < 2; ++side) {
    const bool high = side == 1;
    const auto at_slot = static_cast<std::size_t>(2 * here + side);
    if (turb::Interior_Face(word, axis, high)) {
      const OffsetFace o = interior_flux(g, f, face_mus, axis, p, here, stride, high);
      flux[side] = o.flux;
      t.cls[at_slot] = static_cast<std::int8_t>(kInterior);
      t.coef[at_slot] = o.coef;
      continue;
    }
    const SaFace fa = classify(g, f, P, axis, high);
    const double dc = diffusion(g, f, P, axis, fa);
    flux[side] = face_flux(g, f, P, axis, high, fa, dc);
    t.cls[at_slot] = static_cast<std::int8_t>(fa.cls);
    t.coef[at_slot] = dc;
  }
}

}  // namespace

void SA_Flux(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  StepFaces& t = step_faces(f, axis);
  const std::uint32_t* words = turb::Cell_FaceWords(g);
  const std::int64_t stride = axis_stride(f, axis);
  const double* face_mus = form_face_viscosities(g, f, axis);
  for_fluid_cells(g, [&](const Cell& P, std::int64_t here) {
    double flux[2] = {};
    cell_fluxes(g, f, t, face_mus, P, here, stride, axis, words[here], flux);
    PoolReal& d = f.delta.data()[here];
    d = static_cast<PoolReal>(d - (flux[1] - flux[0]) * g.inv_width(axis, P[static_cast<std::size_t>(axis)]));
  });
}

void SA_Diag(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  StepFaces& t = step_faces(f, axis);
  const std::int64_t stride = axis_stride(f, axis);
  const std::int32_t* flags = f.flags.data();
  for_fluid_cells(g, [&](const Cell& P, std::int64_t here) {
    const int p = P[static_cast<std::size_t>(axis)];
    double coef[2] = {};
    for (int side = 0; side < 2; ++side) {
      const bool high = side == 1;
      const auto at_slot = static_cast<std::size_t>(2 * here + side);
      // The wall law sets mu only in cells that carry one of its Flags bits: elsewhere the
      // flux pass's coefficient is the one mu gives now.
      double& dc = t.coef[at_slot];
      if (((flags[here] | flags[here + (high ? stride : -stride)]) & 7) != 0)
        dc = diffusion(g, f, P, axis, stored_face(f, t, P, here, stride, axis, high));
      coef[side] = offset_diagonal(g, f, axis, p, here, stride, high, t.cls[at_slot], dc);
    }
    PoolReal& du = f.delta_u.data()[here];
    du = static_cast<PoolReal>(du + (coef[1] - coef[0]) * g.inv_width(axis, p));
  });
}

void SA_FluxAndDiag(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  StepFaces& t = step_faces(f, axis);
  const std::uint32_t* words = turb::Cell_FaceWords(g);
  const std::int64_t stride = axis_stride(f, axis);
  const double* face_mus = form_face_viscosities(g, f, axis);
  for_fluid_cells(g, [&](const Cell& P, std::int64_t here) {
    const int p = P[static_cast<std::size_t>(axis)];
    double flux[2] = {}, coef[2] = {};
    cell_fluxes(g, f, t, face_mus, P, here, stride, axis, words[here], flux);
    for (int side = 0; side < 2; ++side) {
      const auto at_slot = static_cast<std::size_t>(2 * here + side);
      coef[side] = offset_diagonal(g, f, axis, p, here, stride, side == 1, t.cls[at_slot], t.coef[at_slot]);
    }
    const double inv_width = g.inv_width(axis, p);
    PoolReal& d = f.delta.data()[here];
    PoolReal& du = f.delta_u.data()[here];
    d = static_cast<PoolReal>(d - (flux[1] - flux[0]) * inv_width);
    du = static_cast<PoolReal>(du + (coef[1] - coef[0]) * inv_width);
  });
}

namespace {

// The sources' diagonal of the step's fluid cells, kept before the fluxes add theirs: where the
// wall law then sets mu, the diagonal is formed again from it. Grown, never shrunk.
std::vector<PoolReal> g_source_diagonal;

}  // namespace

void SA_KeepSourceDiagonal() {
  const TurbFields f = turb::Current_Fields();
  const auto need = static_cast<std::size_t>(f.delta_u.size());
  if (g_source_diagonal.size() < need) g_source_diagonal.resize(need);
  std::copy(f.delta_u.data(), f.delta_u.data() + need, g_source_diagonal.begin());
}

void SA_DiagAtWallLaw() {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  assert(g_source_diagonal.size() >= static_cast<std::size_t>(f.delta_u.size()) && "the sources' diagonal is kept first");
  const std::int32_t* flags = f.flags.data();
  const std::int64_t strides[3] = {axis_stride(f, 0), axis_stride(f, 1), axis_stride(f, 2)};
  for_fluid_cells(g, [&](const Cell& P, std::int64_t here) {
    std::int32_t near = flags[here];
    for (const std::int64_t s : strides) near |= flags[here - s] | flags[here + s];
    if ((near & 7) == 0) return;  // the fluxes' diagonal is the one mu gives now
    // As SA_Diag along each axis in turn, from the sources' diagonal.
    double du = g_source_diagonal[static_cast<std::size_t>(here)];
    for (int axis = 0; axis < 3; ++axis) {
      StepFaces& t = g_step_faces[axis];
      const std::int64_t stride = strides[axis];
      const int p = P[static_cast<std::size_t>(axis)];
      double coef[2] = {};
      for (int side = 0; side < 2; ++side) {
        const bool high = side == 1;
        const auto at_slot = static_cast<std::size_t>(2 * here + side);
        double& dc = t.coef[at_slot];
        if (((flags[here] | flags[here + (high ? stride : -stride)]) & 7) != 0)
          dc = diffusion(g, f, P, axis, stored_face(f, t, P, here, stride, axis, high));
        coef[side] = offset_diagonal(g, f, axis, p, here, stride, high, t.cls[at_slot], dc);
      }
      du = static_cast<PoolReal>(du + (coef[1] - coef[0]) * g.inv_width(axis, p));
    }
    f.delta_u.data()[here] = static_cast<PoolReal>(du);
  });
}

bool turb::Assemble_SALine(const BlockGeometry& g, const TurbFields& f, const GridLine& line, double* a, double* b,
                           double* c, double* d) {
  const int axis = line.axis, n = g.n(axis);
  const StepFaces& faces = g_step_faces[axis];
  assert(faces.cls.size() >= static_cast<std::size_t>(2 * f.tu.size()) && "the axis's flux pass keeps its faces first");
  for (int p = 0; p <= n + 1; ++p) a[p] = b[p] = c[p] = d[p] = 0.0;
  bool any_fluid = false;
  for (int p = 1; p <= n; ++p) {
    b[p] = 1.0;
    if (line.at(g.cell, p) != 0) continue;
    any_fluid = true;
    if ((line.at(f.flags, p) & 7) != 0) continue;
    // The faces by the line's own offsets: every block array shares the line's layout.
    const std::int64_t here = line.origin + line.stride * p;
    double B[2] = {};
    for (int side = 0; side < 2; ++side) {
      const bool high = side == 1;
      const double s = high ? 1.0 : -1.0;
      const int cls = faces.cls[static_cast<std::size_t>(2 * here + side)];
      const int face = high ? p : p - 1;
      const double W = static_cast<double>(f.vel[axis].data()[here + (high ? 0 : -line.stride)]);
      const bool ghost = Code_Kind(g.cell.data()[here + (high ? line.stride : -line.stride)]) == kCellGhost;
      const double t = cls == kInterior || ghost ? 1.0 : 0.0;
      double y = s * g.inv_spacing(axis, face) * t * (cls == kFixed ? 2.0 : 1.0);
      if (cls == kZeroGradient) {
        y = 0.0;
        if (face == 0) b[0] = -1.0;
        if (face == n) b[n + 1] = -1.0;
      }
      const double inflow = W * s > 0.0 ? 0.0 : t;
      B[side] = W * inflow - y * faces.coef[static_cast<std::size_t>(2 * here + side)];
    }
    const double scale = line.at(f.tau, p) * g.inv_width(axis, p);
    a[p] = -B[0] * scale;
    b[p] = line.at(f.delta_u, p);
    c[p] = B[1] * scale;
    d[p] = line.at(f.delta, p);
  }
  a[0] = 1.0;
  c[n + 1] = 1.0;
  return any_fluid;
}

namespace {

// Solves the SA lines waiting (side by side when several) and puts their increments.
void solve_sa_lines(const BlockGeometry& g, const TurbFields& f, int axis, PendingLines& pending,
                    const turb::GridLine* lines) {
  if (pending.count == 0) return;
  pending.solve();
  const int n = g.n(axis);
  for (int l = 0; l < pending.count; ++l) {
    const turb::GridLine& line = lines[l];
    const double* d = pending.rows[l].d;
    for (int p = 1; p <= n; ++p) {
      PoolReal& out = line.at(f.delta, p);
      if (line.at(g.cell, p) != 0) {
        out = 0;
      } else {
        out = static_cast<PoolReal>(axis == 2 ? d[p] : d[p] * line.at(f.delta_u, p));
      }
    }
  }
  pending.clear();
}

}  // namespace

void SA_Sweep(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  const int split = kSaSplit[axis], inner = kSaInner[axis];
  const int n = g.n(axis);
  const int team = turb::Sweep_Team();
  // Every line is solved whole (rows 0..n + 1), so a plane's lines are solved four at once; each
  // reads and writes its own cells only.
  Size_LineLanes(std::max(team, static_cast<int>(threads().NThreads)), n);
  const int width = LinesTogether() ? kTdmaLanes : 1;
#pragma omp parallel for schedule(dynamic) num_threads(team)
  for (int o = 1; o <= g.n(split); ++o) {
    PendingLines pending;
    turb::GridLine lines[kTdmaLanes];
    for (int in = 1; in <= g.n(inner); ++in) {
      Cell base{};
      base[static_cast<std::size_t>(split)] = o;
      base[static_cast<std::size_t>(inner)] = in;
      const turb::GridLine line = turb::Line_Through(g.cell, axis, base);
      const TdmaSystem r = Line_Lane(pending.count);
      if (!turb::Assemble_SALine(g, f, line, r.a, r.b, r.c, r.d)) continue;
      lines[pending.take(line.origin, 0, n + 1)] = line;
      if (pending.count == width) solve_sa_lines(g, f, axis, pending, lines);
    }
    solve_sa_lines(g, f, axis, pending, lines);
  }
}

}  // namespace solver
