#include "heat/interface_kernels.hpp"

#include <cmath>

#include "codes/code_word.hpp"
#include "codes/face_rules.hpp"
#include "core/numeric_constants.hpp"
#include "elements/regions.hpp"
#include "elements/solids.hpp"
#include "elements/walls.hpp"
#include "heat/heat_block.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::heat {
namespace {

struct AxisNames {
  IntArray face;
  DoubleArray vel, lam_lin, lam_p, stress, heat_pl;
};

AxisNames axis_names(int d) {
  if (d == 1)
    return {IntArray::idFaceX, DoubleArray::u, DoubleArray::lam_lin_X, DoubleArray::lam_l_X_p, DoubleArray::stressX,
            DoubleArray::heatPL_X};
  if (d == 2)
    return {IntArray::idFaceY, DoubleArray::v, DoubleArray::lam_lin_Y, DoubleArray::lam_l_Y_p, DoubleArray::stressY,
            DoubleArray::heatPL_Y};
  return {IntArray::idFaceZ, DoubleArray::w, DoubleArray::lam_lin_Z, DoubleArray::lam_l_Z_p, DoubleArray::stressZ,
          DoubleArray::heatPL_Z};
}

struct Ijk {
  int i = 0, j = 0, k = 0;
  int& operator[](int d) { return d == 0 ? i : d == 1 ? j : k; }
  int operator[](int d) const { return d == 0 ? i : d == 1 ? j : k; }
};

bool plate_or_perf(CodeWord f) { return Code_Kind(f) == kFacePlate || Code_Kind(f) == kFacePerf; }
bool flowing(CodeWord c) { return c == 0 || Code_Kind(c) == kCellPorous; }

// The wall sources and stored temperature of face s of cell c of block ib (0 without entries).
void wall_values(FaceCell& f, std::int32_t ib, const Ijk& c, int s) {
  WallTable& t = wall_table();
  if (!t.blocks.contains(ib)) return;
  BlockWalls& w = t.blocks[ib];
  if (w.index.empty() || c.i < 0 || c.j < 0 || c.k < 0 || c.i > w.ni + 1 || c.j > w.nj + 1 || c.k > w.nk + 1) return;
  const std::int32_t first = w.Index()(c.i, c.j, c.k);
  if (first == 0) return;
  f.Sc = w.Sc[first + s];
  f.Sp = w.Sp[first + s];
  f.Tw = w.Tw[first + s];
}

// Cell c of block ib as the kernels see it toward its face on side t (0 low, 1 high) along d.
FaceCell face_cell(std::int32_t ib, int d, const Ijk& c, int t, bool derv3, bool solved) {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[ib];
  const AxisNames nm = axis_names(d);
  FaceCell f;
  f.code = IntField(IntArray::idCell, ib)(c.i, c.j, c.k);
  const int a = c[d - 1];
  AxisArrays ax;
  ax.n = d == 1 ? g.Ni[ib] : d == 2 ? g.Nj[ib] : g.Nk[ib];
  ax.d = d == 1 ? &m.dx : d == 2 ? &m.dy : &m.dz;
  f.r = (d == 1 ? m.rdx : d == 2 ? m.rdy : m.rdz)[a];
  Gradient_Weights(ax, a, t, derv3, f.gF, f.gC, f.gN);
  Ijk b = c;
  b[d - 1] += t == 0 ? 1 : -1;
  if (solved) {
    const FieldView<double> T = ThR8Field(ib);
    f.T = T(c.i, c.j, c.k);
    f.T_behind = T(b.i, b.j, b.k);
  } else {
    const ConstPoolView T = Field(DoubleArray::th, ib);
    f.T = T(c.i, c.j, c.k);
    f.T_behind = T(b.i, b.j, b.k);
  }
  // Tangential speed from the two other velocity components on both faces of the cell.
  const ConstPoolView u = Field(DoubleArray::u, ib), v = Field(DoubleArray::v, ib), w = Field(DoubleArray::w, ib);
  double s1 = 0.0, s2 = 0.0;
  if (d == 1) {
    s1 = double(v(c.i, c.j, c.k)) + v(c.i, c.j - 1, c.k);
    s2 = double(w(c.i, c.j, c.k)) + w(c.i, c.j, c.k - 1);
  } else if (d == 2) {
    s1 = double(u(c.i, c.j, c.k)) + u(c.i - 1, c.j, c.k);
    s2 = double(w(c.i, c.j, c.k)) + w(c.i, c.j, c.k - 1);
  } else {
    s1 = double(u(c.i, c.j, c.k)) + u(c.i - 1, c.j, c.k);
    s2 = double(v(c.i, c.j, c.k)) + v(c.i, c.j - 1, c.k);
  }
  f.V = 0.5 * std::sqrt(s1 * s1 + s2 * s2);
  f.stress = Field(nm.stress, ib)(c.i, c.j, c.k);
  f.lam = Field(DoubleArray::lam, ib)(c.i, c.j, c.k);
  f.lam_lin = Field(nm.lam_lin, ib)(c.i, c.j, c.k);
  f.lam_p = Field(nm.lam_p, ib)(c.i, c.j, c.k);
  f.mu = Field(DoubleArray::mu_GAS, ib)(c.i, c.j, c.k);
  f.rho = Field(DoubleArray::rho, ib)(c.i, c.j, c.k);
  return f;
}

}  // namespace

