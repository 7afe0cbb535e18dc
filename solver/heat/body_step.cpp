#include "heat/body_step.hpp"

#include <omp.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "codes/face_rules.hpp"
#include "numkit/team_regions.hpp"
#include "core/numeric_constants.hpp"
#include "element-input/input_state.hpp"
#include "elements/arb_props.hpp"
#include "elements/coolers.hpp"
#include "elements/element_lists.hpp"
#include "elements/mass_sources.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/regions.hpp"
#include "elements/solids.hpp"
#include "elements/walls.hpp"
#include "errors/console.hpp"
#include "heat/cell_box.hpp"
#include "heat/body_bands.hpp"
#include "heat/directional_coefficients.hpp"
#include "heat/dissipation.hpp"
#include "heat/heat_state.hpp"
#include "heat/interface_flows.hpp"
#include "heat/line_marks.hpp"
#include "heat/porous_coefficients.hpp"
#include "marking/wall_table.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/conductivity.hpp"
#include "properties/temperature_control.hpp"
#include "properties/thermal_elements.hpp"
#include "properties/thermoelectric_coolers.hpp"
#include "radiation/radiation.hpp"
#include "radiation/radiation_state.hpp"
#include "state/control_table.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"
#include "systems/pool_systems.hpp"

namespace solver::heat {
namespace {

// Smallest difference that counts between two residual measures.
constexpr double kBalanceDominanceLimit = 2e-14;

void wall_values(FaceCell& c, const std::array<int, 3>& ijk, int s) {
  Get_ScSp(ijk[0], ijk[1], ijk[2], s, c.Sc, c.Sp);
  c.Tw = Has_WallEntries(ijk[0], ijk[1], ijk[2]) ? Get_Tw(ijk[0], ijk[1], ijk[2], s) : 0.0;
}

// A fixed-temperature wall holds its face at the wall's temperature, also where the cell does
// not conduct (a vacuum), so radiation sees the wall and not the cell.
bool fixed_wall(CodeWord face, std::int32_t ib, double& T) {
  if (Code_Kind(face) != kFaceWall || walls().type_WALL(Code_Index(face), ib) != 1) return false;
  T = walls().Value_WALL(Code_Index(face), ib);
  return true;
}

void set_tw(const std::array<int, 3>& c, int s, double T) { Set_TwWhereEntries(c[0], c[1], c[2], s, T); }

// A boundary face that no element serves: nothing crosses it.
bool adiabatic_side(std::int32_t face_kind) { return face_kind == kFaceFree || face_kind == kFaceSymm; }

bool fixed_solid(CodeWord c, std::int32_t ib) {
  return Code_Kind(c) == kCellSolid && solids().nonConj_SOLID(Code_Index(c), ib);
}

void add_fixed_heat(CodeWord c, std::int32_t ib, double heat) {
  double& sum = solids().qFlow_SOLID(Code_Index(c), ib);
#pragma omp atomic
  sum -= heat;
}

// Heat transfer coefficient of a surface cell (with the task item Calc_HTC): the face flux over
// the face's excess over the ambient (th_inf, stored relative to T_level by the task reader), at
// least 1 K.
void store_htc(const AxisArrays& x, std::int64_t p, double q, double Tf) {
  const TaskParams& t = task();
  if (!t.Calc_HTC) return;
  PoolReal* htc = Field(x.dir == 1 ? DoubleArray::bwh : x.dir == 2 ? DoubleArray::bsh : DoubleArray::buh).data();
  htc[p] = static_cast<PoolReal>(std::abs(q) / std::max(std::abs(Tf - t.th_inf), 1.0));
}

// What every fluid line of one axis reads alike, formed once an axis: a two-dimensional
// layer's lines across it are one cell long, some 1,600 of them a pass on a cavity.
struct AxisLineInputs {
  explicit AxisLineInputs(int dir)
      : tri(IntField(IntArray::idTri).data()), open_lo(TriFaceOpen_Lo(dir)), open_hi(TriFaceOpen_Hi(dir)) {}
  const std::int32_t* tri;
  const std::array<double, kTriCodes>& open_lo;
  const std::array<double, kTriCodes>& open_hi;
  MediumCp medium_cp;
  TwWriter tw;
};

// An end of a line that takes no terms: a ghost neighbour across a face that links no heat and
// passes no air (symmetry planes and adiabatic sides end most lines).
bool idle_end(std::int32_t face_kind, std::int32_t neighbour_kind) {
  return neighbour_kind == kCellGhost && face_kind != kFaceCyclic && !Face_HeatLink(face_kind) &&
         face_kind != kFaceOpen && face_kind != kFaceFan;
}

// An idle end's fluxes: none; the wall temperature is the end cell's.
void idle_end_fluxes(const HeatBlock& h, const AxisArrays& x, const AxisLineInputs& in, std::int64_t pf,
                     std::int64_t pc, const std::array<int, 3>& cijk, int wall_face) {
  x.cond[pf] = 0;
  x.conv[pf] = 0;
  in.tw.set(cijk[0], cijk[1], cijk[2], wall_face, h.th[pc]);
}

// The fluxes of an inner face m | m + 1 (p, q) of a fluid line that a mass source, a perforated
// plate or a plate serves, its convective flux conv[p] formed already from the upwind cell.
[[gnu::noinline]] void element_face(const HeatBlock& h, const AxisArrays& x, const FaceContext& ctx, int a, int b,
                                    int m, std::int64_t p, std::int64_t q, double u, double A) {
  const TaskParams& t = task();
  if (Code_Kind(x.face[p]) == kFaceMsrc) {
    // Each side exchanges with the source; the face keeps the side the source faces, and the
    // source's sum takes what it added between the two sides.
    FaceCell f1 = Face_Cell(h, x, p, m, 1, t.bDerv3), f2 = Face_Cell(h, x, q, m + 1, 0, t.bDerv3);
    wall_values(f1, h.ijk(x.dir, m, a, b), x.face_hi);
    wall_values(f2, h.ijk(x.dir, m + 1, a, b), x.face_lo);
    FaceTerms t1, t2;
    Heat_MsrcFace(ctx, x.face[p], u, f1, f2, t1, t2);
    const double qL = (t1.aP * f1.T + t1.b) / f1.r;    // leaving the low cell along +axis
    const double qR = -(t2.aP * f2.T + t2.b) / f2.r;   // entering the high cell along +axis
    const std::int32_t e = Code_Index(x.face[p]);
    const int o = Msrc_Orient(ctx, e);
    if ((u >= 0.0 ? 1 : -1) * o >= 0)
      x.conv[p] = static_cast<PoolReal>(A * Msrc_Cp(e) * u * mass_sources().T_MSRC(e, h.ib) *
                                        mass_sources().rho_MSRC(e, h.ib));
    const double face = o >= 1 ? qR : qL;
    x.cond[p] = static_cast<PoolReal>(face - double(x.conv[p]));
    // The radiation the front face passed on to its cell is none of the source's heat.
    const double c1u = Msrc_Cp(e) * u, os1 = double(o), os2 = double(-o);
    const double passed = Msrc_FrontRadiation(ctx, e, f1, c1u, os1) + Msrc_FrontRadiation(ctx, e, f2, -c1u, os2);
    Add_MsrcHeat(e, h.ib, (qR - qL - passed) * Face_Area(h, x.dir, a, b));
    // Each side's face as the source shows it: the return air of a unit is read there.
    set_tw(h.ijk(x.dir, m, a, b), x.face_hi, Msrc_FaceTemperature(ctx, e, f1, c1u, os1));
    set_tw(h.ijk(x.dir, m + 1, a, b), x.face_lo, Msrc_FaceTemperature(ctx, e, f2, -c1u, os2));
    return;
  }
  FaceCell f1 = Face_Cell(h, x, p, m, 1, t.bDerv3), f2 = Face_Cell(h, x, q, m + 1, 0, t.bDerv3);
  wall_values(f1, h.ijk(x.dir, m, a, b), x.face_hi);
  wall_values(f2, h.ijk(x.dir, m + 1, a, b), x.face_lo);
  FaceTerms t1, t2;
  Heat_PlateFace(ctx, x.face[p], f1, f2, x.heat_pl[p], t1, t2);
  const double qL = (t1.aP * f1.T + t1.aN * f2.T + t1.b) / f1.r, qR = -(t2.aP * f2.T + t2.aN * f1.T + t2.b) / f2.r;
  x.cond[p] = static_cast<PoolReal>(qL);
  // The two sides' face temperatures, each from its half cell.
  const double G1 = 2.0 * f1.lam_p * f1.r, G2 = 2.0 * f2.lam_p * f2.r;
  store_htc(x, p, qL, f1.T - qL / G1);
  store_htc(x, q, qR, f2.T + qR / G2);
  // What radiation sees of the plate on either side.
  if (ctx.radiation && !ctx.vacuum) {
    set_tw(h.ijk(x.dir, m, a, b), x.face_hi, f1.T - qL * Plate_HalfResistance(ctx, x.face[p], f1));
    set_tw(h.ijk(x.dir, m + 1, a, b), x.face_lo, f2.T + qR * Plate_HalfResistance(ctx, x.face[p], f2));
  }
}

// The fluxes of the inner faces c0 | c0 + 1 .. c1 - 1 | c1 of a fluid line starting at `base`,
// most of them served by no element. What they read is held in locals, which the element faces'
// calls leave as they are, so the loop need not read it again through h, x and in after each
// call it might make; with one medium (kOneMedium) its specific heat is read once. Each face's
// operations are those of the face by face loop, in its order; the half resistances are formed
// as HalfResistances forms them (a cell's quotient once, for the face on either side).
template <bool kOneMedium>
void inner_faces(const HeatBlock& h, const AxisArrays& x, const FaceContext& ctx, const AxisLineInputs& in, int a,
                 int b, std::int64_t base, int c0, int c1) {
  const std::int32_t *const face = x.face, *const tri = in.tri;
  const double *const open_lo = in.open_lo.data(), *const open_hi = in.open_hi.data();
  const PoolReal *const vel = x.vel, *const rho = h.rho, *const th = h.th, *const lam = x.lam_lin;
  PoolReal *const conv = x.conv, *const cond = x.cond;
  const double* const width = &(*x.d)[0];
  const std::ptrdiff_t stride = x.stride;
  const bool vacuum = ctx.vacuum;
  const double one_cp = kOneMedium ? in.medium_cp.at({}) : 0.0;  // any cell's, with one medium
  int half_cell = std::numeric_limits<int>::min();  // the cell whose high half is `half_high`
  double half_high = 0.0;
  for (int m = c0; m < c1; ++m) {
    const std::int64_t p = base + m * stride, q = base + (m + 1) * stride;
    const std::int32_t fk = Code_Kind(face[p]);
    const double u = vel[p];
    const std::int64_t pu = u >= 0.0 ? p : q;  // the upwind cell
    const double A = std::min(open_hi[tri[p]], open_lo[tri[q]]);
    const double cp = kOneMedium ? one_cp : in.medium_cp.at(h.ijk(x.dir, u >= 0.0 ? m : m + 1, a, b));
    conv[p] = static_cast<PoolReal>(cp * double(rho[pu]) * u * A * th[pu]);
    if (fk == kFaceMsrc || fk == kFacePerf || fk == kFacePlate) {
      element_face(h, x, ctx, a, b, m, p, q, u, A);
      continue;
    }
    const double low = half_cell == m ? half_high : width[m] / lam[p];
    half_high = width[m + 1] / lam[q];
    half_cell = m + 1;
    const double R = 0.5 * (low + half_high);
    cond[p] = static_cast<PoolReal>(vacuum ? 0.0 : (double(th[p]) - th[q]) / R);
  }
}

// The face by face loop over the same faces, each face reading the line's arrays through h, x
// and in (Set_HeldLineReads(false), for the tests).
void inner_faces_by_face(const HeatBlock& h, const AxisArrays& x, const FaceContext& ctx, const AxisLineInputs& in,
                         int a, int b, std::int64_t base, int c0, int c1) {
  auto P = [&](int m) { return base + m * x.stride; };
  const auto& dd = *x.d;
  const std::int32_t* tri = in.tri;
  const auto& open_lo = in.open_lo;
  const auto& open_hi = in.open_hi;
  const MediumCp& medium_cp = in.medium_cp;
  HalfResistances halves;
  for (int m = c0; m < c1; ++m) {
    const std::int64_t p = P(m), q = P(m + 1);
    const std::int32_t fk = Code_Kind(x.face[p]);
    const double u = x.vel[p];
    const int up = u >= 0.0 ? m : m + 1;
    const std::array<int, 3> cu = h.ijk(x.dir, up, a, b);
    const double A = std::min(open_hi[static_cast<std::size_t>(tri[p])], open_lo[static_cast<std::size_t>(tri[q])]);
    x.conv[p] = static_cast<PoolReal>(medium_cp.at(cu) * double(h.rho[P(up)]) * u * A * h.th[P(up)]);
    if (fk == kFaceMsrc || fk == kFacePerf || fk == kFacePlate) {
      element_face(h, x, ctx, a, b, m, p, q, u, A);
    } else {
      const double R = 0.5 * halves.sum(dd, x.lam_lin, m, p, q);
      x.cond[p] = static_cast<PoolReal>(ctx.vacuum ? 0.0 : (double(h.th[p]) - h.th[q]) / R);
    }
  }
}

// Whether the fluid lines' inner faces take the loop of held reads (Set_HeldLineReads).
bool held_line_reads = true;

// The fluxes of one fluid line c0..c1 along axis x through (a, b), from the solved th.
void flux_line(const HeatBlock& h, const AxisArrays& x, const FaceContext& ctx, const AxisLineInputs& in, int a, int b,
               int c0, int c1) {
  const TaskParams& t = task();
  const std::int64_t base = h.line_base(x.dir, a, b);
  auto P = [&](int m) { return base + m * x.stride; };
  const MediumCp& medium_cp = in.medium_cp;
  prefetch_end_values(h, x, a, b, c0, c1);
  if (!held_line_reads) inner_faces_by_face(h, x, ctx, in, a, b, base, c0, c1);
  else if (medium_cp.single()) inner_faces<true>(h, x, ctx, in, a, b, base, c0, c1);
  else inner_faces<false>(h, x, ctx, in, a, b, base, c0, c1);
  for (int s : {-1, 1}) {
    const int c = s < 0 ? c0 : c1;
    const int mf = s < 0 ? c0 - 1 : c1;
    const int n = c + s;
    const int nn = std::clamp(c + 2 * s, 0, x.n + 1);
    const int tside = (s + 1) / 2;
    const std::int64_t pc = P(c), pn = P(n), pf = P(mf);
    const CodeWord F = x.face[pf];
    const std::int32_t fk = Code_Kind(F);
    const std::int32_t nkind = Code_Kind(h.code[pn]);
    const std::array<int, 3> cijk = h.ijk(x.dir, c, a, b);
    const double qpl = x.heat_pl[pf];
    const int wall_face = tside == 0 ? x.face_lo : x.face_hi;
    // The ends that take no terms (symmetry planes and adiabatic sides end most lines, a fluid
    // neighbour's lines write the face), decided before the end cell's face record is formed.
    if (idle_end(fk, nkind)) {
      idle_end_fluxes(h, x, in, pf, pc, cijk, wall_face);
      continue;
    }
    if (nkind != kCellGhost && fk != kFaceMsrc && nkind != kCellSolid && nkind != kCellPorous) continue;
    const double cp = medium_cp.at(cijk);
    const double u = x.vel[pf];
    const double cu = s * cp * u;
    FaceCell fc = Face_Cell(h, x, pc, c, tside, t.bDerv3);
    wall_values(fc, cijk, tside == 0 ? x.face_lo : x.face_hi);
    FaceTerms r;
    double conv = 0.0;  // convective flux density along +axis
    std::optional<double> carried;  // the temperature the air takes through a boundary that passes it
    double Tn = h.th[pn];
    if (nkind == kCellGhost && fk == kFaceCyclic) {
      const FaceCell fp = Cyclic_Partner(h, x, base, a, b, s, t.bDerv3);
      r = Heat_CyclicFace(ctx, s, fc, fp, cu);
      Tn = fp.T;
      if (fixed_solid(fp.code, h.ib)) add_fixed_heat(fp.code, h.ib, (r.aP * fc.T + r.aN * Tn + r.b) / fc.r * Face_Area(h, x.dir, a, b));
      // Upwind between the two ends, with the end cell's density as the assembly has it.
      if (Code_Kind(fp.code) == kCellFluid || Code_Kind(fp.code) == kCellPorous)
        conv = cp * u * double(h.rho[pc]) * (cu > 0.0 ? fc.T : fp.T);
    } else if (nkind == kCellGhost) {
      if (Face_HeatLink(fk) || (fk == kFaceFan && std::abs(qpl) > TinyReal)) {
        r = Heat_BoundFace(ctx, s, F, fc, cu, qpl, h.rho[pn]);
      } else {  // an opening or a fan
        r = Heat_OpenFace(ctx, F, fc, cu, h.rho[pn]);
      }
      if (fk != kFaceWall) {
        // The convected temperature: extrapolated on outflow, the element's on inflow (from b).
        if (cu > 0.0) {
          carried = ctx.extr_near * fc.T + ctx.extr_far * fc.T_behind;
          conv = cp * u * double(h.rho[pc]) * *carried;
        } else if (r.b != 0.0 || r.aP != 0.0) {
          carried = Inflow_Temperature(ctx, F, fc, qpl);
          conv = *carried * cp * u * double(h.rho[pn]);
        }
      }
      Tn = 0.0;
    } else if (fk == kFaceMsrc) {
      const std::int32_t e = Code_Index(F);
      const double os = double(Msrc_Orient(ctx, e) * s);
      r = Heat_MsrcEndFace(ctx, e, fc, cu, os);
      const double leaving = (r.aP * fc.T + r.b) / fc.r;
      Add_MsrcHeat(e, h.ib, -(leaving + Msrc_FrontRadiation(ctx, e, fc, cu, os)) * Face_Area(h, x.dir, a, b));
      x.cond[pf] = static_cast<PoolReal>(s * leaving);
      x.conv[pf] = 0;
      // The face shows the air that crosses it: a unit's return air is read from it.
      in.tw.set(cijk[0], cijk[1], cijk[2], wall_face, Msrc_FaceTemperature(ctx, e, fc, cu, os));
      continue;
    } else if (nkind == kCellSolid || nkind == kCellPorous) {
      FaceCell fn = Face_Cell(h, x, pn, n, 1 - tside, t.bDerv3);
      wall_values(fn, h.ijk(x.dir, n, a, b), tside == 0 ? x.face_hi : x.face_lo);
      r = Heat_BodyFace(ctx, s, F, fc, fn, h.th[P(nn)], cu, qpl);
      if (nkind == kCellPorous) {
        const double rho_up = cu > 0.0 ? double(h.rho[pc]) : double(h.rho[pn]);
        const double Tup = cu > 0.0 ? ctx.extr_near * fc.T + ctx.extr_far * fc.T_behind
                                    : ctx.extr_near * fn.T + ctx.extr_far * double(h.th[P(nn)]);
        conv = cp * u * rho_up * Tup;
      }
    } else {
      continue;
    }
    const double q_total = (r.aP * fc.T + r.aX * fc.T_behind + r.aN * Tn + r.b) / fc.r;  // leaving c
    const double q_cond = q_total - s * conv;
    x.cond[pf] = static_cast<PoolReal>(s * q_cond);
    x.conv[pf] = static_cast<PoolReal>(conv);
    const OwnConduction own = Own_Conduction(ctx, s, F, fc, h.code[pn]);
    double Tf = 0.0;
    // A fan's, opening's or vent's face shows the air that crosses it: what the heat equation
    // convects out of the cell behind, or what comes in. The face's own-conduction
    // extrapolation showed air colder than the fan brings in, or than any cell it left.
    if (carried && Face_PassesAir(fk) && Code_Kind(fc.code) == kCellFluid) Tf = *carried;
    else if (!fixed_wall(F, h.ib, Tf)) Tf = Face_Temperature(own, fc, q_cond);
    in.tw.set(cijk[0], cijk[1], cijk[2], wall_face, Tf);
    store_htc(x, pc, q_cond, Tf);
    if (fixed_solid(h.code[pn], h.ib) && fk != kFacePlate) add_fixed_heat(h.code[pn], h.ib, q_total * Face_Area(h, x.dir, a, b));
  }
}

void Sweep_RHSTH(const HeatBlock& h) {
  const LineMarks marks(Field(DoubleArray::bph));  // the factor is spent once the solve is done
  for (int d = 1; d <= 3; ++d) {
    const AxisArrays& x = h.axis[static_cast<std::size_t>(d - 1)];
    const FaceContext ctx = Face_Context(h.ib, d);
    const AxisLineInputs inputs(d);
    for (std::int32_t e = 1; e <= std::max(1, grid().N_VOLEL[h.ib]); ++e) {
      const VolElem& v = VolElemList(e, h.ib);
      const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
      const int start = v.kind == kVolBlock ? lo[d - 1] : hi[d - 1] + 1;
      const int ia = d == 1 ? 1 : 0, ibx = d == 3 ? 1 : 2;
      if (start > x.n) continue;
      const bool team = static_cast<long>(hi[ibx] - lo[ibx] + 1) * (hi[ia] - lo[ia] + 1) * x.n >= linear::min_parallel_cells();
      linear::parallel_for(team, lo[ibx], hi[ibx], [&](int bb) {
        for (int aa = lo[ia]; aa <= hi[ia]; ++aa) {
          const std::int64_t base = h.line_base(d, aa, bb);
          if (!marks.first_visit(base + start * x.stride, d)) continue;
          int end = start - 1;
          while (h.code[base + (end + 1) * x.stride] == 0) ++end;
          if (end < start) continue;
          // A one-cell line between two idle ends (across a two-dimensional layer, 1,600 lines
          // a pass on a cavity): its two ends' stores, as flux_line makes them, without the
          // line's set-up.
          const std::int64_t below = base + (start - 1) * x.stride, pc = below + x.stride, above = pc + x.stride;
          if (end == start && idle_end(Code_Kind(x.face[below]), Code_Kind(h.code[below])) &&
              idle_end(Code_Kind(x.face[pc]), Code_Kind(h.code[above]))) {
            const std::array<int, 3> cijk = h.ijk(x.dir, start, aa, bb);
            for (const std::int64_t pf : {below, pc}) {
              x.cond[pf] = 0;
              x.conv[pf] = 0;
            }
            // Both faces show the cell's temperature: one look-up of its wall entries.
            inputs.tw.set_both(cijk[0], cijk[1], cijk[2], x.face_lo, x.face_hi, h.th[pc]);
            continue;
          }
          flux_line(h, x, ctx, inputs, aa, bb, start, end);
        }
      });
    }
  }
}

// Body report line of a conjugate SOLID body (index in 5 places on the screen, three digits in
// the listing) or POROUS body (three digits in both).
void body_line(bool solid, std::int32_t n, double R, double Tmax) {
  const TaskParams& t = task();
  if (t.cmd.noressb) return;
  const char* head = solid ? " Heat Trans. in SOLID #" : " Heat Trans.in POROUS #";
  // An index above 999 does not fit three digits: it is written in full.
  const std::string digits = n > 999 ? textio::I(n, 4) : textio::I(n, 3, 3);
  const auto write = [&](std::ostream& out, const std::string& idx) {
    out << head << idx << " MaxRes =" << textio::E(R, 9, 2) << " T_max-T_lev =" << textio::E(Tmax, 9, 2) << '\n';
  };
  write(console(), solid ? textio::I(n, 5) : digits);
  if (t.printFields) write(listing(), digits);
}

void body_reports(const HeatBlock& h, bool solids_now) {
  const ConstPoolView th = Field(DoubleArray::th), old = Field(DoubleArray::work_r), tau = Field(DoubleArray::tau),
                      scale = Field(DoubleArray::thScale);
  for (std::int32_t e = 2; e <= grid().N_VOLEL[h.ib]; ++e) {
    const VolElem& v = VolElemList(e, h.ib);
    const bool solid = solids_now && v.kind == kVolSolid && !solids().nonConj_SOLID(v.elem, h.ib);
    const bool porous_body = !solids_now && v.kind == kVolPorous && !porous().nonConj_POROUS(v.elem, h.ib);
    if (!solid && !porous_body) continue;
    double Tmax = 0.0, sum = 0.0, hottest = -std::numeric_limits<double>::infinity();
    for (int k = v.kBeg; k <= v.kEnd; ++k)
      for (int j = v.jBeg; j <= v.jEnd; ++j)
        for (int i = v.iBeg; i <= v.iEnd; ++i) {
          Tmax = std::max(Tmax, std::abs(double(th(i, j, k))));
          hottest = std::max(hottest, double(th(i, j, k)));
          if (tau(i, j, k) != 0) sum += std::abs(double(th(i, j, k)) - old(i, j, k)) / tau(i, j, k) * scale(i, j, k);
        }
    const double cells = double(v.iEnd - v.iBeg + 1) * (v.jEnd - v.jBeg + 1) * (v.kEnd - v.kBeg + 1);
    body_line(solid, v.elem, sum / cells, Tmax);
    if (task().steady) Record_BodyTemperature(h.ib, v.elem, solid, run_state().IterCount, hottest);
  }
}

// Face fluxes of every face along each axis that touches a conjugate solid and is not a
// solid-fluid face (the fluid lines wrote those). Only the faces of the box around the block's
// solid cells touch one: the walk keeps to it, in the order of the walk over every face.
void solid_fluxes(const HeatBlock& h) {
  const TaskParams& t = task();
  const SolidStore& st = solids();
  const CellBox box = Solid_CellBox(h);
  if (box.empty()) return;
  for (int d = 1; d <= 3; ++d) {
    const AxisArrays& x = h.axis[static_cast<std::size_t>(d - 1)];
    const FaceContext ctx = Face_Context(h.ib, d);
    const std::int32_t zbit = d == 1 ? kSolidZeroLamX : d == 2 ? kSolidZeroLamY : kSolidZeroLamZ;
    auto conj = [&](CodeWord c) {
      if (Code_Kind(c) != kCellSolid) return false;
      const std::int32_t m = Code_Index(c);
      return !st.nonConj_SOLID(m, h.ib) && (st.type_SOLID(m, h.ib) & zbit) == 0;
    };
    const BoxFaces w = Box_Faces(h, box, d);
    const auto& dd = *x.d;
    for (int b = w.b0; b <= w.b1; ++b)
      for (int a = w.a0; a <= w.a1; ++a) {
        const std::int64_t base = h.line_base(d, a, b);
        for (int i = w.f0; i <= w.f1; ++i) {
          const std::int64_t p = base + i * x.stride, q = p + x.stride;
          const CodeWord C1 = h.code[p], C2 = h.code[q];
          if (Code_Kind(C1) != kCellSolid && Code_Kind(C2) != kCellSolid) continue;
          const CodeWord F = x.face[p];
          if (Code_Kind(F) == kFaceInterface) continue;
          if (C1 == C2) {
            if (!conj(C1) || Solid_TypeOf(st.type_SOLID(Code_Index(C1), h.ib)) == 4) continue;
            if (Code_Kind(F) == kFacePlate) {
              FaceCell f1 = Face_Cell(h, x, p, i, 1, t.bDerv3), f2 = Face_Cell(h, x, q, i + 1, 0, t.bDerv3);
              wall_values(f1, h.ijk(d, i, a, b), x.face_hi);
              wall_values(f2, h.ijk(d, i + 1, a, b), x.face_lo);
              f1.V = f2.V = 0.0;
              FaceContext inner = ctx;
              inner.wall_functions = false;
              inner.vacuum = false;
              FaceTerms t1, t2;
              Heat_PlateFace(inner, F, f1, f2, x.heat_pl[p], t1, t2);
              x.cond[p] = static_cast<PoolReal>((t1.aP * f1.T + t1.aN * f2.T + t1.b) / f1.r);
            } else {
              const double R = 0.5 * (dd[i] / x.lam_p[p] + dd[i + 1] / x.lam_p[q]);
              x.cond[p] = static_cast<PoolReal>((double(h.th[p]) - h.th[q]) / R);
            }
            x.conv[p] = 0;
            continue;
          }
          for (int s : {-1, 1}) {
            const int c = s < 0 ? i + 1 : i;
            const std::int64_t pc = s < 0 ? q : p, pn = s < 0 ? p : q;
            if (!conj(h.code[pc])) continue;
            if (Solid_TypeOf(st.type_SOLID(Code_Index(h.code[pc]), h.ib)) == 4) {
              // A compact model's surface passes its heat as a source of the cell outside.
              if (h.code[pn] != 0) {
                x.cond[p] = 0;
                x.conv[p] = 0;
              }
              continue;
            }
            const std::int32_t nkind = Code_Kind(h.code[pn]);
            if (Code_Kind(F) == kFaceMsrc) {
              const std::int32_t e = Code_Index(F);
              FaceCell fc = Face_Cell(h, x, pc, c, (s + 1) / 2, t.bDerv3);
              wall_values(fc, h.ijk(d, c, a, b), s < 0 ? x.face_lo : x.face_hi);
              const double cu = double(x.vel[p]) * s, os = double(s * Msrc_Orient(ctx, e));
              const FaceTerms r = Heat_MsrcEndFace(ctx, e, fc, cu, os);
              const double leaving = (r.aP * fc.T + r.b) / fc.r;
              Add_MsrcHeat(e, h.ib, -(leaving + Msrc_FrontRadiation(ctx, e, fc, cu, os)) * Face_Area(h, d, a, b));
              if (h.code[pn] != 0) x.cond[p] = static_cast<PoolReal>(s * leaving);
              // The body's face behind the source, as radiation sees it.
              set_tw(h.ijk(d, c, a, b), s < 0 ? x.face_lo : x.face_hi, Msrc_FaceTemperature(ctx, e, fc, cu, os));
              continue;
            }
            if (h.code[pn] == 0 || nkind == kCellCovered) continue;  // fluid lines wrote it
            const int n = c + s, nn = std::clamp(n + s, 0, x.n + 1), tside = (s + 1) / 2;
            FaceCell fc = Face_Cell(h, x, pc, c, tside, t.bDerv3);
            const std::array<int, 3> cijk = h.ijk(d, c, a, b);
            const int wall_face = tside == 0 ? x.face_lo : x.face_hi;
            wall_values(fc, cijk, wall_face);
            FaceTerms r;
            double Tn = h.th[pn];
            double passed_on = 0.0;  // a cooler face's Peltier heat, on across the face
            CodeWord across = h.code[pn];  // the cell that takes what crosses the face
            if (nkind == kCellGhost && Code_Kind(F) == kFaceCyclic) {
              const FaceCell fp = Cyclic_Partner(h, x, base, a, b, s, t.bDerv3);
              r = Heat_CyclicFace(ctx, s, fc, fp, 0.0);
              Tn = fp.T;
              passed_on = Cooler_FaceFlux(ctx, fc.code, s);
              across = fp.code;
            } else if (nkind == kCellGhost) {
              const std::int32_t fk = Code_Kind(F);
              if (!Face_HeatCrosses(fk)) {
                x.cond[p] = 0;
                const double Wc = adiabatic_side(fk) ? Cooler_FaceFlux(ctx, fc.code, s) : 0.0;
                set_tw(cijk, wall_face,
                       Wc != 0.0 ? Face_Temperature(Own_Conduction(ctx, s, F, fc, h.code[pn]), fc, -Wc) : fc.T);
                continue;
              }
              fc.V = fc.stress = fc.lam = fc.mu = fc.rho = 0.0;
              fc.lam_lin = 1.0;
              r = Heat_BoundFace(ctx, s, F, fc, 0.0, x.heat_pl[p], 0.0);
              Tn = 0.0;
              passed_on = Cooler_FaceFlux(ctx, fc.code, s);
            } else {
              FaceCell fn = Face_Cell(h, x, pn, n, 1 - tside, t.bDerv3);
              wall_values(fn, h.ijk(d, n, a, b), tside == 0 ? x.face_hi : x.face_lo);
              r = Heat_BodyFace(ctx, s, F, fc, fn, h.th[base + nn * x.stride], 0.0, x.heat_pl[p]);
            }
            const double q_total = (r.aP * fc.T + r.aX * fc.T_behind + r.aN * Tn + r.b) / fc.r;
            x.cond[p] = static_cast<PoolReal>(s * (q_total + passed_on));
            x.conv[p] = 0;
            set_tw(cijk, wall_face, Face_Temperature(Own_Conduction(ctx, s, F, fc, h.code[pn]), fc, q_total));
            // A held body takes what reaches the face, the cooler face's heat with it.
            if (fixed_solid(across, h.ib) && Code_Kind(F) != kFacePlate)
              add_fixed_heat(across, h.ib, (q_total + Cooler_FaceFlux(ctx, fc.code, s)) * Face_Area(h, d, a, b));
          }
        }
      }
  }
}

// A conducting solid cell held at a fixed temperature through one face of the block's boundary:
// that face's heat from the rows of the column of conducting cells behind it, up to the first
// cell that is not one (their other faces, sources and pseudo-time storage). The direct form,
// the face's conductance times the difference to the wall, takes that difference between two
// temperatures that a conductance far above the cell's others holds within a few units of the
// pool's rounding: on a plate under a 0.1 mm aluminium body of one cell, 4e6 W/(m2 K) to the
// wall against 170 to the air, the face's heat came out 7 % high cell by cell, all one way, and
// the heat balance stood at 2 % of the heat. The faces inside the column, as large, cancel in
// its sum; its other faces take differences the pool resolves. A column with a second held face
// or a face that releases heat keeps the direct form.
void held_face_heat(const HeatBlock& h) {
  const TaskParams& t = task();
  if (!t.steady || t.Radiation || grid().N_TEC[h.ib] > 0) return;
  const WallStore& walls_of = walls();
  bool any_held = false;
  for (std::int32_t e = 1; e <= grid().N_WALL[h.ib]; ++e) any_held = any_held || walls_of.type_WALL(e, h.ib) == 1;
  if (!any_held) return;
  const CellBox box = Solid_CellBox(h);
  if (box.empty()) return;
  const SolidStore& st = solids();
  const BlockMetrics& m = grid().metrics[h.ib];
  const ConstPoolView th = Field(DoubleArray::th), old = Field(DoubleArray::work_r), tau = Field(DoubleArray::tau),
                      src = Field(DoubleArray::heat_src);
  const auto conducting = [&](std::int64_t p) {
    const CodeWord c = h.code[p];
    if (Code_Kind(c) != kCellSolid) return false;
    const std::int32_t n = Code_Index(c);
    return !st.nonConj_SOLID(n, h.ib) && Solid_TypeOf(st.type_SOLID(n, h.ib)) <= 2;
  };
  const auto held_face = [&](const AxisArrays& x, std::int64_t pf, std::int64_t pn) {
    const CodeWord F = x.face[pf];
    return Code_Kind(h.code[pn]) == kCellGhost && Code_Kind(F) == kFaceWall && walls_of.type_WALL(Code_Index(F), h.ib) == 1;
  };
  const auto flux = [](const AxisArrays& x, std::int64_t pf) { return double(x.conv[pf]) + x.cond[pf]; };
  // The column behind the cell at `first`, held through its face on side hs of axis hd.
  const auto close_column = [&](const std::array<int, 3>& first, int hd, int hs) {
    const std::int64_t pc = h.at(first[0], first[1], first[2]);
    if (!conducting(pc)) return;
    const AxisArrays& xh = h.axis[static_cast<std::size_t>(hd)];
    const std::int64_t held = hs < 0 ? pc - xh.stride : pc;
    if (!held_face(xh, held, pc + hs * xh.stride) || xh.heat_pl[held] != 0) return;
    std::array<int, 3> at = first;
    std::int64_t p = pc;
    double leaving = 0.0;  // what the column gives through its other faces, W
    for (;;) {
      const double w[3] = {m.dx[at[0]], m.dy[at[1]], m.dz[at[2]]};
      const double V = w[0] * w[1] * w[2];
      const std::int32_t n = Code_Index(h.code[p]);
      const double T0 = old(at[0], at[1], at[2]), t_p = tau(at[0], at[1], at[2]);
      if (!(t_p > 0)) return;
      leaving += double(src(at[0], at[1], at[2])) * V -
                 Solid_Cp(n, T0) * Solid_Density(n, T0) / t_p * (double(th(at[0], at[1], at[2])) - T0) * V;
      for (int d = 0; d < 3; ++d) {
        if (d == hd) continue;
        const AxisArrays& x = h.axis[static_cast<std::size_t>(d)];
        for (const int s : {-1, 1}) {
          const std::int64_t pf = s < 0 ? p - x.stride : p;
          if (x.heat_pl[pf] != 0 || held_face(x, pf, p + s * x.stride)) return;
          leaving -= s * flux(x, pf) * V / w[d];
        }
      }
      const int step = -hs;
      const std::int64_t pf = step < 0 ? p - xh.stride : p, pn = p + step * xh.stride;
      if (xh.heat_pl[pf] != 0) return;
      if (conducting(pn)) {
        p = pn;
        at[static_cast<std::size_t>(hd)] += step;
        continue;
      }
      if (held_face(xh, pf, pn)) return;
      leaving -= step * flux(xh, pf) * V / w[hd];
      break;
    }
    const double A = hd == 0 ? m.dy[first[1]] * m.dz[first[2]] : hd == 1 ? m.dx[first[0]] * m.dz[first[2]]
                                                                          : m.dx[first[0]] * m.dy[first[1]];
    xh.conv[held] = 0;
    xh.cond[held] = static_cast<PoolReal>(hs * leaving / A);
  };
  // Only the block's boundary holds such faces: the box's cells on each of its six sides.
  const int cells[3] = {h.ni, h.nj, h.nk};
  for (int d = 0; d < 3; ++d)
    for (const int s : {-1, 1}) {
      const int c = s < 0 ? 1 : cells[d];
      if (c < box.lo[static_cast<std::size_t>(d)] || c > box.hi[static_cast<std::size_t>(d)]) continue;
      const int a = (d + 1) % 3, b = (d + 2) % 3;
      const auto sa = static_cast<std::size_t>(a), sb = static_cast<std::size_t>(b);
      for (int q = std::max(1, box.lo[sb]); q <= std::min(cells[b], box.hi[sb]); ++q)
        for (int r = std::max(1, box.lo[sa]); r <= std::min(cells[a], box.hi[sa]); ++r) {
          std::array<int, 3> at{};
          at[static_cast<std::size_t>(d)] = c, at[sa] = r, at[sb] = q;
          close_column(at, d, s);
        }
    }
}

// Phase-change solids: every cell back onto the enthalpy curve.
void pcm_correction(const HeatBlock& h) {
  const SolidStore& st = solids();
  const double shift = task().T_ref;
  const ConstPoolView old = Field(DoubleArray::work_r);
  const PoolView th = Field(DoubleArray::th);
  for (std::int32_t n = 1; n <= grid().N_SOLID[h.ib]; ++n) {
    if (Solid_TypeOf(st.type_SOLID(n, h.ib)) != 5) continue;
    const std::int32_t e = st.iVol_SOLID(n, h.ib);
    if (e < 1) continue;
    const VolElem& v = VolElemList(e, h.ib);
    MeltingCurve m;
    m.Ts = st.TSolidus_PCM(n, h.ib);
    m.Tl = st.TLiquidus_PCM(n, h.ib);
    const double Tm = 0.5 * (m.Ts + m.Tl);
    m.Lv = st.LatentHeat_PCM(n, h.ib) * Solid_Density(n, Tm - shift);
    m.Cs = Solid_Density(n, m.Ts - shift) * Solid_Cp(n, m.Ts - shift);
    m.Cl = Solid_Density(n, m.Tl - shift) * Solid_Cp(n, m.Tl - shift);
    for (int i = v.iBeg; i <= v.iEnd; ++i)
      for (int j = v.jBeg; j <= v.jEnd; ++j)
        for (int k = v.kBeg; k <= v.kEnd; ++k) {
          const double T0 = double(old(i, j, k)), T1 = double(th(i, j, k));
          const double rc0 = Solid_Density(n, T0) * Solid_Cp(n, T0);
          th(i, j, k) = static_cast<PoolReal>(PCM_Temperature(m, T0 + shift, T1 + shift, rc0) - shift);
        }
  }
}

// Cold plates: the body temperature from the heat the coolant takes; the largest relative change.
double cold_plates(const HeatBlock& h) {
  SolidStore& st = solids();
  const PoolView th = Field(DoubleArray::th);
  double eCP = 0.0;
  for (std::int32_t n = 1; n <= grid().N_SOLID[h.ib]; ++n) {
    if (Solid_TypeOf(st.type_SOLID(n, h.ib)) != 3) continue;
    // The first values of the density and specific-heat tables (held below the table).
    const double c = st.frLiq_SOLID(n, h.ib) * Solid_Density(n, -1e300) * Solid_Cp(n, -1e300);
    if (c <= 0.0) continue;
    const double T = st.thLiq_SOLID(n, h.ib) - 0.5 * st.qFlow_SOLID(n, h.ib) / c;
    if (std::abs(T) > TinyReal) eCP = std::max(eCP, std::abs((st.T_SOLID(n, h.ib) - T) / T));
    st.T_SOLID(n, h.ib) = T;
    const std::int32_t e = st.iVol_SOLID(n, h.ib);
    if (e < 1) continue;
    const VolElem& v = VolElemList(e, h.ib);
    for (int k = v.kBeg; k <= v.kEnd; ++k)
      for (int j = v.jBeg; j <= v.jEnd; ++j)
        for (int i = v.iBeg; i <= v.iEnd; ++i) th(i, j, k) = static_cast<PoolReal>(T);
  }
  return eCP;
}

// Whether a cell of a body's or a covered kind is part of the balance.
[[gnu::noinline]] bool balanced_body(CodeWord c, std::int32_t kind, std::int32_t ib) {
  if (kind == kCellCovered) return false;
  if (kind == kCellSolid) return !solids().nonConj_SOLID(Code_Index(c), ib);
  return !porous().nonConj_POROUS(Code_Index(c), ib);
}

// Is the cell part of the balance (not a held body nor a covered cell)? The other kinds, the
// balance's every cell on most models, are answered where it is asked, without a call.
inline bool balanced_cell(CodeWord c, std::int32_t ib) {
  const std::int32_t kind = Code_Kind(c);
  if (kind != kCellCovered && kind != kCellSolid && kind != kCellPorous) return true;
  return balanced_body(c, kind, ib);
}

// Whether every entry of v[0, n) is zero, +0 or -0 (a NaN is not): the bits but the sign's ORed
// a chunk at a time, which the compiler takes in vector lanes where a compare per entry, with
// its branch, could not be; the first chunk with a bit set ends the scan.
bool all_zero(const PoolReal* v, std::int64_t n) {
  using Bits = std::conditional_t<sizeof(PoolReal) == 4, std::uint32_t, std::uint64_t>;
  constexpr Bits kMagnitude = ~(Bits(1) << (8 * sizeof(Bits) - 1));
  constexpr std::int64_t kChunk = 1024;
  for (std::int64_t lo = 0; lo < n; lo += kChunk) {
    const std::int64_t hi = std::min(n, lo + kChunk);
    Bits any = 0;
#pragma omp simd reduction(| : any)
    for (std::int64_t p = lo; p < hi; ++p) any |= std::bit_cast<Bits>(v[p]);
    if ((any & kMagnitude) != 0) return false;
  }
  return true;
}

// Net heat (W) leaving the current block through the outer faces of its active cells on the
// sides that bound the model (every side of block 1, the sides of a nested block that are not
// inside its parent).
double Sum_BlockBoundaryHeat(const HeatBlock& h, const std::array<int, 6>& range) {
  const BlockMetrics& m = grid().metrics[h.ib];
  const std::array<ConstPoolView, 3> q = {Field(DoubleArray::q_x), Field(DoubleArray::q_y), Field(DoubleArray::q_z)};
  const int n[3] = {h.ni, h.nj, h.nk};
  const std::array<const OffsetVector<double>*, 3> w = {&m.dx, &m.dy, &m.dz};
  double Qb = 0.0;
  for (int s = 0; s < 6; ++s) {
    if (Inner_Side(h.ib, s)) continue;
    const int d = s / 2, a = (d + 1) % 3, b = (d + 2) % 3;
    const int face = s % 2 == 0 ? range[static_cast<std::size_t>(s)] : n[d] - range[static_cast<std::size_t>(s)];
    const double sign = s % 2 == 0 ? -1.0 : 1.0;
    for (int qb = 1 + range[static_cast<std::size_t>(2 * b)]; qb <= n[b] - range[static_cast<std::size_t>(2 * b + 1)]; ++qb)
      for (int pa = 1 + range[static_cast<std::size_t>(2 * a)]; pa <= n[a] - range[static_cast<std::size_t>(2 * a + 1)];
           ++pa) {
        int c[3];
        c[d] = face;
        c[a] = pa;
        c[b] = qb;
        Qb += sign * double(q[static_cast<std::size_t>(d)](c[0], c[1], c[2])) * (*w[static_cast<std::size_t>(a)])[pa] *
              (*w[static_cast<std::size_t>(b)])[qb];
      }
  }
  return Qb;
}

// Whether the balance's cell sums go row by row (Set_BalanceRows).
bool balance_rows = true;

void Print_HeatBalance(const HeatBlock& h) {
  const TaskParams& t = task();
  HeatState& st = heat_state();
  const RunState& run = run_state();
  const BlockMetrics& m = grid().metrics[h.ib];
  const ConstPoolView th = Field(DoubleArray::th), old = Field(DoubleArray::work_r), tau = Field(DoubleArray::tau),
                      scale = Field(DoubleArray::thScale), src = Field(DoubleArray::heat_src);

  // The cells that belong to this block: a nested block's overlap layers belong to its parent.
  const std::array<int, 6> range = Active_Range(h.ib);
  const int i0 = 1 + range[0], i1 = h.ni - range[1], j0 = 1 + range[2], j1 = h.nj - range[3], k0 = 1 + range[4],
            k1 = h.nk - range[5];

  // dT/dt: every change counts, up or down; a non-finite temperature makes it NaN.
  double sum = 0.0;
  bool finite = true;
  for (int k = k0; k <= k1; ++k)
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        if (Code_Kind(h.cell(i, j, k)) == kCellCovered) continue;
        const double T = th(i, j, k);
        if (!std::isfinite(T)) finite = false;
        double d = std::abs(T - double(old(i, j, k)));
        if (d < 1e-5) d = 0.0;
        const double w = tau(i, j, k) != 0 ? d * scale(i, j, k) / tau(i, j, k) : 0.0;
        sum += w * w;
      }
  double dTdt = std::max(TinyReal, std::sqrt(sum / (double(h.ni) * h.nj * h.nk)));
  if (!finite) dTdt = std::numeric_limits<double>::quiet_NaN();

