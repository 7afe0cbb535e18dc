// The per-step update of the thermal elements of a block: heat sources laid onto the grid,
// the powers of compact models from their tables, and the heat totals of the step.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "codes/code_word.hpp"
#include "codes/face_rules.hpp"
#include "core/run_module.hpp"
#include "elements/arb_props.hpp"
#include "elements/compact_models.hpp"
#include "elements/coolers.hpp"
#include "elements/element_lists.hpp"
#include "elements/heat_sources.hpp"
#include "elements/mass_sources.hpp"
#include "elements/plates.hpp"
#include "elements/probes.hpp"
#include "elements/solids.hpp"
#include "elements/table_lookup.hpp"
#include "elements/walls.hpp"
#include "marking/block_axes.hpp"
#include "marking/wall_table.hpp"
#include "properties/thermal_elements.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// Does a plane source on this face keep its heat on the face (rather than in the two cells)?
// A face of a zonal interface keeps it too: the interface terms of the heat step release it
// there, while a half given to a cell under a nested block, to the overlap layer of a nested
// block or to the ghost cell beyond a nested side on the parent's boundary would be lost.
bool face_takes_heat(CodeWord face, CodeWord lo, CodeWord hi, bool interface) {
  const std::int32_t k = Code_Kind(face);
  if (Face_Sheet(k) || k == kFaceInterface) return true;
  const std::int32_t a = Code_Kind(lo), b = Code_Kind(hi);
  if (interface || a == kCellCovered || b == kCellCovered) return true;
  const auto body = [](std::int32_t x) { return x == kCellSolid || x == kCellPorous; };
  return (lo == 0 && body(b)) || (hi == 0 && body(a));
}

// Power of compact model rec at model time t from its (time, power) table: the first power
// before the first point, the last from the last point on, linear in between.
double delphi_power(DelphiRecord& rec, double t) {
  const std::int32_t n = rec.npq_DELPHI;
  if (n < 1) return rec.power_DELPHI = 0.0;
  auto time = [&](int p) { return rec.qTbl_DELPHI(p, 1); };
  auto power = [&](int p) { return rec.qTbl_DELPHI(p, 2); };
  double q;
  if (n == 1 || t <= time(1)) q = power(1);
  else if (t >= time(n)) q = power(n);
  else {
    int p = 1;
    while (time(p + 1) < t) ++p;
    const double w = (t - time(p)) / (time(p + 1) - time(p));
    q = power(p) + w * (power(p + 1) - power(p));
  }
  return rec.power_DELPHI = q;
}

RunValue<double> g_power_change{0.0};

// The blocks whose four source arrays may hold a laid power. Only the laying below writes those
// arrays, so a block that laid nothing since their last clear still holds the clear's zeros, and
// clearing them again is skipped: the cavities and the plate lay nothing, and their four clears
// were a fifth of the pass's whole-array clears. The record holds for one allocation of the pools;
// after another every block clears once.
struct LaidSources {
  std::uint64_t generation = 0;
  bool known = false;
  std::vector<char> may_hold;  // by block, 1-based
};
RunModule<LaidSources> g_laid;

bool sources_may_hold(std::int32_t ib) {
  LaidSources& s = g_laid;
  if (!s.known || s.generation != Pools_Generation()) {
    s.may_hold.assign(static_cast<std::size_t>(std::max(grid().NBlocks, ib)) + 1, 1);
    s.generation = Pools_Generation();
    s.known = true;
  }
  if (static_cast<std::size_t>(ib) >= s.may_hold.size()) s.may_hold.resize(static_cast<std::size_t>(ib) + 1, 1);
  return s.may_hold[static_cast<std::size_t>(ib)] != 0;
}

