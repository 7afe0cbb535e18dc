#include "flow/element_flows.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "codes/face_rules.hpp"
#include "core/numeric_constants.hpp"
#include "elements/element_lists.hpp"
#include "elements/fans.hpp"
#include "elements/gauges.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/probes.hpp"
#include "elements/table_lookup.hpp"
#include "elements/vents.hpp"
#include "flow/flow_arrays.hpp"
#include "state/fixed_codes.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

using flow::BlockArrays;
using flow::code;
using flow::kind_at;
using flow::put;
using flow::val;

// Cell (i, j, k) of a face element's rectangle on plane `plane` at (a, b).
std::array<int, 3> face_cell(const FaceElem& e, int plane, int a, int b) {
  const int axis = e.orient - 1;
  std::array<int, 3> c{};
  c[axis] = plane;
  c[(axis + 1) % 3] = a;
  c[(axis + 2) % 3] = b;
  return c;
}

double face_area(const BlockArrays& A, int axis, const std::array<int, 3>& c) {
  const BlockMetrics& m = *A.m;
  return axis == 0 ? m.dy[c[1]] * m.dz[c[2]] : axis == 1 ? m.dz[c[2]] * m.dx[c[0]] : m.dx[c[0]] * m.dy[c[1]];
}

double control_temperature(std::int32_t type, std::int32_t index, std::int32_t ib) {
  if (type == 1) return index >= 1 && index <= grid().NProbes ? probes().T(index) : 0.0;
  if (index < 1 || index > grid().N_HOLE[ib]) return task().T_level;
  return task().T_level + holes().T_avr(index, ib);
}

void update_fan(const BlockArrays& A, std::int32_t n) {
  const std::int32_t ib = A.ib;
  const TaskParams& t = task();
  FanStore& f = fans();
  if (f.failed_FAN(n, ib)) return;
  if (f.area_FAN(n, ib) < TinyReal) {
    f.dP_FAN(n, ib) = 0.0;
    if (f.type_FAN(n, ib) != 1) f.velocity_FAN(n, ib) = 0.0;
    return;
  }
  const FaceElem& e = FaceElemList(f.iFace_FAN(n, ib), ib);
  const int axis = e.orient - 1;
  const int I = e.plane, N = A.N[axis];
  const std::int64_t s = A.S[axis];
  const double w1 = t.Extr_C1, w2 = t.Extr_C2, pout = f.pOut_FAN(n, ib);
  double SL = 0.0, SH = 0.0;
  for (int b = e.bMin; b <= e.bMax; ++b)
    for (int a = e.aMin; a <= e.aMax; ++a) {
      const std::array<int, 3> c = face_cell(e, I, a, b);
      const std::int64_t lo = A.at(c[0], c[1], c[2]), hi = lo + s;
      if (flow::kind_at(A.idFace[axis], lo) != kFaceFan) continue;
      if (kind_at(A.idCell, lo) == kCellSolid || kind_at(A.idCell, hi) == kCellSolid) continue;
      const double area = face_area(A, axis, c);
      const double PL = I == 0 ? pout : w1 * val(A.p, lo) + w2 * val(A.p, lo - s);
      const double PH = I == N ? pout : w1 * val(A.p, hi) + w2 * val(A.p, hi + s);
      SL += PL * area;
      SH += PH * area;
    }
  double PLmean = SL / f.area_FAN(n, ib), PHmean = SH / f.area_FAN(n, ib);
  if (f.NGauges_FAN(n, ib) > 0) {
    double AG = 0.0, SG = 0.0;
    const std::int32_t gauges = std::min<std::int32_t>(f.NGauges_FAN(n, ib), 2);
    for (std::int32_t gi = 1; gi <= gauges; ++gi) {
      const std::int32_t entry = f.iGauge_FAN(n, gi, ib);
      if (entry < 1 || entry > grid().N_FACEEL[ib]) continue;
      const FaceElem& h = FaceElemList(entry, ib);
      const int ga = h.orient - 1;
      const std::int64_t gs = A.S[ga];
      const OffsetVector<double>& d = *A.h[ga];
      for (int b = h.bMin; b <= h.bMax; ++b)
        for (int a = h.aMin; a <= h.aMax; ++a) {
          const std::array<int, 3> c = face_cell(h, h.plane, a, b);
          const std::int64_t lo = A.at(c[0], c[1], c[2]), hi = lo + gs;
          if (ga != 1 && (kind_at(A.idCell, lo) == kCellSolid || kind_at(A.idCell, hi) == kCellSolid)) continue;
          const int K = h.plane;
          const double pf = (d[K + 1] * val(A.p, lo) + d[K] * val(A.p, hi)) / (d[K] + d[K + 1]);
          const double area = face_area(A, ga, c);
          AG += area;
          SG += pf * area;
        }
    }
    // Gauges whose every face is excluded measure nothing: the plane's side pressure stays.
    if (AG > 0.0) {
      if (f.iProject_FAN(n, ib) > TinyReal) PLmean = SG / AG;
      else PHmean = SG / AG;
    }
  }
  f.dP_FAN(n, ib) = PHmean - PLmean;
  const std::int32_t type = f.type_FAN(n, ib);
  const std::int32_t points = std::min<std::int32_t>(f.Num_p_Q(n, ib), static_cast<std::int32_t>(f.Table_FAN.extent(2)));
  const double v = f.velocity_FAN(n, ib);
  if (type == 3 && points >= 1) {
    std::array<double, 64> dbuf{}, qbuf{};
    const std::int32_t np = std::min<std::int32_t>(points, 64);
    for (std::int32_t k = 1; k <= np; ++k) {
      dbuf[static_cast<std::size_t>(k - 1)] = f.Table_FAN(n, 1, k, ib);
      qbuf[static_cast<std::size_t>(k - 1)] = f.Table_FAN(n, 2, k, ib);
    }
    const double target = Fan_CurveTarget(std::span<const double>(dbuf.data(), static_cast<std::size_t>(np)),
                                          std::span<const double>(qbuf.data(), static_cast<std::size_t>(np)),
                                          f.dP_FAN(n, ib), v);
    f.velocity_FAN(n, ib) = v + (target - v) * t.Demp_Fan;
  } else if (type >= 4 && type <= 7 && points >= 1) {
    double x;
    if (type == 4)
      x = control_temperature(f.TypeProbe1_FAN(n, ib), f.iProbe1_FAN(n, ib), ib) - f.Tc_FAN(n, ib);
    else if (type == 5)
      x = control_temperature(f.TypeProbe1_FAN(n, ib), f.iProbe1_FAN(n, ib), ib) -
          control_temperature(f.TypeProbe2_FAN(n, ib), f.iProbe2_FAN(n, ib), ib);
    else
      x = run_state().ModelTime;
    const double y = Interp_Table(f.Table_FAN, points, n, ib, x);
    f.velocity_FAN(n, ib) = v + (y - v) * t.Demp_Fan;
  }
  f.velNorm_FAN(n, ib) = f.velocity_FAN(n, ib) * f.iProject_FAN(n, ib);
}