  const std::array<DoubleArray, 3> qn = {DoubleArray::q_x, DoubleArray::q_y, DoubleArray::q_z};
  const std::array<DoubleArray, 3> rn = {DoubleArray::work_rb, DoubleArray::work_g, DoubleArray::work_z};
  // The faces' heat fluxes, position by position on the team's shares.
  for (int d = 0; d < 3; ++d) {
    const AxisArrays& x = h.axis[static_cast<std::size_t>(d)];
    PoolReal* q = Field(qn[static_cast<std::size_t>(d)]).data();
    // Each face its own sum: neither the shares nor the lanes change a bit.
    const PoolReal *conv = x.conv, *cond = x.cond;
    For_BlockShares([q, conv, cond](std::int64_t lo, std::int64_t hi) {
#pragma omp simd
      for (std::int64_t p = lo; p < hi; ++p) q[p] = static_cast<PoolReal>(double(conv[p]) + cond[p]);
    });
  }
  if (t.Radiation)
    Rad_Balance(Field(DoubleArray::q_x), Field(DoubleArray::q_y), Field(DoubleArray::q_z), Field(rn[0]), Field(rn[1]),
                Field(rn[2]));

  if (grid().NBlocks == 1 || run.RunPass > st.HeatBal_Iter) {
    st.HeatBal_Out = st.HeatBal_Src = st.HeatBal_Bnd = 0.0;
    st.HeatBal_Iter = run.RunPass;
  }
  const ConstPoolView qx = Field(DoubleArray::q_x), qy = Field(DoubleArray::q_y), qz = Field(DoubleArray::q_z);
  double out = 0.0, srcsum = 0.0;
  // Cell by cell in the order of (k, j, i), each term's operations as written; a row reads its
  // arrays from one position a cell and its widths across the row once (the views' indices and
  // the width tables' bounds were formed again for every access), and whether the viscous heat
  // enters is known for the pass.
  if (!balance_rows) {  // the cell by cell loop through the views (Set_BalanceRows(false), for the tests)
    for (int k = k0; k <= k1; ++k)
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
          if (!balanced_cell(h.cell(i, j, k), h.ib)) continue;
          out += (double(qx(i, j, k)) - qx(i - 1, j, k)) * m.dy[j] * m.dz[k] +
                 (double(qy(i, j, k)) - qy(i, j - 1, k)) * m.dx[i] * m.dz[k] +
                 (double(qz(i, j, k)) - qz(i, j, k - 1)) * m.dx[i] * m.dy[j];
          srcsum += double(src(i, j, k)) * m.dx[i] * m.dy[j] * m.dz[k];
          if (st.ViscousHeating && Code_Kind(h.cell(i, j, k)) != kCellSolid)
            srcsum += Calc_Dissipation(h, i, j, k, Dissipation_Viscosity(h.at(i, j, k))) * m.dx[i] * m.dy[j] * m.dz[k];
        }
  } else {
    const bool viscous = st.ViscousHeating;
    const double* const dx = &m.dx[0];
    const std::ptrdiff_t sj = qx.row_stride(), sk = qx.plane_stride();
    for (int k = k0; k <= k1; ++k)
      for (int j = j0; j <= j1; ++j) {
        const double dyj = m.dy[j], dzk = m.dz[k];
        const std::int64_t row = qx.index(0, j, k);
        const std::int32_t* const code = h.code + h.at(0, j, k);
        const PoolReal *const fx = qx.data() + row, *const fy = qy.data() + row, *const fz = qz.data() + row,
                       *const heat = src.data() + row;
        for (int i = i0; i <= i1; ++i) {
          if (!balanced_cell(code[i], h.ib)) continue;
          out += (double(fx[i]) - fx[i - 1]) * dyj * dzk + (double(fy[i]) - fy[i - sj]) * dx[i] * dzk +
                 (double(fz[i]) - fz[i - sk]) * dx[i] * dyj;
          srcsum += double(heat[i]) * dx[i] * dyj * dzk;
          if (viscous && Code_Kind(code[i]) != kCellSolid)
            srcsum += Calc_Dissipation(h, i, j, k, Dissipation_Viscosity(h.at(i, j, k))) * dx[i] * dyj * dzk;
        }
      }
  }
  // Heat released on inner faces, unless both cells are held bodies or the face is an
  // insulating plate. Most models release none along an axis: one pass in memory order says
  // so, where the walk in line order reads a cache line a face along y and z. Along an axis that
  // holds some, the team marks the planes of lines with a face of heat, and the sum, on this
  // thread in its order, walks only them. Kept from pass to pass, so only a larger block
  // allocates.
  const std::int64_t faces = h.view.size();
  static std::vector<unsigned char> plane_heat;
  const bool team = linear::block_takes_teams(h.ni, h.nj, h.nk);
  for (int d = 1; d <= 3; ++d) {
    const AxisArrays& x = h.axis[static_cast<std::size_t>(d - 1)];
    if (all_zero(x.heat_pl, faces)) continue;
    const int na = d == 1 ? h.nj : h.ni, nb = d == 3 ? h.nj : h.nk;
    plane_heat.assign(static_cast<std::size_t>(nb) + 1, 0);
    linear::parallel_for(team, 1, nb, [&h, &x, d, na, marks = plane_heat.data()](int b) {
      for (int a = 1; a <= na; ++a) {
        const std::int64_t base = h.line_base(d, a, b);
        for (int i = 1; i < x.n; ++i)
          if (x.heat_pl[base + i * x.stride] != 0) {
            marks[b] = 1;
            return;
          }
      }
    });
    for (int b = 1; b <= nb; ++b) {
      if (plane_heat[static_cast<std::size_t>(b)] == 0) continue;
      for (int a = 1; a <= na; ++a) {
        const std::int64_t base = h.line_base(d, a, b);
        for (int i = 1; i < x.n; ++i) {
          const std::int64_t p = base + i * x.stride;
          const double qpl = x.heat_pl[p];
          if (qpl == 0.0) continue;
          if (!balanced_cell(h.code[p], h.ib) && !balanced_cell(h.code[p + x.stride], h.ib)) continue;
          const CodeWord F = x.face[p];
          if (Code_Kind(F) == kFacePlate && plates().type_PLATE(Code_Index(F), h.ib) == 4) continue;
          srcsum += qpl * Face_Area(h, d, a, b);
        }
      }
    }
  }
  // Heat the mass sources added between the sides of their faces.
  for (std::int32_t n = 1; n <= grid().N_MSRC[h.ib]; ++n) srcsum += mass_sources().QTotal_MSRC(n, h.ib);
  // The coolers' Peltier heats, released on their faces (their Joule heat is in heat_src).
  for (std::int32_t n = 1; n <= grid().N_TEC[h.ib]; ++n)
    srcsum += coolers().QPeltCold_TEC(n, h.ib) + coolers().QPeltHot_TEC(n, h.ib);
  // Heat taken by held solids. With several blocks a body's heat is complete only once every
  // block's interfaces have charged it, so block 1 (finished last) counts every block's bodies.
  auto held_heat = [&](std::int32_t ib) {
    for (std::int32_t n = 1; n <= grid().N_SOLID[ib]; ++n)
      if (solids().nonConj_SOLID(n, ib)) srcsum += solids().qFlow_SOLID(n, ib);
  };
  if (grid().NBlocks == 1) held_heat(h.ib);
  else if (h.ib == 1)
    for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) held_heat(ib);
  // The model-wide heat records belong to no block: they enter once, with block 1.
  if (h.ib == 1)
    for (const ArbPropRecord& r : arb_props()) srcsum += r.Power;
  st.HeatBal_Out += out;
  st.HeatBal_Src += srcsum;
  if (grid().NBlocks > 1) {
    // Several blocks: what leaves the model through the blocks' outer sides replaces the
    // cell sums, whose interface faces would count the same heat once from each side.
    st.HeatBal_Bnd += Sum_BlockBoundaryHeat(h, range);
    if (h.ib == 1) st.HeatBal_Out = st.HeatBal_Bnd;
  }

  // The heat the model carries: its sources' and what the units' supplies add to or take from
  // the air they return (a room's racks and coolers carry it all).
  const RunTrackers& tr = trackers();
  double law_in = 0.0, law_out = 0.0;
  for (std::int32_t ib = 1; h.ib == 1 && ib <= grid().NBlocks; ++ib)
    for (std::int32_t n = 1; n <= grid().N_MSRC[ib]; ++n) {
      const double q = MassSource_LawHeat(n, ib);
      (q > 0.0 ? law_in : law_out) += q;
    }
  const double Q = std::max(std::abs(tr.SumIn + law_in), std::abs(tr.SumOut + law_out));
  const double rad_imbalance = t.Radiation ? radiation_tables().RadBalanceTotal : 0.0;
  double eQ = st.HeatBal_Out, dRad = 0.0;
  if (h.ib == 1) {
    const double E = st.HeatBal_Out - st.HeatBal_Src - rad_imbalance;
    eQ = Q > 0.001 ? std::abs(E / Q) / 10.0 : std::abs(E) / 10.0;
    st.HeatBal_Out = eQ;
    dRad = rad_imbalance;
  }
  const double eRad = t.Radiation ? radiation_state().RadResidual : 0.0;
  // The coolers' and the TC units' change measures hold the run open while a target-mode cooler
  // probes its currents or the TC iteration runs its experiments.
  const double eCP = cold_plates(h), eHSRC = HsrcPowerChange(), eTEC = cooler_pass().TecChange, eTC = TcError();
  // Written piece by piece: each field fits a short string, the lines would not.
  const auto write = [&](std::ostream& out) {
    out << "  Q    :" << textio::E(Q, 9, 2) << ", dT/dt:" << textio::E(dTdt, 9, 2) << ", eQ   :" << textio::E(eQ, 9, 2)
        << ", eRad :" << textio::E(eRad, 9, 2) << '\n';
    out << "  eCP  :" << textio::E(eCP, 9, 2) << ", eHSRC:" << textio::E(eHSRC, 9, 2) << ", eTEC :"
        << textio::E(eTEC, 9, 2) << ", dRad :" << textio::E(dRad, 9, 2) << ", eTC  :" << textio::E(eTC, 9, 2) << '\n';
  };
  write(console());
  if (t.printFields && t.cmd.verbose) write(listing());
  st.last_dTdt = dTdt;
  st.last_eQ = eQ;
  st.last_Q = Q;

  double R = std::max({dTdt, eCP, eRad, eHSRC, eTEC, eTC});
  if (std::isnan(dTdt)) R = dTdt;
  if (h.ib == 1) {
    if (run.RunPass < 3) {
      eQ = std::min(1.0, eQ);
      st.HeatBal_Out = eQ;
    }
    TaskParams& tw = task();
    if (dTdt < eQ && eQ > 100.0 * dTdt && heat_solve().NIter < 10 && tw.Prec_heat > 1e-6) tw.Prec_heat *= 0.5;
    if (!std::isnan(R)) R = std::max(R, eQ);
    // The TC iteration dominates the residual: its experiments need settled states, so the
    // heat step stops rescaling itself and keeps the scale it has reached.
    const bool tc_running = element_input::input_state().TCtrl_Switch && tw.TcState == 2;
    if (tc_running && R < kBalanceDominanceLimit + eTC) {
      tw.autoHeat = false;
      tw.MIterHeatBlk = tw.HeatTauFactor;
    }
  }
  Store_MaxRHS(5, 1, h.ib, R, 0, 0, 0);
}

}  // namespace