// Temperature of hole h of the current block (relative to the reference level): the mean over
// its faces, weighted by face area, of the cell mean across an open face or of the wall
// temperature of a wall face.
double hole_temperature(std::int32_t h) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const FaceElem* hole = nullptr;
  for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e)
    if (FaceElemList(e, ib).kind == kFaceHole && FaceElemList(e, ib).elem == h) hole = &FaceElemList(e, ib);
  if (hole == nullptr) return 0.0;
  const int d = std::abs(hole->orient), f = hole->plane;
  const int n[3] = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  const BlockMetrics& m = g.metrics[ib];
  const OffsetVector<double>* widths[3] = {&m.dx, &m.dy, &m.dz};
  const int ta = d % 3, tb = (d + 1) % 3;  // in-plane axes in cyclic order (0-based)
  const FieldView<std::int32_t> cell = IntField(IntArray::idCell);
  const FieldView<std::int32_t> face = IntField(Face_Array(d));
  const ConstPoolView th = Field(DoubleArray::th);
  const int lo = 2 * (d - 1), hi = lo + 1;  // wall faces of a cell along d
  double sw = 0.0, swt = 0.0;
  for (int a = hole->aMin; a <= hole->aMax; ++a)
    for (int b = hole->bMin; b <= hole->bMax; ++b) {
      int c0[3], c1[3];
      c0[d - 1] = f;
      c1[d - 1] = f + 1;
      c0[ta] = c1[ta] = a;
      c0[tb] = c1[tb] = b;
      const double w = (*widths[ta])[a] * (*widths[tb])[b];
      const CodeWord fw = face(c0[0], c0[1], c0[2]);
      double t;
      if (fw == 0 && cell(c0[0], c0[1], c0[2]) == cell(c1[0], c1[1], c1[2])) {
        t = 0.5 * (double(th(c0[0], c0[1], c0[2])) + th(c1[0], c1[1], c1[2]));
      } else if (f == 0) {
        t = Get_Tw(c1[0], c1[1], c1[2], lo);
      } else if (f == n[d - 1]) {
        t = Get_Tw(c0[0], c0[1], c0[2], hi);
      } else if (Code_Kind(fw) == kFaceMsrc) {
        t = mass_sources().iProject_MSRC(Code_Index(fw), ib) > 0.0 ? Get_Tw(c1[0], c1[1], c1[2], lo)
                                                                   : Get_Tw(c0[0], c0[1], c0[2], hi);
      } else {
        t = 0.5 * (Get_Tw(c1[0], c1[1], c1[2], lo) + Get_Tw(c0[0], c0[1], c0[2], hi));
      }
      sw += w;
      swt += w * t;
    }
  return sw > 0.0 ? swt / sw : 0.0;
}

// Absolute temperature of probe `which` (1 or 2) of heat source n of the current block.
double probe_temperature(std::int32_t n, std::int32_t ib, int which) {
  const HeatSourceStore& hs = heat_sources();
  const std::int32_t type = which == 1 ? hs.TypeProbe1_HSRC(n, ib) : hs.TypeProbe2_HSRC(n, ib);
  const std::int32_t index = which == 1 ? hs.iProbe1_HSRC(n, ib) : hs.iProbe2_HSRC(n, ib);
  if (type == 2) return hole_temperature(index) + task().T_ref;
  const ProbeTable& p = probes();
  return index >= 1 && p.T.contains({index}) ? p.T(index) : task().T_ref;
}

void lay_source(std::int32_t n, std::int32_t ib, double q) {
  const HeatSourceStore& hs = heat_sources();
  const BlockMetrics& m = grid().metrics[ib];
  const int i0 = hs.iMin_HSRC(n, ib), i1 = hs.iMax_HSRC(n, ib), j0 = hs.jMin_HSRC(n, ib), j1 = hs.jMax_HSRC(n, ib),
            k0 = hs.kMin_HSRC(n, ib), k1 = hs.kMax_HSRC(n, ib);
  const PoolView src = Field(DoubleArray::heat_src);
  if (!hs.isPlane_HSRC(n, ib)) {
    for (int k = k0 + 1; k <= k1; ++k)
      for (int j = j0 + 1; j <= j1; ++j)
        for (int i = i0 + 1; i <= i1; ++i) src(i, j, k) = static_cast<PoolReal>(src(i, j, k) + q);
    return;
  }
  const int d = i0 == i1 ? 1 : j0 == j1 ? 2 : 3;
  const PoolView pl = Field(d == 1 ? DoubleArray::heatPL_X : d == 2 ? DoubleArray::heatPL_Y : DoubleArray::heatPL_Z);
  const FieldView<std::int32_t> face = IntField(Face_Array(d));
  const FieldView<std::int32_t> cell = IntField(IntArray::idCell);
  const OffsetVector<double>& w = d == 1 ? m.dx : d == 2 ? m.dy : m.dz;
  // A nested block's interface faces along d: the inner faces of its overlap layers.
  const int cells = d == 1 ? grid().Ni[ib] : d == 2 ? grid().Nj[ib] : grid().Nk[ib];
  const int lo_face = ib > 1 ? Side_Overlap(ib, Low_Side(d)) : 0;
  const int hi_face = ib > 1 && Side_Overlap(ib, High_Side(d)) != 0 ? cells - Side_Overlap(ib, High_Side(d)) : -1;
  for (int k = (d == 3 ? k0 : k0 + 1); k <= k1; ++k)
    for (int j = (d == 2 ? j0 : j0 + 1); j <= j1; ++j)
      for (int i = (d == 1 ? i0 : i0 + 1); i <= i1; ++i) {
        const int ih = i + (d == 1), jh = j + (d == 2), kh = k + (d == 3);
        const int f = d == 1 ? i : d == 2 ? j : k;
        const bool interface = (lo_face > 0 && f == lo_face) || f == hi_face;
        const bool ghost_lo = Code_Kind(cell(i, j, k)) == kCellGhost;
        const bool ghost_hi = Code_Kind(cell(ih, jh, kh)) == kCellGhost;
        if (face_takes_heat(face(i, j, k), cell(i, j, k), cell(ih, jh, kh), interface)) {
          pl(i, j, k) = static_cast<PoolReal>(pl(i, j, k) + q);
        } else if (ghost_lo != ghost_hi) {
          // On a side of the model nothing carries a ghost cell's heat on: the model's cell takes it all.
          if (ghost_lo) src(ih, jh, kh) = static_cast<PoolReal>(src(ih, jh, kh) + q / w[f + 1]);
          else src(i, j, k) = static_cast<PoolReal>(src(i, j, k) + q / w[f]);
        } else {
          src(i, j, k) = static_cast<PoolReal>(src(i, j, k) + 0.5 * q / w[f]);
          src(ih, jh, kh) = static_cast<PoolReal>(src(ih, jh, kh) + 0.5 * q / w[f + 1]);
        }
      }
}

}  // namespace

