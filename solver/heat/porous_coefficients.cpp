#include "heat/porous_coefficients.hpp"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "codes/face_rules.hpp"
#include "core/numeric_constants.hpp"
#include "elements/element_lists.hpp"
#include "elements/medium_density.hpp"
#include "elements/porous.hpp"
#include "elements/regions.hpp"
#include "heat/directional_coefficients.hpp"
#include "marking/wall_table.hpp"
#include "numkit/team_regions.hpp"
#include "properties/conductivity.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::heat {
namespace {

struct Body {
  const VolElem* v = nullptr;
  std::int32_t n = 0;
  int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
};

double cell_speed(const ConstPoolView& u, const ConstPoolView& v, const ConstPoolView& w, int i, int j, int k) {
  const double a = double(u(i - 1, j, k)) + u(i, j, k), b = double(v(i, j - 1, k)) + v(i, j, k),
               c = double(w(i, j, k - 1)) + w(i, j, k);
  return 0.5 * std::sqrt(a * a + b * b + c * c);
}

// The end of a porous line at cell I toward side s: what the assembly adds and, after the solve,
// the flux leaving I. Returns false when nothing crosses the end face.
struct EndResult {
  FaceTerms terms;
  bool zero_outer = false;  // boundary ends: the coefficient toward the ghost cell is 0
  double conv = 0.0;        // convective flux density along +axis (for the flux pass)
  FaceCell cell;
  double T_outer = 0.0;
  std::int32_t msrc = 0;  // the mass source of the end face (0 for none)
  double passed = 0.0;    // the radiation its front face passed on to the cell, W/m^2
};

bool porous_end(const HeatBlock& h, const AxisArrays& x, const FaceContext& ctx, int a, int b, int I, int s,
                EndResult& out) {
  const TaskParams& t = task();
  const std::int64_t base = h.line_base(x.dir, a, b);
  auto P = [&](int m) { return base + m * x.stride; };
  const int N = I + s, F = s < 0 ? I - 1 : I;
  const int NN = std::clamp(N + s, 0, x.n + 1);
  const int tside = (s + 1) / 2;
  const std::int64_t pI = P(I), pN = P(N), pF = P(F);
  const CodeWord face = x.face[pF];
  const std::int32_t kF = Code_Kind(face), kN = Code_Kind(h.code[pN]);
  const std::array<int, 3> ci = h.ijk(x.dir, I, a, b);
  const double cp = Region_Cp(ci[0], ci[1], ci[2]);
  const double u = x.vel[pF];
  const double conv = cp * u * s;
  FaceCell fc = Face_Cell(h, x, pI, I, tside, t.bDerv3);
  const int own_face = tside == 0 ? x.face_lo : x.face_hi;
  fc.Sc = Get_Sc(ci[0], ci[1], ci[2], own_face);
  fc.Sp = Get_Sp(ci[0], ci[1], ci[2], own_face);
  fc.Tw = Get_Tw(ci[0], ci[1], ci[2], own_face);
  const double hp = x.heat_pl[pF];
  out = EndResult{};
  out.T_outer = h.th[pN];
  if (kN == kCellGhost && kF == kFaceCyclic) {
    // The partner at the line's other end, its coupling the solvers' wrap-around term.
    const FaceCell fp = Cyclic_Partner(h, x, base, a, b, s, t.bDerv3);
    out.terms = Heat_CyclicFace(ctx, s, fc, fp, conv);
    out.cell = fc;
    out.T_outer = fp.T;
    if (Code_Kind(fp.code) == kCellFluid || Code_Kind(fp.code) == kCellPorous)
      out.conv = cp * u * double(h.rho[pI]) * (conv > 0.0 ? fc.T : fp.T);
    return true;
  }
  if (kN == kCellGhost) {
    if (Face_HeatLink(kF) || (kF == kFaceFan && std::abs(hp) > TinyReal)) {
      FaceCell bc = fc;
      bc.V = bc.stress = bc.lam = bc.lam_lin = bc.mu = 0.0;
      out.terms = Heat_BoundFace(ctx, s, face, bc, conv, hp, h.rho[pN]);
      out.cell = bc;
      if (kF != kFaceWall) {
        if (conv > 0.0) out.conv = cp * u * double(h.rho[pI]) * (ctx.extr_near * fc.T + ctx.extr_far * fc.T_behind);
        else out.conv = Inflow_Temperature(ctx, face, fc, hp) * cp * u * double(h.rho[pN]);
      }
    } else if (kF == kFaceOpen || kF == kFaceFan) {
      FaceCell oc = fc;
      oc.lam_lin = fc.lam_p;  // the body's own conductivity at its opening
      out.terms = Heat_OpenFace(ctx, face, oc, conv, h.rho[pN]);
      out.cell = oc;
      out.conv = conv > 0.0 ? cp * u * double(h.rho[pI]) * (ctx.extr_near * fc.T + ctx.extr_far * fc.T_behind)
                            : Inflow_Temperature(ctx, face, fc, hp) * cp * u * double(h.rho[pN]);
    } else {
      return false;
    }
    out.zero_outer = true;
    out.T_outer = 0.0;
    return true;
  }
  if (kF == kFaceMsrc) {
    const std::int32_t e = Code_Index(face);
    const double os = double(s * Msrc_Orient(ctx, e));
    out.terms = Heat_MsrcEndFace(ctx, e, fc, conv, os);
    out.cell = fc;
    out.msrc = e;
    out.passed = Msrc_FrontRadiation(ctx, e, fc, conv, os);
    return true;
  }
  if (kN == kCellCovered) return false;
  FaceCell fn = Face_Cell(h, x, pN, N, 1 - tside, t.bDerv3);
  const std::array<int, 3> cn = h.ijk(x.dir, N, a, b);
  fn.Sc = Get_Sc(cn[0], cn[1], cn[2], tside == 0 ? x.face_hi : x.face_lo);
  fn.Sp = Get_Sp(cn[0], cn[1], cn[2], tside == 0 ? x.face_hi : x.face_lo);
  out.terms = Heat_BodyFace(ctx, s, face, fc, fn, h.th[P(NN)], conv, hp);
  out.cell = fc;
  if (h.code[pN] == 0 || kN == kCellPorous) {
    const double rho_up = conv > 0.0 ? double(h.rho[pI]) : double(h.rho[pN]);
    const double Tup = conv > 0.0 ? ctx.extr_near * fc.T + ctx.extr_far * fc.T_behind
                                  : ctx.extr_near * fn.T + ctx.extr_far * double(h.th[P(NN)]);
    out.conv = cp * u * rho_up * Tup;
  }
  return true;
}

template <typename Line>
void for_lines(const HeatBlock& h, const Body& body, int d, Line line) {
  const int ia = d == 1 ? 1 : 0, ib = d == 3 ? 1 : 2;
  const long cells = static_cast<long>(body.hi[ia] - body.lo[ia] + 1) * (body.hi[ib] - body.lo[ib] + 1) *
                     (body.hi[d - 1] - body.lo[d - 1] + 1);
  (void)h;
  // A small body runs outside any region: even a region of one thread costs the runtime a
  // team allocation at every entry.
  linear::parallel_for(cells >= linear::min_parallel_cells(), body.lo[ib], body.hi[ib], [&](int bb) {
    for (int aa = body.lo[ia]; aa <= body.hi[ia]; ++aa) line(aa, bb);
  });
}

void porous_axis(const HeatBlock& h, const Body& body, int d) {
  const TaskParams& t = task();
  const AxisArrays& x = h.axis[static_cast<std::size_t>(d - 1)];
  const FaceContext ctx = Face_Context(h.ib, d);
  const std::int32_t* tri = IntField(IntArray::idTri).data();
  const auto& open_lo = TriFaceOpen_Lo(d);
  const auto& open_hi = TriFaceOpen_Hi(d);
  const auto& rd = *x.rd;
  const auto& dd = *x.d;
  const int c0 = body.lo[d - 1], c1 = body.hi[d - 1];
  for_lines(h, body, d, [&](int a, int b) {
    const std::int64_t base = h.line_base(d, a, b);
    auto P = [&](int m) { return base + m * x.stride; };
    for (int m = c0; m < c1; ++m) {
      const std::int64_t p = P(m), q = P(m + 1);
      if (Beside_Interface(x, base, m)) continue;
      const double f = std::min(open_hi[static_cast<std::size_t>(tri[p])], open_lo[static_cast<std::size_t>(tri[q])]);
      const double u = x.vel[p];
      const int U = u >= 0.0 ? m : m + 1;
      const std::array<int, 3> cu = h.ijk(d, U, a, b);
      const double cp = Region_Cp(cu[0], cu[1], cu[2]);
      const double fl = f * cp * u * double(h.rho[P(U)]);
      if (u >= 0.0) {
        h.aph[p] += rd[m] * fl;
        x.a_lo[q] -= rd[m + 1] * fl;
      } else {
        x.a_hi[p] += rd[m] * fl;
        h.aph[q] -= rd[m + 1] * fl;
      }
      if (t.second && (u >= 0.0 ? m > c0 : m + 1 < c1)) {
        const double q2 = 0.5 * f * cp * u;
        if (u >= 0.0) {
          h.aph[p] += rd[m] * q2 * h.rho[p];
          x.a_lo[p] -= rd[m] * q2 * h.rho[P(m - 1)];
          h.rhs[q] += rd[m + 1] * q2 * (double(h.rho[P(m - 1)]) * h.th[P(m - 1)] - double(h.rho[p]) * h.th[p]);
        } else {
          h.aph[q] -= rd[m + 1] * q2 * h.rho[q];
          x.a_hi[q] += rd[m + 1] * q2 * h.rho[P(m + 2)];
          h.rhs[p] -= rd[m] * q2 * (double(h.rho[P(m + 2)]) * h.th[P(m + 2)] - double(h.rho[q]) * h.th[q]);
        }
      }
      const double R = 0.5 * (dd[m] / x.lam_p[p] + dd[m + 1] / x.lam_p[q]);
      h.aph[p] += rd[m] / R;
      x.a_hi[p] -= rd[m] / R;
      h.aph[q] += rd[m + 1] / R;
      x.a_lo[q] -= rd[m + 1] / R;
    }
    for (int s : {-1, 1}) {
      const int I = s < 0 ? c0 : c1;
      EndResult e;
      if (!porous_end(h, x, ctx, a, b, I, s, e)) continue;
      const std::int64_t pI = P(I);
      PoolReal& outer = s < 0 ? x.a_lo[pI] : x.a_hi[pI];
      PoolReal& inner = s < 0 ? x.a_hi[pI] : x.a_lo[pI];
      if (e.zero_outer) outer = 0;
      outer += e.terms.aN;
      inner += e.terms.aX;
      h.aph[pI] += e.terms.aP;
      h.rhs[pI] += e.terms.b;
    }
  });
}

// Calls f(body) for every conjugate porous body of the block, in list order.
template <typename F>
void for_conjugate_bodies(const HeatBlock& h, F f) {
  for (std::int32_t e = 2; e <= grid().N_VOLEL[h.ib]; ++e) {
    const VolElem& v = VolElemList(e, h.ib);
    if (v.kind != kVolPorous || porous().nonConj_POROUS(v.elem, h.ib)) continue;
    f(Body{&v, v.elem, {v.iBeg, v.jBeg, v.kBeg}, {v.iEnd, v.jEnd, v.kEnd}});
  }
}

}  // namespace