void Update_T_Limited() {
  const TaskParams& t = task();
  const PoolView th = Field(DoubleArray::th);
  const FieldView<double> r8 = ThR8Field();
  const bool limit = t.steady && t.Radiation;
  // Cells are independent: planes on the step's team give the same values for any team.
  linear::parallel_for(linear::block_takes_teams(th.ni(), th.nj(), th.nk()), 1, th.nk(), [th, r8, limit](int k) {
    for (int j = 1; j <= th.nj(); ++j)
      for (int i = 1; i <= th.ni(); ++i) {
        const double old = th(i, j, k), now = r8(i, j, k);
        const double d = now - old;
        th(i, j, k) = static_cast<PoolReal>(limit && std::abs(d) > 1000.0 ? old + std::copysign(1000.0, d) : now);
      }
  });
}

double PCM_Temperature(const MeltingCurve& m, double T0, double T1, double rc0) {
  const double Tm = 0.5 * (m.Ts + m.Tl), D = m.Cs - m.Cl;
  const double G = m.Lv / (m.Tl - m.Ts) + 0.5 * (m.Cs + m.Cl);
  auto h = [&](double T) {
    if (T <= m.Ts) return m.Cs * T;
    if (T < m.Tl) return m.Cs * m.Ts + (T - m.Ts) * G;
    return m.Cl * T + Tm * D + m.Lv;
  };
  const double h1 = rc0 * (T1 - T0) + h(T0);
  if (h1 <= m.Cs * m.Ts) return h1 / m.Cs;
  if (h1 >= h(m.Tl)) return (h1 - m.Lv - Tm * D) / m.Cl;
  return (h1 + m.Ts * (m.Lv / (m.Tl - m.Ts) - 0.5 * D)) / G;
}

void Set_HeldLineReads(bool on) { held_line_reads = on; }
void Set_BalanceRows(bool on) { balance_rows = on; }

void Solv_HeatBodies() {
  Calc_TempScale(Field(DoubleArray::th));
  const auto at = [](DoubleArray a) { return Field(a).data(); };
  Clear_BlockArrays({at(DoubleArray::work_rb), at(DoubleArray::work_g), at(DoubleArray::work_z), at(DoubleArray::bwh),
                     at(DoubleArray::bsh), at(DoubleArray::buh)});
  const HeatBlock h = HeatBlock::current();
  if (task().SolvePass == 1) Sweep_RHSTH(h);
  body_reports(h, true);
  solid_fluxes(h);
  pcm_correction(h);
  if (task().SolvePass == 1) {
    Porous_Fluxes(h);
    body_reports(h, false);
  }
  held_face_heat(h);
  if (grid().NBlocks > 1) Update_WallTemp();
  Print_HeatBalance(h);
}

}  // namespace solver::heat
