#include "heat/interface_flows.hpp"

#include "codes/code_word.hpp"
#include "elements/medium_density.hpp"
#include "elements/solids.hpp"
#include "elements/zonal_lists.hpp"
#include "heat/interface_kernels.hpp"
#include "heat/zonal_terms.hpp"
#include "marking/block_axes.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver::heat {

bool Inner_Side(std::int32_t ib, int s) {
  // A side on the parent's boundary meets that boundary, not the parent's cells.
  if (ib == 1 || Side_OnParent(ib, s) != 0) return false;
  const GridBlock& g = grid();
  const int n[3] = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  const int d = s / 2;  // 0-based axis
  const FieldView<std::int32_t> face = IntField(Face_Array(d + 1), ib);
  const int plane = s % 2 == 0 ? 0 : n[d];
  const int a = (d + 1) % 3, b = (d + 2) % 3;
  for (int q = 1; q <= n[b]; ++q)
    for (int p = 1; p <= n[a]; ++p) {
      int c[3];
      c[d] = plane;
      c[a] = p;
      c[b] = q;
      if (Code_Kind(face(c[0], c[1], c[2])) == kFaceInterface) return true;
    }
  return false;
}

std::array<int, 6> Active_Range(std::int32_t ib) {
  std::array<int, 6> r{};
  for (int s = 0; s < 6; ++s) r[static_cast<std::size_t>(s)] = Inner_Side(ib, s) ? 1 : 0;
  return r;
}

void Update_WallTemp() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  if (g.NBlocks < 2 || !zonal().ZonalIfaces.contains(ib)) return;
  const ZonalIfaceList& list = zonal().ZonalIfaces[ib];
  const std::array<int, 6> range = Active_Range(ib);
  const int n[3] = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  const double cp = Medium_CpMain();
  const FieldView<std::int32_t> cell = IntField(IntArray::idCell);
  const std::array<PoolView, 3> cond = {Field(DoubleArray::cond_X), Field(DoubleArray::cond_Y), Field(DoubleArray::cond_Z)};
  const std::array<PoolView, 3> conv = {Field(DoubleArray::conv_X), Field(DoubleArray::conv_Y), Field(DoubleArray::conv_Z)};
  for (std::int32_t f = 1; f <= list.nFaces; ++f) {
    const ZonalFace& e = list.face(f);
    if ((e.flags & 1) != 0) continue;
    const int c[3] = {e.i, e.j, e.k};
    bool inside = true;
    for (int d = 0; d < 3; ++d)
      inside = inside && c[d] > range[static_cast<std::size_t>(2 * d)] && c[d] <= n[d] - range[static_cast<std::size_t>(2 * d + 1)];
    if (!inside || Held_AtOwnTemperature(cell(e.i, e.j, e.k), ib)) continue;
    const int d = Axis_Of_Code(e.axisCode) - 1;
    const int l = e.side;
    const double T1 = Field(DoubleArray::th)(e.i, e.j, e.k);
    // The cell's own half toward the face, for the face temperature.
    const double width = (d == 0 ? g.metrics[ib].dx : d == 1 ? g.metrics[ib].dy : g.metrics[ib].dz)[c[d]];
    const double L1 = Field(d == 0 ? DoubleArray::lam_l_X_p : d == 1 ? DoubleArray::lam_l_Y_p : DoubleArray::lam_l_Z_p)(
        e.i, e.j, e.k);
    const BlockMetrics& m = g.metrics[ib];
    const double area = d == 0 ? m.dy[e.j] * m.dz[e.k] : d == 1 ? m.dx[e.i] * m.dz[e.k] : m.dx[e.i] * m.dy[e.j];
    const int s = -l;  // the interface face is on side s of the cell
    double sum = 0.0, total = 0.0, Tface = 0.0, covered = 0.0;
    bool element = false, kernel = false;
    for (std::int32_t q = e.first; q < e.first + e.count; ++q) {
      const ZonalConn& w = list.conn(q);
      const IfaceTerms k = Iface_Terms(e, w, true);
      const IfaceExchange x = Iface_Exchange(e, w);
      // Along the axis: into the cell across its low face, or out of it across its low face.
      if (x.coupled) {
        const double T2 = double(ThR8Field(w.nb)(w.i, w.j, w.k));
        total += cp * x.mass_flux * w.weight * (x.inflow ? T2 : T1) * (x.inflow ? l : -l);
      }
      if (k.kernel) {
        // The flux leaving the cell by the terms the assembly took, its convected part apart.
        const FaceCell& fc = k.own;
        const double q_total = (k.t.aP * fc.T + k.t.aX * fc.T_behind + k.t.aN * k.T2 + k.t.b) / fc.r;
        const double q_cond = q_total - s * k.conv;
        sum += w.weight * s * (q_cond + k.passed_on);
        total += w.weight * k.conv;
        kernel = true;
        const CodeWord c2 = IntField(IntArray::idCell, w.nb)(w.i, w.j, w.k);
        const double Tf = k.fixed_wall ? k.T_wall
                                       : Face_Temperature(Own_Conduction(k.ctx, s, k.face, fc, c2), fc, q_cond);
        Tface += w.weight * Tf;
        covered += w.weight;
        // A held body across the face takes what reaches the face, a cooler face's heat with it.
        if (k.held)
          solids().qFlow_SOLID(Code_Index(c2), w.nb) -=
              area * w.weight * (q_total + Cooler_FaceFlux(k.ctx, fc.code, s));
        continue;
      }
      if (!x.coupled) continue;
      const double T2 = x.fixed ? x.T_fixed : double(ThR8Field(w.nb)(w.i, w.j, w.k));
      sum += w.weight * l * (T2 - T1) * x.G;
      element = element || x.element;
      // A lumped body across the face takes what leaves the cell toward it.
      const CodeWord c2 = IntField(IntArray::idCell, w.nb)(w.i, w.j, w.k);
      if (Code_Kind(c2) == kCellSolid && solids().nonConj_SOLID(Code_Index(c2), w.nb))
        solids().qFlow_SOLID(Code_Index(c2), w.nb) -= area * w.weight * x.G * (T1 - T2);
      if (L1 > 0.0) {
        Tface += w.weight * (T1 - x.G * (T1 - T2) * 0.5 * width / L1);
        covered += w.weight;
      }
    }
    int fi[3] = {e.i, e.j, e.k};
    if (l > 0) --fi[d];
    cond[static_cast<std::size_t>(d)](fi[0], fi[1], fi[2]) = static_cast<PoolReal>(sum);
    conv[static_cast<std::size_t>(d)](fi[0], fi[1], fi[2]) = static_cast<PoolReal>(total);
    // The wall temperature of a body's interface face, of a face carrying a plate or of a face
    // on a boundary element, where the cell keeps wall entries.
    const bool body = Code_Kind(cell(e.i, e.j, e.k)) != kCellFluid;
    if ((body || element || kernel) && covered > 0.0 && Has_WallEntries(e.i, e.j, e.k))
      Set_Tw(e.i, e.j, e.k, 2 * d + (l > 0 ? 0 : 1), Tface / covered);
  }
}

}  // namespace solver::heat