// The interior faces along an axis whose code is an element's (fan, mass source, plate), in
// storage order. Formed once while the pass loop holds the codes fixed (every interior face's
// code was read each pass before) and afresh at every call outside it.
bool element_face(std::int32_t kind) { return kind == kFaceFan || kind == kFaceMsrc || kind == kFacePlate; }

// A boundary face air crosses: its axis, side and its indices across the axis.
struct AirFace {
  int axis, side, p, q;
};

struct BlockElementFaces {
  bool formed = false;
  std::array<std::vector<std::array<int, 3>>, 3> faces;
  // The boundary: the positions of each axis's walls and symmetry planes (their velocity held
  // at zero) and the faces air crosses, in the order the block's boundary is walked.
  std::array<std::vector<std::int64_t>, 3> closed;
  std::vector<AirFace> air;
};
struct ElementFaces {
  std::uint64_t span = 0, pools = 0;
  std::vector<BlockElementFaces> blocks;
};

ElementFaces& element_faces() {
  static ElementFaces e;
  return e;
}

// The boundary faces of the block: walked axis by axis, side by side, as the mass flows sum.
void form_boundary_faces(const BlockArrays& A, BlockElementFaces& b) {
  for (auto& c : b.closed) c.clear();
  b.air.clear();
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      const int plane = side == 0 ? 0 : A.N[axis];
      const int b1 = (axis + 1) % 3, b2 = (axis + 2) % 3;
      for (int q = 1; q <= A.N[b2]; ++q)
        for (int p = 1; p <= A.N[b1]; ++p) {
          std::array<int, 3> c{};
          c[axis] = plane, c[b1] = p, c[b2] = q;
          const std::int64_t fpos = A.at(c[0], c[1], c[2]);
          const std::int32_t kind = Code_Kind(code(A.idFace[axis], fpos));
          if (kind == kFaceWall || kind == kFaceSymm)
            b.closed[static_cast<std::size_t>(axis)].push_back(fpos);
          else if (Face_PassesAir(kind))
            b.air.push_back({axis, side, p, q});
        }
    }
}

