#include "results/node_flow.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "codes/face_rules.hpp"
#include "elements/element_store.hpp"
#include "elements/zonal_lists.hpp"
#include "results/node_common.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// Index triple of a position given along the component axis c and its two cyclic successors.
struct Axes {
  int c, a, b;
  std::array<int, 3> at(int vc, int va, int vb) const {
    std::array<int, 3> p{};
    p[static_cast<std::size_t>(c)] = vc;
    p[static_cast<std::size_t>(a)] = va;
    p[static_cast<std::size_t>(b)] = vb;
    return p;
  }
};

template <typename View>
auto& get(View v, const std::array<int, 3>& p) {
  return v(p[0], p[1], p[2]);
}

const OffsetVector<double>& widths(int axis) {
  const BlockMetrics& m = Current_Metrics();
  return axis == 0 ? m.dx : axis == 1 ? m.dy : m.dz;
}

}  // namespace

void Calc_NodeVel(int c, PoolView N, ConstPoolView U) {
  const BlockCodes code = BlockCodes::current();
  const BlockSize n = BlockSize::current();
  const std::int32_t ib = grid().CurBlock;
  const Axes ax{c, (c + 1) % 3, (c + 2) % 3};
  const int Nc = n.n(ax.c), Na = n.n(ax.a), Nb = n.n(ax.b);
  auto face_kind = [&](int axis, const std::array<int, 3>& p) { return Code_Kind(code.face(axis, p[0], p[1], p[2])); };
  auto wall = [&](int axis, const std::array<int, 3>& p) { return face_kind(axis, p) == kFaceWall; };
  auto solid = [&](const std::array<int, 3>& p) { return Code_Kind(get(code.cell, p)) == kCellSolid; };
  auto Uat = [&](int vc, int va, int vb) -> double { return get(U, ax.at(vc, va, vb)); };
  auto set = [&](int vc, int va, int vb, double v) { get(N, ax.at(vc, va, vb)) = static_cast<PoolReal>(v); };
  auto cell_of = [](int node, int N_) { return node == 0 ? 1 : N_; };

  std::fill_n(N.data(), N.size(), PoolReal(0));
  // Corners.
  for (int vb : {0, Nb})
    for (int va : {0, Na})
      for (int vc : {0, Nc}) {
        const int cc = cell_of(vc, Nc), ca = cell_of(va, Na), cb = cell_of(vb, Nb);
        const bool blocked = wall(ax.c, ax.at(vc, ca, cb)) || wall(ax.a, ax.at(cc, va, cb)) ||
                             wall(ax.b, ax.at(cc, ca, vb)) || solid(ax.at(cc, ca, cb));
        set(vc, va, vb, blocked ? 0.0 : Uat(vc, ca, cb));
      }
  // Edges along c.
  for (int vb : {0, Nb})
    for (int va : {0, Na}) {
      const int ca = cell_of(va, Na), cb = cell_of(vb, Nb);
      for (int m = 1; m <= Nc - 1; ++m) {
        const bool blocked = wall(ax.a, ax.at(m, va, cb)) || wall(ax.a, ax.at(m + 1, va, cb)) ||
                             wall(ax.b, ax.at(m, ca, vb)) || wall(ax.b, ax.at(m + 1, ca, vb)) ||
                             solid(ax.at(m, ca, cb)) || solid(ax.at(m + 1, ca, cb));
        set(m, va, vb, blocked ? 0.0 : Uat(m, ca, cb));
      }
    }
  // Edges along a.
  for (int vb : {0, Nb})
    for (int vc : {0, Nc}) {
      const int cc = cell_of(vc, Nc), cb = cell_of(vb, Nb);
      for (int m = 1; m <= Na - 1; ++m) {
        const bool blocked = wall(ax.b, ax.at(cc, m, vb)) || wall(ax.b, ax.at(cc, m + 1, vb)) ||
                             wall(ax.c, ax.at(vc, m, cb)) || wall(ax.c, ax.at(vc, m + 1, cb)) ||
                             solid(ax.at(cc, m, cb)) || solid(ax.at(cc, m + 1, cb));
        set(vc, m, vb, blocked ? 0.0 : Uat(vc, m, cb));
      }
    }
  // Edges along b.
  for (int va : {0, Na})
    for (int vc : {0, Nc}) {
      const int cc = cell_of(vc, Nc), ca = cell_of(va, Na);
      for (int m = 1; m <= Nb - 1; ++m) {
        const bool blocked = wall(ax.c, ax.at(vc, ca, m)) || wall(ax.c, ax.at(vc, ca, m + 1)) ||
                             wall(ax.a, ax.at(cc, va, m)) || wall(ax.a, ax.at(cc, va, m + 1)) ||
                             solid(ax.at(cc, ca, m)) || solid(ax.at(cc, ca, m + 1));
        set(vc, va, m, blocked ? 0.0 : Uat(vc, ca, m));
      }
    }
  // Nodes inside the planes normal to a and b (c planes included), reached by offsets: (vc, va,
  // vb) is vc * sc + va * sa + vb * sb in the face velocities, the codes and the nodes alike.
  const auto& wa = widths(ax.a);
  const auto& wb = widths(ax.b);
  const PerfStore& perf = perfs();
  const BlockSteps steps(code.cell);
  assert(U.same_shape(n.ni, n.nj, n.nk) && N.same_shape(n.ni, n.nj, n.nk));
  const std::ptrdiff_t sc = steps.s[ax.c], sa = steps.s[ax.a], sb = steps.s[ax.b];
  const std::int32_t* const cell = code.cell.data();
  const std::int32_t* const face_c = code.face_data(ax.c);
  const std::int32_t* const face_a = code.face_data(ax.a);
  const std::int32_t* const face_b = code.face_data(ax.b);
  const PoolReal* const u = U.data();
  PoolReal* const out = N.data();
#pragma omp parallel for schedule(static) if (Parallel_Block())
  for (int vc = 0; vc <= Nc; ++vc)
    for (int va = 1; va <= Na - 1; ++va)
      for (int vb = 1; vb <= Nb - 1; ++vb) {
        const std::ptrdiff_t at = vc * sc + va * sa + vb * sb;
        std::int32_t e = 0;
        for (int dc = 0; dc <= 1 && e == 0; ++dc)
          for (int db = 0; db <= 1 && e == 0; ++db) {
            const std::int32_t word = face_a[at + dc * sc + db * sb];
            if (Code_Kind(word) == kFacePerf) e = Code_Index(word);
          }
        if (e > 0) {
          const double v = ((static_cast<double>(u[at]) + u[at + sb]) * wa[va + 1] +
                            (static_cast<double>(u[at + sa]) + u[at + sa + sb]) * wa[va]) *
                           0.5 * perf.kpp_PERF(e, ib) / (wa[va] + wa[va + 1]);
          out[at] = static_cast<PoolReal>(v);
          continue;
        }
        for (int dc = 0; dc <= 1 && e == 0; ++dc)
          for (int da = 0; da <= 1 && e == 0; ++da) {
            const std::int32_t word = face_b[at + dc * sc + da * sa];
            if (Code_Kind(word) == kFacePerf) e = Code_Index(word);
          }
        if (e > 0) {
          const double v = ((static_cast<double>(u[at]) + u[at + sa]) * wb[vb + 1] +
                            (static_cast<double>(u[at + sb]) + u[at + sa + sb]) * wb[vb]) *
                           0.5 * perf.kpp_PERF(e, ib) / (wb[vb] + wb[vb + 1]);
          out[at] = static_cast<PoolReal>(v);
          continue;
        }
        // The four faces (va, vb), (va, vb + 1), (va + 1, vb), (va + 1, vb + 1) in this order.
        double sum = 0;
        bool done = false;
        const std::ptrdiff_t corner[4] = {0, sb, sa, sa + sb};
        for (const std::ptrdiff_t d : corner) {
          const std::ptrdiff_t f = at + d;
          const std::int32_t fk = Code_Kind(face_c[f]);
          if (Code_Kind(cell[f]) == kCellSolid || Code_Kind(cell[f + sc]) == kCellSolid || fk == kFaceWall) {
            out[at] = PoolReal(0);
            done = true;
            break;
          }
          if (fk == kFaceMsrc) {
            out[at] = static_cast<PoolReal>(static_cast<double>(u[f]));
            done = true;
            break;
          }
          sum += u[f];
        }
        if (!done) out[at] = static_cast<PoolReal>(0.25 * sum);
      }
  // Boundary planes normal to a (second tangent) and to b (first tangent).
  const bool sbd = task().ReadSbdFile;
  const FanStore& fan = fans();
  const OpenStore& open = opens();
  for (int which = 0; which < 2; ++which) {
    const int plane_axis = which == 0 ? ax.a : ax.b;
    const int other = which == 0 ? ax.b : ax.a;
    const int Np = n.n(plane_axis), No = n.n(other);
    for (int vp : {0, Np}) {
      const int pc = cell_of(vp, Np), pp = vp == 0 ? Np : 1;
      auto pos = [&](int vc, int vplane, int vo) {
        return which == 0 ? ax.at(vc, vplane, vo) : ax.at(vc, vo, vplane);
      };
      for (int vc = 1; vc <= Nc - 1; ++vc)
        for (int vo = 1; vo <= No - 1; ++vo) {
          double sum = 0;
          bool blocked = false;
          for (int ic = vc; ic <= vc + 1 && !blocked; ++ic)
            for (int io = vo; io <= vo + 1 && !blocked; ++io) {
              const auto g = pos(ic, vp, io);
              const std::int32_t word = code.face(plane_axis, g[0], g[1], g[2]);
              const std::int32_t fk = Code_Kind(word), e = Code_Index(word);
              const auto C = pos(ic, pc, io);
              if (solid(C) || fk == kFaceWall) {
                blocked = true;
              } else if (fk == kFaceSymm) {
                sum += 0.5 * (get(U, pos(vc, pc, vo)) + get(U, pos(vc, pc, vo + 1)));
              } else if (fk == kFaceOpen && sbd && e >= 1) {
                sum += which == 0 ? open.velT2_OPEN(e, ib) : open.velT1_OPEN(e, ib);
              } else if (fk == kFaceFan && e >= 1 && std::fabs(fan.omega_FAN(e, ib)) <= kTiny &&
                         std::fabs(which == 0 ? fan.kProject_FAN(e, ib) : fan.jProject_FAN(e, ib)) <= kTiny &&
                         !fan.failed_FAN(e, ib)) {
                // a plain fan has no tangential velocity
              } else if (fk == kFaceCyclic && !solid(pos(ic, pp, io))) {
                sum += 0.25 * (get(U, pos(ic - 1, pc, io)) + get(U, pos(ic, pc, io)) + get(U, pos(ic - 1, pp, io)) +
                               get(U, pos(ic, pp, io)));
              } else {
                sum += 0.5 * (get(U, pos(ic - 1, pc, io)) + get(U, pos(ic, pc, io)));
              }
            }
          get(N, pos(vc, vp, vo)) = static_cast<PoolReal>(blocked ? 0.0 : 0.25 * sum);
        }
    }
  }
}