void Coef_PVR(const HeatBlock& h) {
  const TaskParams& t = task();
  const PorousStore& ps = porous();
  const BlockMetrics& m = grid().metrics[h.ib];
  const ConstPoolView th = Field(DoubleArray::th), rho = Field(DoubleArray::rho), src = Field(DoubleArray::heat_src),
                      lam_gas = Field(DoubleArray::lam_GAS), u = Field(DoubleArray::u), v = Field(DoubleArray::v),
                      w = Field(DoubleArray::w);
  const PoolView rhs = Field(DoubleArray::RHS_bb), tau = Field(DoubleArray::tau), scale = Field(DoubleArray::thScale),
                 aph = Field(DoubleArray::aph);
  const double cpm = Medium_CpMain(), TS = TempScaleBlk();
  for_conjugate_bodies(h, [&](const Body& body) {
    const VolElem& e = *body.v;
    const std::int32_t n = body.n;
    const double lx = m.x[e.iEnd] - m.x[e.iBeg - 1], ly = m.y[e.jEnd] - m.y[e.jBeg - 1], lz = m.z[e.kEnd] - m.z[e.kBeg - 1];
    const double L = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double lamMax = Porous_MaxLam(n);
    double Tmax = -1e300, Vmax = 1e-6;
    for (int k = e.kBeg; k <= e.kEnd; ++k)
      for (int j = e.jBeg; j <= e.jEnd; ++j)
        for (int i = e.iBeg; i <= e.iEnd; ++i) {
          Tmax = std::max(Tmax, double(th(i, j, k)));
          Vmax = std::max(Vmax, cell_speed(u, v, w, i, j, k));
        }
    const double Tref = std::abs(Tmax) >= 2e-14 ? std::abs(Tmax) : TS;
    const double eps = ps.kpp_POROUS(n, h.ib);
    for (int i = e.iBeg; i <= e.iEnd; ++i)
      for (int j = e.jBeg; j <= e.jEnd; ++j)
        for (int k = e.kBeg; k <= e.kEnd; ++k) {
          const double T = th(i, j, k);
          const double C = Porous_Cp(n, T) * (1.0 - eps) * Porous_Density(n, T) + double(rho(i, j, k)) * eps * cpm;
          const double hmax = std::max({m.dx[i], m.dy[j], m.dz[k]});
          const double tauD = L * L * C / lamMax;
          rhs(i, j, k) = static_cast<PoolReal>(double(rhs(i, j, k)) - src(i, j, k) - eps * t.P_gas_rate);
          if (!t.Only_Heat) {
            if (t.steady)
              tau(i, j, k) = static_cast<PoolReal>(t.HeatTauFactor *
                                                   std::max(hmax / std::max(1e-6, cell_speed(u, v, w, i, j, k)), tauD));
            scale(i, j, k) = static_cast<PoolReal>((L / Vmax) / Tref / C);
          } else {
            if (t.steady) tau(i, j, k) = static_cast<PoolReal>(t.HeatTauFactor * tauD);
            scale(i, j, k) = static_cast<PoolReal>((tauD / TS) / C);
          }
        }
    const std::int32_t type = ps.type_POROUS(n, h.ib);
    if (t.SolvePass == 1 && (type == 3 || type == 4)) {
      // Heat-sink body: its air exchanges with the base cell beside the box.
      const int ax = std::abs(ps.basePos_POROUS(n, h.ib));
      const bool high = ps.basePos_POROUS(n, h.ib) > 0;
      const double A = ps.hExch_POROUS(n, h.ib), B = ps.TExch_POROUS(n, h.ib);
      const int ia = ax == 1 ? 1 : 0, ib = ax == 3 ? 1 : 2;
      for (int aa = body.lo[ia]; aa <= body.hi[ia]; ++aa)
        for (int bb = body.lo[ib]; bb <= body.hi[ib]; ++bb) {
          const int mb = high ? body.hi[ax - 1] + 1 : body.lo[ax - 1] - 1;
          const std::array<int, 3> cb = h.ijk(ax, mb, aa, bb);
          const double Tb = th(cb[0], cb[1], cb[2]);
          double S1 = 0.0, S2 = 0.0;
          for (int mm = body.lo[ax - 1]; mm <= body.hi[ax - 1]; ++mm) {
            const std::array<int, 3> c = h.ijk(ax, mm, aa, bb);
            const double V = m.dx[c[0]] * m.dy[c[1]] * m.dz[c[2]];
            const double g = A * lam_gas(c[0], c[1], c[2]);
            rhs(c[0], c[1], c[2]) = static_cast<PoolReal>(double(rhs(c[0], c[1], c[2])) - (Tb - B) * g);
            S1 += g * V;
            S2 -= g * V * B;
          }
          const double Vb = m.dx[cb[0]] * m.dy[cb[1]] * m.dz[cb[2]];
          aph(cb[0], cb[1], cb[2]) = static_cast<PoolReal>(double(aph(cb[0], cb[1], cb[2])) + S1 / Vb);
          rhs(cb[0], cb[1], cb[2]) = static_cast<PoolReal>(double(rhs(cb[0], cb[1], cb[2])) + S2 / Vb);
        }
    }
    for (int d = 1; d <= 3; ++d) porous_axis(h, body, d);
  });
}

