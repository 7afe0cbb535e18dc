#include "heat/zonal_terms.hpp"

#include <array>
#include <cmath>

#include "codes/code_word.hpp"
#include "elements/medium_density.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/solids.hpp"
#include "elements/zonal_lists.hpp"
#include "heat/assembly.hpp"
#include "heat/interface_kernels.hpp"
#include "marking/block_axes.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::heat {
namespace {

const OffsetVector<double>& widths(std::int32_t ib, int d) {
  const BlockMetrics& m = grid().metrics[ib];
  return d == 1 ? m.dx : d == 2 ? m.dy : m.dz;
}

DoubleArray lam_lin(int d) { return d == 1 ? DoubleArray::lam_lin_X : d == 2 ? DoubleArray::lam_lin_Y : DoubleArray::lam_lin_Z; }
DoubleArray lam_p(int d) { return d == 1 ? DoubleArray::lam_l_X_p : d == 2 ? DoubleArray::lam_l_Y_p : DoubleArray::lam_l_Z_p; }
DoubleArray velocity(int d) { return d == 1 ? DoubleArray::u : d == 2 ? DoubleArray::v : DoubleArray::w; }

}  // namespace

bool Held_AtOwnTemperature(CodeWord c, std::int32_t ib) {
  const std::int32_t k = Code_Kind(c);
  if (k == kCellSolid) return solids().nonConj_SOLID(Code_Index(c), ib);
  if (k == kCellPorous) return porous().nonConj_POROUS(Code_Index(c), ib);
  return k != kCellFluid;
}

IfaceExchange Iface_Exchange(const ZonalFace& e, const ZonalConn& w) {
  const std::int32_t ib = grid().CurBlock;
  const bool vacuum = task().medium() == MediumType::vacuum;
  const int d = Axis_Of_Code(e.axisCode);
  const int l = e.side;  // +1: the interface is the cell's low face
  IfaceExchange x;
  const CodeWord c = IntField(IntArray::idCell)(e.i, e.j, e.k);
  const CodeWord c2 = IntField(IntArray::idCell, w.nb)(w.i, w.j, w.k);
  const std::int32_t k2 = Code_Kind(c2);
  if (k2 == kCellGhost || k2 == kCellCovered) return x;  // a boundary element: the face kernels' part
  x.coupled = true;
  const int own[3] = {e.i, e.j, e.k}, other[3] = {w.i, w.j, w.k};
  const double o = widths(ib, d)[own[d - 1]], o2 = widths(w.nb, d)[other[d - 1]];
  int fi[3] = {e.i, e.j, e.k}, gi[3] = {w.i, w.j, w.k};
  if (l > 0) --fi[d - 1];
  else --gi[d - 1];
  const double m = Field(velocity(d))(fi[0], fi[1], fi[2]);
  const double tv = Field(velocity(d), w.nb)(gi[0], gi[1], gi[2]);
  const bool fluid_pair = c == 0 && c2 == 0;
  // Conduction in series through the two half cells (the cells' own conductivities where a
  // body meets another code).
  // The element on the interface face, from whichever side carries it.
  const CodeWord F = IntField(Face_Array(d))(fi[0], fi[1], fi[2]);
  const CodeWord F2 = IntField(Face_Array(d), w.nb)(gi[0], gi[1], gi[2]);
  const bool own_element = Code_Kind(F) == kFacePlate || Code_Kind(F) == kFacePerf;
  const CodeWord element = own_element ? F : F2;
  const std::int32_t element_block = own_element ? ib : w.nb;
  double Rp = 0.0;
  x.element = Code_Kind(element) == kFacePlate || Code_Kind(element) == kFacePerf;
  if (Code_Kind(element) == kFacePlate) {
    const std::int32_t type = plates().type_PLATE(Code_Index(element), element_block);
    if (type == 4) return x;  // insulating
    if (type == 1) {
      x.fixed = true;
      x.T_fixed = plates().T_PLATE(Code_Index(element), element_block);
    }
    Rp = plates().hRes_PLATE(Code_Index(element), element_block);
  } else if (Code_Kind(element) == kFacePerf) {
    Rp = perfs().hRes_PERF(Code_Index(element), element_block);
  }
  // A body held at its own temperature across the face: the face takes that temperature, as
  // at a held body inside a block, and the neighbour's value is known, not coupled.
  if (!x.fixed && Held_AtOwnTemperature(c2, w.nb)) {
    x.fixed = true;
    x.T_fixed = Field(DoubleArray::th, w.nb)(w.i, w.j, w.k);
  } else {
    Rp = x.fixed ? 0.0 : Rp;
  }
  if (!(fluid_pair && vacuum)) {
    const DoubleArray L = fluid_pair ? lam_lin(d) : lam_p(d);
    const double L1 = Field(L)(e.i, e.j, e.k), L2 = Field(L, w.nb)(w.i, w.j, w.k);
    if (x.fixed) {
      if (L1 > 0.0) x.G = 1.0 / (0.5 * o / L1 + Rp);
      return x;
    }
    if (L1 > 0.0 && L2 > 0.0) x.G = 1.0 / (0.5 * (o / L1 + o2 / L2) + Rp);
  }
  // Upwind convection between flowing cells; where the two sides' face velocities disagree,
  // the neighbour's decides.
  const bool flows = (c == 0 || Code_Kind(c) == kCellPorous) && (c2 == 0 || k2 == kCellPorous);
  if (flows && !vacuum) {
    const bool agree = m * tv > 0.0;
    x.inflow = agree ? m * l > 0.0 : l * tv > 0.0;
    const double speed = agree && !x.inflow ? std::abs(m) : std::abs(tv);
    const double rho = x.inflow ? double(Field(DoubleArray::rho, w.nb)(w.i, w.j, w.k))
                                : double(Field(DoubleArray::rho)(e.i, e.j, e.k));
    x.mass_flux = rho * speed;
  }
  return x;
}