void Set_NodeVelPlateFan(PoolView u, PoolView v, PoolView w, ConstPoolView du, ConstPoolView dv, ConstPoolView dw) {
  const std::int32_t ib = grid().CurBlock;
  PoolView comp[3] = {u, v, w};
  ConstPoolView face[3] = {du, dv, dw};
  for (std::int32_t e = 1; e <= grid().N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    const int d = std::abs(f.orient) - 1;
    if (d < 0 || d > 2) continue;
    const Axes ax{d, (d + 1) % 3, (d + 2) % 3};
    if (f.kind == kFacePlate && !plates().isDisk_PLATE(f.elem, ib)) {
      for (int r = f.aMin - 1; r <= f.aMax; ++r)
        for (int s = f.bMin - 1; s <= f.bMax; ++s)
          for (PoolView& c : comp) get(c, ax.at(f.plane, r, s)) = PoolReal(0);
    } else if (f.kind == kFaceFan && !fans().failed_FAN(f.elem, ib)) {
      const FanStore& fan = fans();
      const double ip = fan.iProject_FAN(f.elem, ib), jp = fan.jProject_FAN(f.elem, ib),
                   kp = fan.kProject_FAN(f.elem, ib);
      for (int r = f.aMin - 1; r <= f.aMax; ++r)
        for (int s = f.bMin - 1; s <= f.bMax; ++s) {
          double A = 0;
          for (int rr : {std::max(r, f.aMin), std::min(r + 1, f.aMax)})
            for (int ss : {std::max(s, f.bMin), std::min(s + 1, f.bMax)}) A += get(face[d], ax.at(f.plane, rr, ss));
          A *= 0.25;
          const double S = std::fabs(ip) <= kTiny ? A : std::fabs(A / ip);
          const auto p = ax.at(f.plane, r, s);
          get(comp[ax.c], p) = static_cast<PoolReal>(A);
          get(comp[ax.a], p) = static_cast<PoolReal>(jp * S);
          get(comp[ax.b], p) = static_cast<PoolReal>(kp * S);
        }
    }
  }
}