double HsrcPowerChange() { return g_power_change; }

void Update_ThermElems() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  if (sources_may_hold(ib))
    for (DoubleArray a : {DoubleArray::heat_src, DoubleArray::heatPL_X, DoubleArray::heatPL_Y, DoubleArray::heatPL_Z})
      Zero_BlockField(Field(a).data());
  // Every source and cooler of the block lays into the arrays below, whatever its power.
  g_laid.may_hold[static_cast<std::size_t>(ib)] = g.N_HSRC[ib] > 0 || g.N_TEC[ib] > 0;
  RunTrackers& tr = trackers();
  if (ib == 1) {
    tr.SumIn = tr.SumOut = 0.0;
    g_power_change = 0.0;
  }

  HeatSourceStore& hs = heat_sources();
  for (std::int32_t n = 1; n <= g.N_HSRC[ib]; ++n) {
    const std::int32_t type = hs.type_HSRC(n, ib);
    if (type == 6) Hsrc_Power(n, ib);
    double q = hs.Power_HSRC(n, ib);
    if (type >= 2 && type <= 5) {
      // The power table's argument: a probe temperature, its difference from the source's
      // constant or from the second probe, or the model time.
      double x = run_state().ModelTime;
      if (type == 2) x = probe_temperature(n, ib, 1);
      if (type == 3) x = probe_temperature(n, ib, 1) - hs.Tc_HSRC(n, ib);
      if (type == 4) x = probe_temperature(n, ib, 1) - probe_temperature(n, ib, 2);
      const double qt = Interp_Table(hs.PowerTbl_HSRC, hs.NPowerTbl_HSRC(n, ib), n, ib, x);
      q = qt;
      // Steady runs after the first pass relax the table's power; qSpec_HSRC carries it.
      if (task().steady && run_state().RunPass > 1) {
        const double demp = task().Demp_HSRC;
        q = demp * qt + (1.0 - demp) * hs.qSpec_HSRC(n, ib);
        if (q != 0.0) g_power_change = std::max(double(g_power_change), 0.1 * std::abs((q - qt) / q));
      }
      hs.qSpec_HSRC(n, ib) = q;
    }
    hs.Q_HSRC(n, ib) = q * hs.size_HSRC(n, ib);
    Sum_InOut(hs.Q_HSRC(n, ib));
    lay_source(n, ib, q);
  }

  // Coolers: the Joule heat in the body; all three heats in the totals (Calc_TEC fills them).
  const CoolerStore& tec = coolers();
  const PoolView src = Field(DoubleArray::heat_src);
  for (std::int32_t n = 1; n <= g.N_TEC[ib]; ++n) {
    Sum_InOut(tec.QJoule_TEC(n, ib) + tec.QPeltHot_TEC(n, ib) + tec.QPeltCold_TEC(n, ib));
    const std::int32_t e = tec.iVol_TEC(n, ib);
    if (e < 1 || tec.vol_TEC(n, ib) <= 0.0) continue;
    const VolElem& v = VolElemList(e, ib);
    const double q = tec.QJoule_TEC(n, ib) / tec.vol_TEC(n, ib);
    for (int k = v.kBeg; k <= v.kEnd; ++k)
      for (int j = v.jBeg; j <= v.jEnd; ++j)
        for (int i = v.iBeg; i <= v.iEnd; ++i) src(i, j, k) = static_cast<PoolReal>(src(i, j, k) + q);
  }

  for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    if (v.kind != kVolSolid) continue;
    const std::int32_t type = Solid_TypeOf(solids().type_SOLID(v.elem, ib));
    if (type == 1 || type == 3) Sum_InOut(solids().qFlow_SOLID(v.elem, ib));
  }
  for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    if (f.kind == kFaceWall && walls().type_WALL(f.elem, ib) == 2)
      Sum_InOut(-(walls().Value_WALL(f.elem, ib) * walls().Area_WALL(f.elem, ib)));
    else if (f.kind == kFacePlate && plates().type_PLATE(f.elem, ib) == 1)
      Sum_InOut(plates().qFlow_PLATE(f.elem, ib));
  }
  for (std::int32_t n = 1; n <= g.N_DELPHI[ib]; ++n) Sum_InOut(delphi_power(delphi()(n, ib), run_state().ModelTime));
  // The model-wide heat records belong to no block: counted once per pass, with block 1.
  if (ib == 1)
    for (const ArbPropRecord& r : arb_props()) Sum_InOut(r.Power);
}

}  // namespace solver