void Porous_Fluxes(const HeatBlock& h) {
  for_conjugate_bodies(h, [&](const Body& body) {
    for (int d = 1; d <= 3; ++d) {
      const AxisArrays& x = h.axis[static_cast<std::size_t>(d - 1)];
      const FaceContext ctx = Face_Context(h.ib, d);
      const std::int32_t* tri = IntField(IntArray::idTri).data();
      const auto& open_lo = TriFaceOpen_Lo(d);
      const auto& open_hi = TriFaceOpen_Hi(d);
      const auto& dd = *x.d;
      const int c0 = body.lo[d - 1], c1 = body.hi[d - 1];
      for_lines(h, body, d, [&](int a, int b) {
        const std::int64_t base = h.line_base(d, a, b);
        auto P = [&](int m) { return base + m * x.stride; };
        for (int m = c0; m < c1; ++m) {
          const std::int64_t p = P(m), q = P(m + 1);
          const double f =
              std::min(open_hi[static_cast<std::size_t>(tri[p])], open_lo[static_cast<std::size_t>(tri[q])]);
          const double u = x.vel[p];
          const int U = u >= 0.0 ? m : m + 1;
          const std::array<int, 3> cu = h.ijk(d, U, a, b);
          x.conv[p] = static_cast<PoolReal>(f * Region_Cp(cu[0], cu[1], cu[2]) * u * double(h.rho[P(U)]) * h.th[P(U)]);
          const double R = 0.5 * (dd[m] / x.lam_p[p] + dd[m + 1] / x.lam_p[q]);
          x.cond[p] = static_cast<PoolReal>((double(h.th[p]) - h.th[q]) / R);
        }
        for (int s : {-1, 1}) {
          const int I = s < 0 ? c0 : c1;
          const std::int64_t pN = P(I + s), pF = P(s < 0 ? I - 1 : I);
          // The fluid line stored a face toward plain fluid; a mass source there still takes
          // what this side exchanges with it (the fluid line adds its own side).
          const bool fluid_stored = h.code[pN] == 0;
          if (fluid_stored && Code_Kind(x.face[pF]) != kFaceMsrc) continue;
          EndResult e;
          if (!porous_end(h, x, ctx, a, b, I, s, e)) continue;
          const FaceCell& c = e.cell;
          const double q_total = (e.terms.aP * c.T + e.terms.aX * c.T_behind + e.terms.aN * e.T_outer + e.terms.b) / c.r;
          if (!fluid_stored) {
            x.conv[pF] = static_cast<PoolReal>(e.conv);
            x.cond[pF] = static_cast<PoolReal>(s * q_total - e.conv);
          }
          if (e.msrc > 0) Add_MsrcHeat(e.msrc, h.ib, -(q_total + e.passed) * Face_Area(h, d, a, b));
        }
      });
    }
  });
}

}  // namespace solver::heat