void Zero_NodeVelIface(PoolView u, PoolView v, PoolView w) {
  if (grid().NBlocks < 2) return;
  const std::int32_t ib = grid().CurBlock;
  const auto& lists = zonal().ZonalIfaces;
  if (!lists.contains(ib)) return;
  const ZonalIfaceList& list = lists[ib];
  for (std::int32_t f = 1; f <= list.nFaces && f <= static_cast<std::int32_t>(list.faces.size()); ++f) {
    const ZonalFace& z = list.face(f);
    if (Code_Kind(z.nbCellCode) != kCellSolid && Code_Kind(z.nbFaceCode) != kCellCovered) continue;
    const int d = Axis_Of_Code(z.axisCode) - 1;
    const Axes ax{d, (d + 1) % 3, (d + 2) % 3};
    const int cell[3] = {z.i, z.j, z.k};
    const int plane = z.side > 0 ? cell[d] - 1 : cell[d];
    const int ca = cell[ax.a], cb = cell[ax.b];
    for (int ra = ca - 1; ra <= ca; ++ra)
      for (int rb = cb - 1; rb <= cb; ++rb)
        for (PoolView* c : {&u, &v, &w}) get(*c, ax.at(plane, ra, rb)) = PoolReal(0);
  }
}

void Calc_NodePressure(ConstPoolView p, PoolView N) {
  const BlockCodes code = BlockCodes::current();
  const BlockSize n = BlockSize::current();
  const std::int32_t ib = grid().CurBlock;
  auto solid = [&](int i, int j, int k) { return Code_Kind(code.cell(i, j, k)) == kCellSolid; };
  // The nodes inside the block: the twelve cell pairs through the node reached by offset.
  const BlockSteps steps(code.cell);
  assert(p.same_shape(n.ni, n.nj, n.nk) && N.same_shape(n.ni, n.nj, n.nk));
  const std::ptrdiff_t sj = steps.s[1], sk = steps.s[2];
  const std::int32_t* const cell = code.cell.data();
  const std::int32_t* const fx = code.fx.data();
  const std::int32_t* const fy = code.fy.data();
  const std::int32_t* const fz = code.fz.data();
  const PoolReal* const pv = p.data();
  PoolReal* const out = N.data();
#pragma omp parallel for schedule(static) if (Parallel_Block())
  for (int k = 1; k <= n.nk - 1; ++k)
    for (int j = 1; j <= n.nj - 1; ++j)
      for (int i = 1; i <= n.ni - 1; ++i) {
        double sum = 0;
        int count = 0;
        auto pair = [&](std::ptrdiff_t c1, std::ptrdiff_t c2, std::int32_t F) {
          const std::int32_t k1 = Code_Kind(cell[c1]), k2 = Code_Kind(cell[c2]);
          const bool o1 = k1 == kCellFluid || k1 == kCellPorous || k1 == kCellCovered;
          const bool o2 = k2 == kCellFluid || k2 == kCellPorous || k2 == kCellCovered;
          const double p1 = pv[c1], p2 = pv[c2];
          if (o1 && o2) {
            sum += Code_Kind(F) != 0 ? p1 : 0.5 * (p1 + p2);
            ++count;
          } else if (k1 == kCellSolid && o2) {
            sum += p2;
            ++count;
          } else if (k2 == kCellSolid && o1) {
            sum += p1;
            ++count;
          }
        };
        const std::ptrdiff_t at = i + sj * j + sk * k;
        for (int dj = 0; dj <= 1; ++dj)
          for (int dk = 0; dk <= 1; ++dk) {
            const std::ptrdiff_t c = at + dj * sj + dk * sk;
            pair(c, c + 1, fx[c]);
          }
        for (int di = 0; di <= 1; ++di)
          for (int dk = 0; dk <= 1; ++dk) {
            const std::ptrdiff_t c = at + di + dk * sk;
            pair(c, c + sj, fy[c]);
          }
        for (int di = 0; di <= 1; ++di)
          for (int dj = 0; dj <= 1; ++dj) {
            const std::ptrdiff_t c = at + di + dj * sj;
            pair(c, c + sk, fz[c]);
          }
        out[at] = static_cast<PoolReal>(count > 0 ? sum / count : No_Value());
      }
  const bool sbd = task().ReadSbdFile;
  for (int a = 0; a < 3; ++a) {
    const Axes ax{a, (a + 1) % 3, (a + 2) % 3};
    const int Na = n.n(ax.c), N1 = n.n(ax.a), N2 = n.n(ax.b);
    for (int high = 0; high <= 1; ++high) {
      const int plane = high ? Na : 0, layer = high ? Na : 1, far = high ? 1 : Na, ghost = high ? Na + 1 : 0;
      for (int v1 = 0; v1 <= N1; ++v1)
        for (int v2 = 0; v2 <= N2; ++v2) {
          int lo1 = v1, hi1 = v1 + 1, lo2 = v2, hi2 = v2 + 1;
          if (ib == 1) {
            lo1 = std::max(lo1, 1), hi1 = std::min(hi1, N1);
            lo2 = std::max(lo2, 1), hi2 = std::min(hi2, N2);
          }
          double sum = 0;
          int count = 0;
          for (int c1 = lo1; c1 <= hi1; ++c1)
            for (int c2 = lo2; c2 <= hi2; ++c2) {
              const auto C = ax.at(layer, c1, c2);
              if (solid(C[0], C[1], C[2])) continue;
              const auto f = ax.at(plane, c1, c2);
              const std::int32_t word = code.face(a, f[0], f[1], f[2]);
              const std::int32_t fk = Code_Kind(word), e = Code_Index(word);
              const double pc = get(p, C);
              double value = pc;
              if (sbd) {
                if (fk == kFaceFan && e >= 1 && fans().failed_FAN(e, ib)) value = fans().pOut_FAN(e, ib);
                else if (fk == kFaceOpen && e >= 1) value = opens().pOut_OPEN(e, ib);
              } else if (fk == kFaceInterface) {
                value = 0.5 * (pc + get(p, ax.at(ghost, c1, c2)));
              } else if (fk == kFaceCyclic) {
                const auto F = ax.at(far, c1, c2);
                if (!solid(F[0], F[1], F[2])) value = 0.5 * (get(p, ax.at(1, c1, c2)) + get(p, ax.at(Na, c1, c2)));
              }
              sum += value;
              ++count;
            }
          get(N, ax.at(plane, v1, v2)) = static_cast<PoolReal>(count > 0 ? sum / count : No_Value());
        }
    }
  }
}