BlockElementFaces& block_element_faces(const BlockArrays& A);

const std::vector<std::array<int, 3>>& interior_element_faces(const BlockArrays& A, int axis) {
  return block_element_faces(A).faces[static_cast<std::size_t>(axis)];
}

BlockElementFaces& block_element_faces(const BlockArrays& A) {
  ElementFaces& e = element_faces();
  const std::uint64_t span = Fixed_CodesSpan(), pools = Pools_Generation();
  if (span == 0 || e.span != span || e.pools != pools) {
    e.span = span;
    e.pools = pools;
    for (BlockElementFaces& b : e.blocks) b.formed = false;
  }
  if (e.blocks.size() <= static_cast<std::size_t>(A.ib)) e.blocks.resize(static_cast<std::size_t>(A.ib) + 1);
  BlockElementFaces& b = e.blocks[static_cast<std::size_t>(A.ib)];
  if (!b.formed) {
    for (int a = 0; a < 3; ++a) {
      std::vector<std::array<int, 3>>& list = b.faces[static_cast<std::size_t>(a)];
      list.clear();
      int hi[3] = {A.N[0], A.N[1], A.N[2]};
      hi[a] -= 1;
      for (int k = 1; k <= hi[2]; ++k)
        for (int j = 1; j <= hi[1]; ++j)
          for (int i = 1; i <= hi[0]; ++i)
            if (element_face(Code_Kind(code(A.idFace[a], A.at(i, j, k))))) list.push_back({i, j, k});
    }
    form_boundary_faces(A, b);
    b.formed = true;
  }
  return b;
}

void interior_faces(const BlockArrays& A, int axis) {
  const std::int32_t ib = A.ib;
  if (A.N[axis] < 2) return;
  FanStore& f = fans();
  const MassSourceStore& ms = mass_sources();
  const std::int64_t s = A.S[axis];
  const PoolView& vel = A.vel[axis];
  for (const std::array<int, 3>& at : interior_element_faces(A, axis)) {
    const int i = at[0], j = at[1], k = at[2];
    const std::int64_t c = A.at(i, j, k), n = c + s;
    const std::int32_t fc = code(A.idFace[axis], c);
    const std::int32_t kind = Code_Kind(fc), el = Code_Index(fc);
    if (kind == kFaceFan) {
      if (kind_at(A.idCell, c) == kCellSolid || kind_at(A.idCell, n) == kCellSolid) {
        put(vel, c, 0.0);
        continue;
      }
      double vf;
      if (f.type_FAN(el, ib) == 7) {
        vf = val(vel, c);
      } else {
        vf = f.velNorm_FAN(el, ib);
        put(vel, c, vf);
      }
      const double rho = vf > 0.0 ? val(A.rho, c) : val(A.rho, n);
      const std::array<int, 3> ijk = {i, j, k};
      f.massFlow_FAN(el, ib) += vf * face_area(A, axis, ijk) * rho;
    } else if (kind == kFaceMsrc) {
      const double sgn = ms.iProject_MSRC(el, ib);
      const std::int32_t dir = sgn < 0.0 ? -1 : 1;
      const double rho =
          dir == ms.Side_MSRC(el, ib) ? ms.rho_MSRC(el, ib) : (dir == 1 ? val(A.rho, c) : val(A.rho, n));
      put(vel, c, ms.MassFlux_MSRC(el, ib) * sgn / rho);
    } else if (kind == kFacePlate) {
      put(vel, c, 0.0);
    }
  }
}

