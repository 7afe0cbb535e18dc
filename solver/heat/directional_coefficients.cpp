#include "heat/directional_coefficients.hpp"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "codes/face_rules.hpp"
#include "numkit/team_regions.hpp"
#include "core/numeric_constants.hpp"
#include "elements/compact_models.hpp"
#include "elements/element_lists.hpp"
#include "elements/regions.hpp"
#include "elements/solids.hpp"
#include "marking/wall_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "systems/tri_face_tables.hpp"

namespace solver::heat {
namespace {

// Wall values of the face of cell (i, j, k) with wall-table face number s.
void wall_values(FaceCell& c, const std::array<int, 3>& ijk, int s, bool need_tw) {
  Get_ScSp(ijk[0], ijk[1], ijk[2], s, c.Sc, c.Sp);
  if (need_tw) c.Tw = Get_Tw(ijk[0], ijk[1], ijk[2], s);
}

// A face m | m + 1 (positions p, q) of a fluid line that a mass source serves: the source's
// exchange with each side, no convection between the cells.
[[gnu::noinline]] void msrc_face(const HeatBlock& h, const AxisArrays& x, const FaceContext& ctx, int a, int b, int m,
                                 std::int64_t p, std::int64_t q, double u) {
  const TaskParams& t = task();
  FaceCell f1 = Face_Cell(h, x, p, m, 1, t.bDerv3), f2 = Face_Cell(h, x, q, m + 1, 0, t.bDerv3);
  wall_values(f1, h.ijk(x.dir, m, a, b), x.face_hi, false);
  wall_values(f2, h.ijk(x.dir, m + 1, a, b), x.face_lo, false);
  FaceTerms t1, t2;
  Heat_MsrcFace(ctx, x.face[p], u, f1, f2, t1, t2);
  h.aph[p] += t1.aP;
  h.aph[q] += t2.aP;
  h.rhs[p] += t1.b;
  h.rhs[q] += t2.b;
}

// The terms of a plate or perforated plate on the face m | m + 1 (p, q), after its convection.
[[gnu::noinline]] void plate_face(const HeatBlock& h, const AxisArrays& x, const FaceContext& ctx, int a, int b, int m,
                                  std::int64_t p, std::int64_t q) {
  const TaskParams& t = task();
  FaceCell f1 = Face_Cell(h, x, p, m, 1, t.bDerv3), f2 = Face_Cell(h, x, q, m + 1, 0, t.bDerv3);
  wall_values(f1, h.ijk(x.dir, m, a, b), x.face_hi, false);
  wall_values(f2, h.ijk(x.dir, m + 1, a, b), x.face_lo, false);
  FaceTerms t1, t2;
  Heat_PlateFace(ctx, x.face[p], f1, f2, x.heat_pl[p], t1, t2);
  h.aph[p] += t1.aP;
  h.aph[q] += t2.aP;
  x.a_hi[p] += t1.aN;
  x.a_lo[q] += t2.aN;
  h.rhs[p] += t1.b;
  h.rhs[q] += t2.b;
}

// The terms of the inner faces c0 | c0 + 1 .. c1 - 1 | c1 of a fluid line starting at `base`,
// none of them beside a nested block's interface. What the faces read and write through is held
// in locals, which the element faces' calls leave as they are: the face by face loop read the
// arrays' addresses through h and x again at each face, as such a call might have changed them.
// With one medium (kOneMedium) its specific heat is read once. Each face's operations are the
// face by face loop's, in its order.
template <bool kOneMedium>
void inner_faces(const HeatBlock& h, const AxisArrays& x, const FaceContext& ctx, const MediumCp& medium_cp, int a,
                 int b, std::int64_t base, int c0, int c1) {
  const std::int32_t *const face = x.face, *const tri = IntField(IntArray::idTri).data();
  const double* const open_lo = TriFaceOpen[static_cast<std::size_t>(2 * (x.dir - 1))].data();
  const double* const open_hi = TriFaceOpen[static_cast<std::size_t>(2 * (x.dir - 1) + 1)].data();
  const PoolReal *const vel = x.vel, *const rho = h.rho, *const th = h.th, *const lam = x.lam_lin;
  PoolReal *const aph = h.aph, *const rhs = h.rhs, *const a_lo = x.a_lo, *const a_hi = x.a_hi;
  const double *const rd = &(*x.rd)[0], *const dd = &(*x.d)[0];
  const std::ptrdiff_t st = x.stride;
  const bool second = task().second;
  const double one_cp = kOneMedium ? medium_cp.at({}) : 0.0;  // any cell's, with one medium
  HalfResistances halves;
  for (int m = c0; m < c1; ++m) {
    const std::int64_t p = base + m * st, q = base + (m + 1) * st;
    const std::int32_t fk = Code_Kind(face[p]);
    const double u = vel[p];
    if (fk == kFaceMsrc) {
      msrc_face(h, x, ctx, a, b, m, p, q, u);
      continue;
    }
    const int sg = u >= 0.0 ? 1 : -1;
    const int up = sg > 0 ? m : m + 1;
    const double A = std::min(open_hi[tri[p]], open_lo[tri[q]]);
    const double Cp = kOneMedium ? one_cp : medium_cp.at(h, x.dir, up, a, b);
    const double Fl = u * A * Cp * double(rho[base + up * st]);
    if (sg > 0) {
      aph[p] += Fl * rd[m];
      a_lo[q] -= Fl * rd[m + 1];
    } else {
      a_hi[p] += Fl * rd[m];
      aph[q] -= Fl * rd[m + 1];
    }
    if (second) {
      const int far_face = sg > 0 ? m - 1 : m + 1;
      const std::int32_t far_kind = Code_Kind(face[base + far_face * st]);
      const bool in_line = sg > 0 ? m > c0 : m < c1 - 1;
      if (in_line && far_kind != kFacePerf && far_kind != kFacePlate && far_kind != kFaceMsrc) {
        const double H = 0.5 * u * A * Cp;
        if (sg > 0) {
          const std::int64_t uu = base + (m - 1) * st;
          aph[p] += H * rho[p] * rd[m];
          a_lo[p] -= H * rho[uu] * rd[m];
          rhs[q] += H * rd[m + 1] * (double(rho[uu]) * th[uu] - double(rho[p]) * th[p]);
        } else {
          const std::int64_t uu = base + (m + 2) * st;
          aph[q] -= H * rho[q] * rd[m + 1];
          a_hi[q] += H * rho[uu] * rd[m + 1];
          rhs[p] -= H * rd[m] * (double(rho[uu]) * th[uu] - double(rho[q]) * th[q]);
        }
      }
    }
    if (fk == kFacePerf || fk == kFacePlate) {
      plate_face(h, x, ctx, a, b, m, p, q);
    } else {
      const double R = 0.5 * halves.sum(dd, lam, m, p, q);
      const double G1 = rd[m] / R, G2 = rd[m + 1] / R;
      aph[p] += G1;
      a_hi[p] -= G1;
      aph[q] += G2;
      a_lo[q] -= G2;
    }
  }
}

// The face by face loop over the same faces, each face reading the line's arrays through h and
// x, and asking the guard beside nested-block faces where the line has any (`near_interface`);
// Set_HeldFluidLineReads(false) takes it for every line, for the tests.
void inner_faces_by_face(const HeatBlock& h, const AxisArrays& x, const FaceContext& ctx, const MediumCp& medium_cp,
                         int a, int b, std::int64_t base, int c0, int c1, bool near_interface) {
  const TaskParams& t = task();
  const std::ptrdiff_t st = x.stride;
  auto P = [&](int m) { return base + m * st; };
  const std::int32_t* tri = IntField(IntArray::idTri).data();
  const auto& open_lo = TriFaceOpen[static_cast<std::size_t>(2 * (x.dir - 1))];
  const auto& open_hi = TriFaceOpen[static_cast<std::size_t>(2 * (x.dir - 1) + 1)];
  const double* const rd = &(*x.rd)[0];
  const double* const dd = &(*x.d)[0];
  const bool second = t.second;
  HalfResistances halves;
  for (int m = c0; m < c1; ++m) {
    const std::int64_t p = P(m), q = P(m + 1);
    if (near_interface && Beside_Interface(x, base, m)) continue;
    const std::int32_t fk = Code_Kind(x.face[p]);
    const double u = x.vel[p];
    if (fk == kFaceMsrc) {
      msrc_face(h, x, ctx, a, b, m, p, q, u);
      continue;
    }
    const int sg = u >= 0.0 ? 1 : -1;
    const int up = sg > 0 ? m : m + 1;
    const double A = std::min(open_hi[static_cast<std::size_t>(tri[p])], open_lo[static_cast<std::size_t>(tri[q])]);
    const double Cp = medium_cp.at(h, x.dir, up, a, b);
    const double Fl = u * A * Cp * double(h.rho[P(up)]);
    if (sg > 0) {
      h.aph[p] += Fl * rd[m];
      x.a_lo[q] -= Fl * rd[m + 1];
    } else {
      x.a_hi[p] += Fl * rd[m];
      h.aph[q] -= Fl * rd[m + 1];
    }
    if (second) {
      const int far_face = sg > 0 ? m - 1 : m + 1;
      const std::int32_t far_kind = Code_Kind(x.face[P(far_face)]);
      const bool in_line = sg > 0 ? m > c0 : m < c1 - 1;
      if (in_line && far_kind != kFacePerf && far_kind != kFacePlate && far_kind != kFaceMsrc) {
        const double H = 0.5 * u * A * Cp;
        if (sg > 0) {
          const std::int64_t uu = P(m - 1);
          h.aph[p] += H * h.rho[p] * rd[m];
          x.a_lo[p] -= H * h.rho[uu] * rd[m];
          h.rhs[q] += H * rd[m + 1] * (double(h.rho[uu]) * h.th[uu] - double(h.rho[p]) * h.th[p]);
        } else {
          const std::int64_t uu = P(m + 2);
          h.aph[q] -= H * h.rho[q] * rd[m + 1];
          x.a_hi[q] += H * h.rho[uu] * rd[m + 1];
          h.rhs[p] -= H * rd[m] * (double(h.rho[uu]) * h.th[uu] - double(h.rho[q]) * h.th[q]);
        }
      }
    }
    if (fk == kFacePerf || fk == kFacePlate) {
      plate_face(h, x, ctx, a, b, m, p, q);
    } else {
      const double R = 0.5 * halves.sum(dd, x.lam_lin, m, p, q);
      const double G1 = rd[m] / R, G2 = rd[m + 1] / R;
      h.aph[p] += G1;
      x.a_hi[p] -= G1;
      h.aph[q] += G2;
      x.a_lo[q] -= G2;
    }
  }
}

// Whether the fluid lines' inner faces take the loop of held reads (Set_HeldFluidLineReads).
bool held_fluid_reads = true;

// One line of plain-fluid cells c0..c1 along axis d through (a, b).
void fluid_line(const HeatBlock& h, const AxisArrays& x, const FaceContext& ctx, int a, int b, int c0, int c1,
                bool interfaces) {
  const TaskParams& t = task();
  const std::int64_t base = h.line_base(x.dir, a, b);
  const std::ptrdiff_t st = x.stride;
  auto P = [&](int m) { return base + m * st; };
  const MediumCp medium_cp;
  prefetch_end_values(h, x, a, b, c0, c1);
  // One scan of the faces the inner faces' guard reads answers it for the whole line when none
  // is an interface face (nearly every line); none is scanned on an axis without such faces.
  const bool near_interface = interfaces && Line_HasInterface(x, base, c0, c1);

  // Inner faces m | m + 1.
  if (near_interface || !held_fluid_reads) inner_faces_by_face(h, x, ctx, medium_cp, a, b, base, c0, c1, near_interface);
  else if (medium_cp.single()) inner_faces<true>(h, x, ctx, medium_cp, a, b, base, c0, c1);
  else inner_faces<false>(h, x, ctx, medium_cp, a, b, base, c0, c1);

  // The two ends, low first.
  for (int s : {-1, 1}) {
    const int c = s < 0 ? c0 : c1;
    const int mf = s < 0 ? c0 - 1 : c1;  // end face
    const int n = c + s;
    const int nn = std::clamp(c + 2 * s, 0, x.n + 1);
    const int tside = (s + 1) / 2;
    const std::int64_t pc = P(c), pn = P(n);
    const std::int32_t fk = Code_Kind(x.face[P(mf)]);
    const std::int32_t nkind = Code_Kind(h.code[pn]);
    // The end cell's face record, its wall values and the face's convection: formed only for the
    // faces that take terms (symmetry planes and the like end most lines).
    auto cell_face = [&] {
      FaceCell fc = Face_Cell(h, x, pc, c, tside, t.bDerv3);
      wall_values(fc, h.ijk(x.dir, c, a, b), tside == 0 ? x.face_lo : x.face_hi, true);
      return fc;
    };
    auto convection = [&] { return s * medium_cp.at(h.ijk(x.dir, c, a, b)) * x.vel[P(mf)]; };
    const double q = x.heat_pl[P(mf)];
    FaceTerms r;
    PoolReal& toward_n = s < 0 ? x.a_lo[pc] : x.a_hi[pc];
    PoolReal& toward_behind = s < 0 ? x.a_hi[pc] : x.a_lo[pc];
    if (nkind == kCellGhost && fk == kFaceCyclic) {
      // The partner is the other end of the block's line; its coefficient is the wrap-around
      // term the solvers apply.
      FaceCell fc = cell_face();
      const FaceCell fp = Cyclic_Partner(h, x, base, a, b, s, t.bDerv3);
      r = Heat_CyclicFace(ctx, s, fc, fp, convection());
      toward_n += r.aN;
    } else if (nkind == kCellGhost) {
      if (Face_HeatLink(fk) || (fk == kFaceFan && std::abs(q) > TinyReal)) {
        FaceCell fc = cell_face();
        r = Heat_BoundFace(ctx, s, x.face[P(mf)], fc, convection(), q, h.rho[pn]);
      } else if (fk == kFaceOpen || fk == kFaceFan) {
        FaceCell fc = cell_face();
        r = Heat_OpenFace(ctx, x.face[P(mf)], fc, convection(), h.rho[pn]);
      } else {
        continue;  // symmetry, unmarked and cyclic ends: adiabatic here
      }
      toward_n = 0;
      toward_behind += r.aX;
    } else if (fk == kFaceMsrc) {
      const std::int32_t e = Code_Index(x.face[P(mf)]);
      FaceCell fc = cell_face();
      r = Heat_MsrcEndFace(ctx, e, fc, convection(), double(Msrc_Orient(ctx, e) * s));
    } else if (nkind == kCellSolid || nkind == kCellPorous) {
      if (Beside_Interface(x, base, mf)) continue;
      FaceCell fc = cell_face();
      FaceCell fn = Face_Cell(h, x, pn, n, 1 - tside, t.bDerv3);
      wall_values(fn, h.ijk(x.dir, n, a, b), tside == 0 ? x.face_hi : x.face_lo, false);
      r = Heat_BodyFace(ctx, s, x.face[P(mf)], fc, fn, h.th[P(nn)], convection(), q);
      toward_n += r.aN;
      toward_behind += r.aX;
    } else {
      continue;
    }
    h.aph[pc] += r.aP;
    h.rhs[pc] += r.b;
  }
}

}  // namespace

void Set_HeldFluidLineReads(bool on) { held_fluid_reads = on; }

FaceCell Cyclic_Partner(const HeatBlock& h, const AxisArrays& x, std::int64_t base, int a, int b, int s, bool derv3) {
  const int m = s < 0 ? x.n : 1;
  const int t = s < 0 ? 1 : 0;  // the partner's face on the cyclic boundary
  FaceCell p = Face_Cell(h, x, base + m * x.stride, m, t, derv3);
  const std::array<int, 3> ijk = h.ijk(x.dir, m, a, b);
  p.Sc = Get_Sc(ijk[0], ijk[1], ijk[2], t == 0 ? x.face_lo : x.face_hi);
  p.Sp = Get_Sp(ijk[0], ijk[1], ijk[2], t == 0 ? x.face_lo : x.face_hi);
  return p;
}

void prefetch_end_values(const HeatBlock& h, const AxisArrays& x, int a, int b, int c0, int c1) {
  const std::array<int, 3> lo = h.ijk(x.dir, c0, a, b), hi = h.ijk(x.dir, c1, a, b);
  Prefetch_WallValues(lo[0], lo[1], lo[2], x.face_lo);
  Prefetch_WallValues(hi[0], hi[1], hi[2], x.face_hi);
}

FaceCell Face_Cell(const HeatBlock& h, const AxisArrays& x, std::int64_t p, int m, int t, bool derv3) {
  FaceCell c;
  c.code = h.code[p];
  c.r = (*x.rd)[m];
  Gradient_Weights(x, m, t, derv3, c.gF, c.gC, c.gN);
  c.T = h.th[p];
  const std::int64_t behind = t == 0 ? p + x.stride : p - x.stride;
  c.T_behind = h.th[behind];
  c.V = h.speed(x, p);
  c.stress = x.stress[p];
  c.lam = h.lam[p];
  c.lam_lin = x.lam_lin[p];
  c.lam_p = x.lam_p[p];
  c.mu = h.mu_gas[p];
  c.rho = h.rho[p];
  return c;
}

void Fluid_AxisCoefs(const HeatBlock& h, int d, const LineMarks& marks) {
  const AxisArrays& x = h.axis[static_cast<std::size_t>(d - 1)];
  const FaceContext ctx = Face_Context(h.ib, d);
  const GridBlock& g = grid();
  const bool interfaces = Faces_HaveInterface(x.face, h.view.size());
  for (std::int32_t e = 1; e <= std::max(1, g.N_VOLEL[h.ib]); ++e) {
    const VolElem& v = VolElemList(e, h.ib);
    // The entry's lines: box ranges across the axis (a outer for y and z is i, for x j).
    const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
    const int ax = d - 1;
    const int start = v.kind == kVolBlock ? lo[ax] : hi[ax] + 1;
    const int ia = d == 1 ? 1 : 0, ib = d == 3 ? 1 : 2;  // cross axes (a, b)
    const int a0 = lo[ia], a1 = hi[ia], b0 = lo[ib], b1 = hi[ib];
    if (start > x.n) continue;
    // Small boxes stay on the calling thread: a team costs more than their lines.
    const bool team = static_cast<long>(b1 - b0 + 1) * (a1 - a0 + 1) * x.n >= linear::min_parallel_cells();
    linear::parallel_for(team, b0, b1, [&](int bb) {
      for (int aa = a0; aa <= a1; ++aa) {
        const std::int64_t base = h.line_base(d, aa, bb);
        if (!marks.first_visit(base + start * x.stride, d)) continue;
        int end = start - 1;
        while (h.code[base + (end + 1) * x.stride] == 0) ++end;
        if (end < start) continue;
        fluid_line(h, x, ctx, aa, bb, start, end, interfaces);
      }
    });
  }
}

void Solid_AxisCoefs(const HeatBlock& h, int d, const CellBox& solid_cells) {
  const BoxFaces w = Box_Faces(h, solid_cells, d);
  if (w.f1 < w.f0) return;
  const AxisArrays& x = h.axis[static_cast<std::size_t>(d - 1)];
  const FaceContext ctx = Face_Context(h.ib, d);
  const TaskParams& t = task();
  const SolidStore& st = solids();
  const std::int32_t zbit = Solid_ZeroLamBit(d);
  const auto& rd = *x.rd;
  const auto& dd = *x.d;
  auto conj_solid = [&](CodeWord c) {
    if (Code_Kind(c) != kCellSolid) return false;
    const std::int32_t m = Code_Index(c);
    return !st.nonConj_SOLID(m, h.ib) && (st.type_SOLID(m, h.ib) & zbit) == 0;
  };
  for (int b = w.b0; b <= w.b1; ++b)
    for (int a = w.a0; a <= w.a1; ++a) {
      const std::int64_t base = h.line_base(d, a, b);
      for (int i = w.f0; i <= w.f1; ++i) {
        const std::int64_t p = base + i * x.stride, q = p + x.stride;
        const CodeWord C1 = h.code[p], C2 = h.code[q];
        if (Code_Kind(C1) != kCellSolid && Code_Kind(C2) != kCellSolid) continue;
        const CodeWord F = x.face[p];
        const std::int32_t fk = Code_Kind(F);
        if (fk == kFaceInterface) continue;
        if (C1 == C2) {
          if (!conj_solid(C1) || Solid_TypeOf(st.type_SOLID(Code_Index(C1), h.ib)) == 4) continue;
          if (Beside_Interface(x, base, i)) continue;
          if (fk == kFacePlate) {
            FaceCell f1 = Face_Cell(h, x, p, i, 1, t.bDerv3), f2 = Face_Cell(h, x, q, i + 1, 0, t.bDerv3);
            wall_values(f1, h.ijk(d, i, a, b), x.face_hi, false);
            wall_values(f2, h.ijk(d, i + 1, a, b), x.face_lo, false);
            // Inside a solid the plate meets half cells of the solid on both sides.
            f1.V = f2.V = 0.0;
            FaceContext inner = ctx;
            inner.wall_functions = false;
            inner.vacuum = false;
            FaceTerms t1, t2;
            Heat_PlateFace(inner, F, f1, f2, x.heat_pl[p], t1, t2);
            h.aph[p] += t1.aP;
            x.a_hi[p] += t1.aN;
            h.rhs[p] += t1.b;
            h.aph[q] += t2.aP;
            x.a_lo[q] += t2.aN;
            h.rhs[q] += t2.b;
          } else {
            const double R = 0.5 * (dd[i] / x.lam_p[p] + dd[i + 1] / x.lam_p[q]);
            const double G1 = rd[i] / R, G2 = rd[i + 1] / R;
            x.a_hi[p] -= G1;
            h.aph[p] += G1;
            h.aph[q] += G2;
            x.a_lo[q] -= G2;
          }
          continue;
        }
        for (int s : {-1, 1}) {
          const int c = s < 0 ? i + 1 : i;
          const std::int64_t pc = s < 0 ? q : p, pn = s < 0 ? p : q;
          if (!conj_solid(h.code[pc])) continue;
          const int n = c + s;
          const int nn = std::clamp(n + s, 0, x.n + 1);
          const int tside = (s + 1) / 2;
          const std::int32_t nkind = Code_Kind(h.code[pn]);
          // The solid cell's face record and wall values, formed only for the faces that take terms.
          auto cell_face = [&] {
            FaceCell fc = Face_Cell(h, x, pc, c, tside, t.bDerv3);
            wall_values(fc, h.ijk(d, c, a, b), tside == 0 ? x.face_lo : x.face_hi, true);
            return fc;
          };
          FaceTerms r;
          PoolReal& toward_n = s < 0 ? x.a_lo[pc] : x.a_hi[pc];
          PoolReal& toward_behind = s < 0 ? x.a_hi[pc] : x.a_lo[pc];
          if (nkind == kCellGhost && fk == kFaceCyclic) {
            FaceCell fc = cell_face();
            const FaceCell fp = Cyclic_Partner(h, x, base, a, b, s, t.bDerv3);
            r = Heat_CyclicFace(ctx, s, fc, fp, 0.0);
          } else if (nkind == kCellGhost) {
            if (!Face_HeatCrosses(fk)) {
              // An adiabatic side keeps a cooler face's Peltier heat in the cooler's own cell.
              if (fk == kFaceFree || fk == kFaceSymm) h.rhs[pc] -= Cooler_FaceFlux(ctx, h.code[pc], s) * rd[c];
              continue;
            }
            FaceCell fc = cell_face();
            fc.V = fc.stress = fc.lam = fc.mu = fc.rho = 0.0;
            fc.lam_lin = 1.0;
            r = Heat_BoundFace(ctx, s, F, fc, 0.0, x.heat_pl[p], 0.0);
            toward_n = 0;
          } else if (fk == kFaceMsrc) {
            const std::int32_t e = Code_Index(F);
            FaceCell fc = cell_face();
            r = Heat_MsrcEndFace(ctx, e, fc, double(x.vel[p]) * s, double(s * Msrc_Orient(ctx, e)));
          } else if (nkind == kCellCovered || Beside_Interface(x, base, i)) {
            continue;
          } else {
            FaceCell fc = cell_face();
            FaceCell fn = Face_Cell(h, x, pn, n, 1 - tside, t.bDerv3);
            wall_values(fn, h.ijk(d, n, a, b), tside == 0 ? x.face_hi : x.face_lo, false);
            r = Heat_BodyFace(ctx, s, F, fc, fn, h.th[base + nn * x.stride], 0.0, x.heat_pl[p]);
          }
          const std::int32_t m = Code_Index(h.code[pc]);
          if (Solid_TypeOf(st.type_SOLID(m, h.ib)) == 4) {
            // A compact model's face: its terms go to the model's network, not to the system.
            const std::array<int, 3> cijk = h.ijk(d, c, a, b);
            Delphi_AddFlux(h.ib, st.idDelphi_SOLID(m, h.ib), s * d, cijk[0], cijk[1], cijk[2], r.aP, r.aN, r.b);
            continue;
          }
          toward_behind += r.aX;
          toward_n += r.aN;
          h.aph[pc] += r.aP;
          h.rhs[pc] += r.b;
        }
      }
    }
}

}  // namespace solver::heat