void Calc_NodeHeatFlux(int c, ConstPoolView rho, PoolView q, PoolView scratch, ConstPoolView U) {
  const BlockCodes code = BlockCodes::current();
  const BlockSize n = BlockSize::current();
  const std::int32_t ib = grid().CurBlock;
  const Axes ax{c, (c + 1) % 3, (c + 2) % 3};
  const int Nc = n.n(ax.c), Na = n.n(ax.a), Nb = n.n(ax.b);
#pragma omp parallel for schedule(static) if (Parallel_Block())
  for (int k = 0; k <= n.nk; ++k)
    for (int j = 0; j <= n.nj; ++j)
      for (int i = 0; i <= n.ni; ++i) scratch(i, j, k) = PoolReal(0);
  const PorousStore& pr = porous();
  for (int m = 1; m <= Nc - 1; ++m)
    for (int va = 1; va <= Na; ++va)
      for (int vb = 1; vb <= Nb; ++vb) {
        const auto lo = ax.at(m, va, vb), hi = ax.at(m + 1, va, vb);
        const std::int32_t w1 = get(code.cell, lo), w2 = get(code.cell, hi);
        if (Code_Kind(w1) != kCellPorous || Code_Kind(w2) != kCellPorous) continue;
        const std::int32_t e1 = Code_Index(w1), e2 = Code_Index(w2);
        if (e1 < 1 || e2 < 1 || !pr.nonConj_POROUS(e1, ib) || !pr.nonConj_POROUS(e2, ib)) continue;
        get(q, lo) = static_cast<PoolReal>(Region_Cp(lo[0], lo[1], lo[2]) * pr.T_POROUS(e1, ib) * get(rho, lo) * get(U, lo));
      }
#pragma omp parallel for schedule(static) if (Parallel_Block())
  for (int vc = 0; vc <= Nc; ++vc)
    for (int va = 0; va <= Na; ++va)
      for (int vb = 0; vb <= Nb; ++vb) {
        double solid_sum = 0, fluid_sum = 0;
        int ns = 0, nf = 0;
        for (int ja = std::max(1, va); ja <= std::min(va + 1, Na); ++ja)
          for (int jb = std::max(1, vb); jb <= std::min(vb + 1, Nb); ++jb) {
            const auto f = ax.at(vc, ja, jb), h = ax.at(vc + 1, ja, jb);
            const std::int32_t k1 = Code_Kind(get(code.cell, f)), k2 = Code_Kind(get(code.cell, h));
            const double v = get(q, f);
            if (k1 == kCellSolid || k2 == kCellSolid) {
              solid_sum += v;
              ++ns;
            } else if (!(k1 == kCellCovered && k2 == kCellCovered)) {
              fluid_sum += v;
              ++nf;
            }
          }
        const double v = ns > 0 ? solid_sum / ns : nf > 0 ? fluid_sum / nf : 0.0;
        get(scratch, ax.at(vc, va, vb)) = static_cast<PoolReal>(v);
      }
#pragma omp parallel for schedule(static) if (Parallel_Block())
  for (int k = 0; k <= n.nk; ++k)
    for (int j = 0; j <= n.nj; ++j)
      for (int i = 0; i <= n.ni; ++i) q(i, j, k) = scratch(i, j, k);
}