IfaceTerms Iface_Terms(const ZonalFace& e, const ZonalConn& w, bool solved) {
  IfaceTerms r;
  const std::int32_t ib = grid().CurBlock;
  const int d = Axis_Of_Code(e.axisCode), l = e.side, s = -l;
  const int t_own = s < 0 ? 0 : 1;
  const Ijk own{e.i, e.j, e.k}, nbc{w.i, w.j, w.k};
  Ijk fi = own, gi = nbc;
  if (l > 0) --fi[d - 1];
  else --gi[d - 1];
  const AxisNames nm = axis_names(d);
  const CodeWord c = IntField(IntArray::idCell, ib)(own.i, own.j, own.k);
  const CodeWord c2 = IntField(IntArray::idCell, w.nb)(nbc.i, nbc.j, nbc.k);
  const std::int32_t k2 = Code_Kind(c2);
  if (k2 == kCellCovered) return r;
  const CodeWord F = IntField(nm.face, ib)(fi.i, fi.j, fi.k);
  const CodeWord F2 = IntField(nm.face, w.nb)(gi.i, gi.j, gi.k);
  const bool ghost = k2 == kCellGhost;
  const bool element = plate_or_perf(F) || plate_or_perf(F2);
  const double q_own = Field(nm.heat_pl, ib)(fi.i, fi.j, fi.k), q_nb = Field(nm.heat_pl, w.nb)(gi.i, gi.j, gi.k);
  // The face's heat, the same from both sides: the parent's value unless only the nested
  // block's face holds one.
  const double q_low = ib < w.nb ? q_own : q_nb, q_high = ib < w.nb ? q_nb : q_own;
  const double q_face = q_low != 0.0 ? q_low : q_high;
  // Two flowing cells with nothing on the face exchange by plain conduction and convection;
  // with heat released on the face, the kernel shares it between their half cells.
  const TaskParams& tp = task();
  const bool flowing_pair = !ghost && !element && flowing(c) && flowing(c2);
  if (flowing_pair && (q_face == 0.0 || tp.medium() == MediumType::vacuum)) return r;
  r.kernel = true;
  r.ctx = Face_Context(ib, d);
  r.ctx.other_ib = w.nb;
  r.own = face_cell(ib, d, own, t_own, tp.bDerv3, false);
  const int own_face = 2 * (d - 1) + t_own, nb_face = 2 * (d - 1) + 1 - t_own;
  wall_values(r.own, ib, own, own_face);

  if (ghost) {
    // A nested side on the parent's boundary: the parent's element there acts on the cell.
    r.boundary = true;
    r.face = F2;
    r.face_ib = w.nb;
    r.ctx.face_ib = w.nb;
    const double q = q_own != 0.0 ? q_own : q_nb;
    const std::int32_t fk = Code_Kind(F2);
    FaceCell& fc = r.own;
    const bool solid = Code_Kind(c) == kCellSolid;
    if (!Face_HeatCrosses(fk)) {
      // Symmetry or an unmarked side: nothing crosses; a cooler face keeps its heat in its cell.
      const double Wc = solid ? Cooler_FaceFlux(r.ctx, c, s) : 0.0;
      r.t.b = -Wc * fc.r;
      r.passed_on = Wc;
      return r;
    }
    if (fk == kFaceWall && walls().type_WALL(Code_Index(F2), w.nb) == 1) {
      r.fixed_wall = true;
      r.T_wall = walls().Value_WALL(Code_Index(F2), w.nb);
    }
    if (solid) {
      // A solid's face: conduction to the element, no flow, no wall function.
      fc.V = fc.stress = fc.lam = fc.mu = fc.rho = 0.0;
      fc.lam_lin = 1.0;
      r.t = Heat_BoundFace(r.ctx, s, F2, fc, 0.0, q, 0.0);
      r.passed_on = Cooler_FaceFlux(r.ctx, c, s);
      return r;
    }
    const double u = Field(nm.vel, ib)(fi.i, fi.j, fi.k);
    const double cp = Region_Cp(own.i, own.j, own.k);
    const double cu = s * cp * u;
    const double rho_in = Field(DoubleArray::rho, w.nb)(nbc.i, nbc.j, nbc.k);
    if (Face_HeatLink(fk) || (fk == kFaceFan && std::abs(q) > TinyReal))
      r.t = Heat_BoundFace(r.ctx, s, F2, fc, cu, q, rho_in);
    else
      r.t = Heat_OpenFace(r.ctx, F2, fc, cu, rho_in);
    if (fk != kFaceWall) {
      // The convected temperature: extrapolated on outflow, the element's on inflow.
      if (cu > 0.0)
        r.conv = cp * u * fc.rho * (r.ctx.extr_near * fc.T + r.ctx.extr_far * fc.T_behind);
      else if (r.t.b != 0.0 || r.t.aP != 0.0)
        r.conv = Inflow_Temperature(r.ctx, F2, fc, q) * cp * u * rho_in;
    }
    return r;
  }

  FaceCell n = face_cell(w.nb, d, nbc, 1 - t_own, tp.bDerv3, solved);
  wall_values(n, w.nb, nbc, nb_face);
  r.T2 = n.T;
  double q = q_face;
  if (plate_or_perf(F)) {
    r.face = F;
    r.face_ib = ib;
    q = q_own;
  } else if (plate_or_perf(F2)) {
    r.face = F2;
    r.face_ib = w.nb;
    q = q_nb;
  }
  r.ctx.face_ib = r.face_ib;
  if (flowing_pair) {
    // No wall between the two: the fluid halves conduct with the fluid's effective conductivity.
    r.ctx.wall_functions = false;
    if (c == 0) r.own.lam_p = r.own.lam_lin;
    if (c2 == 0) n.lam_p = n.lam_lin;
    r.t = Heat_BodyFace(r.ctx, s, 0, r.own, n, n.T_behind, 0.0, q);
  } else if (c == 0 && c2 == 0) {
    FaceTerms other;
    Heat_PlateFace(r.ctx, r.face, r.own, n, q, r.t, other);
  } else {
    r.t = Heat_BodyFace(r.ctx, s, r.face, r.own, n, n.T_behind, 0.0, q);
    r.held = k2 == kCellSolid && solids().nonConj_SOLID(Code_Index(c2), w.nb);
  }
  return r;
}

}  // namespace solver::heat