void Assemble_HeatIface() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  if (g.NBlocks < 2) return;
  ZonalTables& z = zonal();
  if (!z.ZonalIfaces.contains(ib)) return;
  ZonalIfaceList& list = z.ZonalIfaces[ib];
  const double cp = Medium_CpMain();
  const FieldView<std::int32_t> cell = IntField(IntArray::idCell);
  const PoolView aph = Field(DoubleArray::aph), rhs = Field(DoubleArray::RHS_bb);
  const std::array<PoolView, 3> hi = {Field(DoubleArray::aeh), Field(DoubleArray::anh), Field(DoubleArray::auh)};
  const std::array<PoolView, 3> lo = {Field(DoubleArray::awh), Field(DoubleArray::ash), Field(DoubleArray::adh)};
  for (std::int32_t f = 1; f <= list.nFaces; ++f) {
    const ZonalFace& e = list.face(f);
    if ((e.flags & 1) != 0) continue;
    if (Held_AtOwnTemperature(cell(e.i, e.j, e.k), ib)) continue;
    const int d = Axis_Of_Code(e.axisCode);
    const int own[3] = {e.i, e.j, e.k};
    const double o = widths(ib, d)[own[d - 1]];
    double diag = 0.0, source = 0.0, behind = 0.0;
    for (std::int32_t q = e.first; q < e.first + e.count; ++q) {
      ZonalConn& w = list.conn(q);
      const IfaceTerms k = Iface_Terms(e, w, false);
      // Convection between flowing cells (also across a plate's face, which carries none).
      const IfaceExchange x = Iface_Exchange(e, w);
      const double F = cp * x.mass_flux * w.weight / o;
      double aP, aN, b;
      if (k.kernel) {
        aP = k.t.aP;
        aN = k.t.aN;
        b = k.t.b;
        behind += w.weight * k.t.aX;
      } else {
        const double K = x.G / o;
        aP = K;
        aN = x.fixed ? 0.0 : -K;
        b = x.fixed ? -K * x.T_fixed : 0.0;
      }
      w.coef2 = w.weight * aN + (x.inflow ? -F : 0.0);
      diag += w.weight * aP + (x.inflow ? 0.0 : F);
      source += w.weight * b;
    }
    aph(e.i, e.j, e.k) = static_cast<PoolReal>(double(aph(e.i, e.j, e.k)) + diag);
    rhs(e.i, e.j, e.k) = static_cast<PoolReal>(double(rhs(e.i, e.j, e.k)) + source);
    if (behind != 0.0) {
      // The cell behind lies inward: across the high face when the interface is the low one.
      const PoolView& a = (e.side > 0 ? hi : lo)[static_cast<std::size_t>(d - 1)];
      a(e.i, e.j, e.k) = static_cast<PoolReal>(double(a(e.i, e.j, e.k)) + behind);
    }
  }
}

void Scale_ZonalCoefs(ZonalScale how) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  if (g.NBlocks < 2 || !zonal().ZonalIfaces.contains(ib)) return;
  ZonalIfaceList& list = zonal().ZonalIfaces[ib];
  const BlockMetrics& m = g.metrics[ib];
  for (std::int32_t f = 1; f <= list.nFaces; ++f) {
    const ZonalFace& e = list.face(f);
    if ((e.flags & 1) != 0) continue;
    double H = 0.0;
    if (!Capacity_Factor(e.i, e.j, e.k, H)) continue;
    const double factor = how == ZonalScale::Capacity ? 1.0 / H : H * m.dx[e.i] * m.dy[e.j] * m.dz[e.k];
    for (std::int32_t q = e.first; q < e.first + e.count; ++q) list.conn(q).coef2 *= factor;
  }
}

}  // namespace solver::heat