namespace {

class NodeTurbulence {
 public:
  explicit NodeTurbulence(bool vt)
      : vt_(vt), code_(BlockCodes::current()), n_(BlockSize::current()), ib_(grid().CurBlock),
        value_(Field(vt ? DoubleArray::mu : DoubleArray::tu)), mu_gas_(Field(DoubleArray::mu_GAS)),
        rho_(Field(DoubleArray::rho)),
        U_{Field(DoubleArray::delta_u), Field(DoubleArray::delta_v), Field(DoubleArray::delta_w)} {}

  double at(int i, int j, int k) const {
    const int idx[3] = {i, j, k};
    int on = 0, axis = -1;
    for (int a = 0; a < 3; ++a)
      if (idx[a] == 0 || idx[a] == n_.n(a)) {
        ++on;
        axis = a;
      }
    if (on >= 2) return 0.0;
    if (on == 1) return boundary(axis, idx);
    double sum = 0;
    for (int a = 0; a < 3; ++a) {
      const Axes ax{a, (a + 1) % 3, (a + 2) % 3};
      for (int da = 0; da <= 1; ++da)
        for (int db = 0; db <= 1; ++db) {
          const auto f = ax.at(idx[a], idx[ax.a] + da, idx[ax.b] + db);
          const auto h = ax.at(idx[a] + 1, idx[ax.a] + da, idx[ax.b] + db);
          double v = 0;
          if (!interior_face(a, f, h, v)) return 0.0;
          sum += v;
        }
    }
    return sum / 12.0;
  }