void boundary_faces(const BlockArrays& A) {
  const std::int32_t ib = A.ib;
  FanStore& f = fans();
  OpenStore& o = opens();
  VentStore& vs = vents();
  const BlockElementFaces& faces = block_element_faces(A);
  // Walls and symmetry planes carry no air: their velocity is held at zero.
  for (int axis = 0; axis < 3; ++axis)
    for (const std::int64_t fpos : faces.closed[static_cast<std::size_t>(axis)]) put(A.vel[axis], fpos, 0.0);
  for (const AirFace& face : faces.air) {
    const int axis = face.axis, side = face.side;
    const int plane = side == 0 ? 0 : A.N[axis];
    const double sigma = side == 0 ? -1.0 : 1.0;
    const int b1 = (axis + 1) % 3, b2 = (axis + 2) % 3;
    const int inner = side == 0 ? 1 : A.N[axis];
    const PoolView& vel = A.vel[axis];
    std::array<int, 3> c{};
    c[axis] = plane, c[b1] = face.p, c[b2] = face.q;
    const std::int64_t fpos = A.at(c[0], c[1], c[2]);
    std::array<int, 3> in = c;
    in[axis] = inner;
    const std::int32_t fc = code(A.idFace[axis], fpos);
    const std::int32_t kind = Code_Kind(fc), el = Code_Index(fc);
    double vf = val(vel, fpos);
    if (kind == kFaceFan) {
      if (!(f.failed_FAN(el, ib) || f.type_FAN(el, ib) == 7)) {
        vf = kind_at(A.idCell, A.at(in[0], in[1], in[2])) == kCellSolid ? 0.0 : f.velNorm_FAN(el, ib);
        put(vel, fpos, vf);
      }
    }
    double rho = vf > 0.0 ? val(A.rho, fpos) : val(A.rho, fpos + A.S[axis]);
    // A ghost cell that holds no inflow density yet takes the inner cell's.
    if (!(rho > 0.0)) rho = val(A.rho, A.at(in[0], in[1], in[2]));
    const double m = vf * sigma * face_area(A, axis, c) * rho;
    if (kind == kFaceFan) f.massFlow_FAN(el, ib) += m;
    else if (kind == kFaceOpen) o.massFlow_OPEN(el, ib) += m;
    else vs.massFlow_VENT(el, ib) += m;
  }
}

}  // namespace

double Fan_CurveTarget(std::span<const double> d, std::span<const double> q, double dP, double v) {
  const std::size_t N = d.size();
  if (N == 0) return v;
  if (N == 1) return q[0];
  std::size_t imin = 0, imax = 0;
  for (std::size_t i = 1; i < N; ++i) {
    if (d[i] < d[imin]) imin = i;
    if (d[i] > d[imax]) imax = i;
  }
  if (dP <= d[imin]) return q[imin];
  if (dP >= d[imax]) return q[imax];
  const double vc = std::fabs(v) >= 0.001 ? v : (v < 0.0 ? -0.001 : 0.001);
  const double K = dP / (vc * vc);
  auto resistance = [&](std::size_t i) {
    const double a = std::max(std::fabs(q[i]), 0.001);
    return d[i] / (a * a);
  };
  for (std::size_t i = 0; i + 1 < N; ++i) {
    const double Ki = resistance(i), Kj = resistance(i + 1);
    if (!((Ki < K && K <= Kj) || (Kj < K && K <= Ki))) continue;
    double dd = d[i + 1] - d[i];
    if (std::fabs(dd) < 0.01) dd = dd < 0.0 ? -0.01 : 0.01;
    const double S = (q[i + 1] - q[i]) / dd;
    const double q0 = q[i] - d[i] * S;
    // With K S = 0 the quadratic S K q^2 - q + q0 = 0 degenerates to its limiting root q0.
    if (K * S == 0.0) return q0;
    const double D = 1.0 - 4.0 * K * S * q0;
    if (D >= 0.0) {
      const double r = std::sqrt(D);
      return std::max((1.0 + r) / (2.0 * K * S), (1.0 - r) / (2.0 * K * S));
    }
    const double denominator = 1.0 - S * dP / vc;
    if (denominator == 0.0) return v;  // no finite linearised point: keep the current velocity
    return q0 / denominator;
  }
  return v;  // no segment brackets the system resistance
}

void Calc_ElemFlows() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const BlockArrays A = flow::Block_Arrays(ib);
  for (std::int32_t n = 1; n <= g.N_FAN[ib]; ++n) update_fan(A, n);
  for (std::int32_t n = 1; n <= g.N_FAN[ib]; ++n) fans().massFlow_FAN(n, ib) = 0.0;
  for (std::int32_t n = 1; n <= g.N_OPEN[ib]; ++n) opens().massFlow_OPEN(n, ib) = 0.0;
  for (std::int32_t n = 1; n <= g.N_VENT[ib]; ++n) vents().massFlow_VENT(n, ib) = 0.0;
  for (int axis = 0; axis < 3; ++axis) interior_faces(A, axis);
  boundary_faces(A);
}

}  // namespace solver