 private:
  double nu(const std::array<int, 3>& p) const {
    const double r = get(rho_, p);
    return get(mu_gas_, p) / (std::fabs(r) > kTiny ? r : kTiny);
  }
  bool fluidish(const std::array<int, 3>& p) const {
    const std::int32_t kk = Code_Kind(get(code_.cell, p));
    return kk == kCellFluid || kk == kCellCovered;
  }

  bool interior_face(int a, const std::array<int, 3>& f, const std::array<int, 3>& h, double& v) const {
    const std::int32_t word = code_.face(a, f[0], f[1], f[2]);
    const std::int32_t fk = Code_Kind(word), e = Code_Index(word);
    const double m1 = get(value_, f), m2 = get(value_, h), u = get(U_[a], f);
    const int model = task().TurbModel;
    if (fk == 0) {
      if (!fluidish(f) || !fluidish(h)) return false;
      v = 0.5 * (m1 + m2);
      return true;
    }
    if (fk == kFaceFan && e >= 1) {
      if (!vt_) {
        const double t = fans().turb_FAN(e, ib_);
        v = 0.5 * (m1 + m2) + 1.5 * u * u * t * t;
      } else {
        v = model == 2 ? (u > 0 ? m1 : m2) : 0.5 * (m1 + m2);
      }
      return true;
    }
    if (fk == kFacePerf) {
      v = u > 0 ? m1 : m2;
      return true;
    }
    if (vt_ && fk == kFaceMsrc && e >= 1) {
      const MassSourceStore& m = mass_sources();
      v = m.turbOut_MSRC(e, ib_) / nu(m.Side_MSRC(e, ib_) == -1 ? f : h);
      return true;
    }
    return false;
  }

  double boundary(int a, const int* idx) const {
    const Axes ax{a, (a + 1) % 3, (a + 2) % 3};
    const int plane = idx[a], Na = n_.n(a);
    const bool high = plane == Na;
    const int inside = high ? Na : 1, ghost = high ? Na + 1 : 0;
    // The plane's two axes in the order x, y, z, faces visited (a,b), (a+1,b), (a+1,b+1), (a,b+1).
    const int p1 = std::min(ax.a, ax.b), p2 = std::max(ax.a, ax.b);
    const int d1[4] = {0, 1, 1, 0}, d2[4] = {0, 0, 1, 1};
    double sum = 0;
    const int model = task().TurbModel;
    for (int q = 0; q < 4; ++q) {
      int pos[3];
      pos[a] = plane;
      pos[p1] = idx[p1] + d1[q];
      pos[p2] = idx[p2] + d2[q];
      if (vt_) {
        pos[p1] = std::clamp(pos[p1], 1, n_.n(p1));
        pos[p2] = std::clamp(pos[p2], 1, n_.n(p2));
      }
      std::array<int, 3> in{pos[0], pos[1], pos[2]}, gh = in;
      in[static_cast<std::size_t>(a)] = inside;
      gh[static_cast<std::size_t>(a)] = ghost;
      const std::array<int, 3> fpos{pos[0], pos[1], pos[2]};
      const std::int32_t word = code_.face(a, fpos[0], fpos[1], fpos[2]);
      const std::int32_t fk = Code_Kind(word), e = Code_Index(word);
      const double u = get(U_[a], fpos);
      const bool outflow = high ? u > 0 : u < 0;
      const double vin = get(value_, in);
      double v = 0;
      if (fk == kFaceInterface || fk == kFaceCyclic) {
        v = 0.5 * (vin + get(value_, gh));
      } else if (!vt_ && Face_PassesAir(fk) && e >= 1) {
        double t2 = 0;
        if (fk == kFaceFan) t2 = std::pow(fans().turbOut_FAN(e, ib_), 2) + std::pow(fans().turb_FAN(e, ib_), 2);
        if (fk == kFaceOpen) t2 = std::pow(opens().turbOut_OPEN(e, ib_), 2);
        if (fk == kFaceVent) t2 = std::pow(vents().turb_VENT(e, ib_), 2);
        v = outflow ? vin : 1.5 * u * u * t2;
      } else if (vt_ && Face_PassesAir(fk) && e >= 1) {
        const double nu_in = nu(in);
        if (model == 1) v = task().Turb_level / nu_in;
        else if (model == 2 || outflow) v = vin;
        else if (fk == kFaceFan) v = (fans().turbOut_FAN(e, ib_) + fans().turb_FAN(e, ib_)) / nu_in;
        else if (fk == kFaceOpen) v = opens().turbOut_OPEN(e, ib_) / nu_in;
        else v = vents().turb_VENT(e, ib_) / nu_in;
      } else if (vt_ && fk == kFaceSymm) {
        v = vin;
      } else {
        return vt_ ? 0.0 : sum / 4.0;
      }
      sum += v;
    }
    return sum / 4.0;
  }

  bool vt_;
  BlockCodes code_;
  BlockSize n_;
  std::int32_t ib_;
  ConstPoolView value_, mu_gas_, rho_;
  ConstPoolView U_[3];
};

}  // namespace

void Calc_NodeTurbulence(bool vt, PoolView node) {
  const NodeTurbulence t(vt);
  const BlockSize n = BlockSize::current();
#pragma omp parallel for schedule(static) if (Parallel_Block())
  for (int k = 0; k <= n.nk; ++k)
    for (int j = 0; j <= n.nj; ++j)
      for (int i = 0; i <= n.ni; ++i) node(i, j, k) = static_cast<PoolReal>(t.at(i, j, k));
  Fill_NodeEdges(node);
}

void Fill_NodeEdges(PoolView A) {
  const BlockSize n = BlockSize::current();
  const int N[3] = {n.ni, n.nj, n.nk};
  auto val = [&](int i, int j, int k) -> double { return A(i, j, k); };
  // Corners: the three face-diagonal neighbours.
  for (int ci : {0, N[0]})
    for (int cj : {0, N[1]})
      for (int ck : {0, N[2]}) {
        const int si = ci == 0 ? 1 : -1, sj = cj == 0 ? 1 : -1, sk = ck == 0 ? 1 : -1;
        A(ci, cj, ck) = static_cast<PoolReal>(
            (val(ci + si, cj + sj, ck) + val(ci, cj + sj, ck + sk) + val(ci + si, cj, ck + sk)) / 3.0);
      }
  // Edges: the two neighbours one step inside along the faces that meet there.
  for (int a = 0; a < 3; ++a) {
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    for (int eb : {0, N[b]})
      for (int ec : {0, N[c]})
        for (int m = 1; m <= N[a] - 1; ++m) {
          int p[3], q1[3], q2[3];
          p[a] = q1[a] = q2[a] = m;
          p[b] = q2[b] = eb;
          p[c] = q1[c] = ec;
          q1[b] = eb == 0 ? 1 : eb - 1;
          q2[c] = ec == 0 ? 1 : ec - 1;
          A(p[0], p[1], p[2]) = static_cast<PoolReal>(0.5 * (val(q1[0], q1[1], q1[2]) + val(q2[0], q2[1], q2[2])));
        }
  }
}

}  // namespace solver
