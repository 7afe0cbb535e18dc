// The per-step update of the thermal elements of a block: heat sources laid onto the grid,
// the powers of compact models from their tables, and the heat totals of the step.
#include <algorithm>
#include <cmath>

#include "element-input/arb_props.hpp"
#include "elements/compact_models.hpp"
#include "elements/coolers.hpp"
#include "elements/element_lists.hpp"
#include "elements/heat_sources.hpp"
#include "elements/plates.hpp"
#include "elements/solids.hpp"
#include "elements/walls.hpp"
#include "errors/placeholder_notice.hpp"
#include "marking/code_word.hpp"
#include "properties/thermal_elements.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/run_trackers.hpp"

namespace solver {
namespace {

// Does a plane source on this face keep its heat on the face (rather than in the two cells)?
bool face_takes_heat(CodeWord face, CodeWord lo, CodeWord hi) {
  const std::int32_t k = Code_Kind(face);
  if (k == kFaceVent || k == kFacePerf || k == kFacePlate || k == kFaceWall) return true;
  const std::int32_t a = Code_Kind(lo), b = Code_Kind(hi);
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
  const FieldView<std::int32_t> face =
      IntField(d == 1 ? IntArray::idFaceX : d == 2 ? IntArray::idFaceY : IntArray::idFaceZ);
  const FieldView<std::int32_t> cell = IntField(IntArray::idCell);
  const OffsetVector<double>& w = d == 1 ? m.dx : d == 2 ? m.dy : m.dz;
  for (int k = (d == 3 ? k0 : k0 + 1); k <= k1; ++k)
    for (int j = (d == 2 ? j0 : j0 + 1); j <= j1; ++j)
      for (int i = (d == 1 ? i0 : i0 + 1); i <= i1; ++i) {
        const int ih = i + (d == 1), jh = j + (d == 2), kh = k + (d == 3);
        if (face_takes_heat(face(i, j, k), cell(i, j, k), cell(ih, jh, kh))) {
          pl(i, j, k) = static_cast<PoolReal>(pl(i, j, k) + q);
        } else {
          const int f = d == 1 ? i : d == 2 ? j : k;
          src(i, j, k) = static_cast<PoolReal>(src(i, j, k) + 0.5 * q / w[f]);
          src(ih, jh, kh) = static_cast<PoolReal>(src(ih, jh, kh) + 0.5 * q / w[f + 1]);
        }
      }
}

}  // namespace

void Update_ThermElems() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  for (DoubleArray a : {DoubleArray::heat_src, DoubleArray::heatPL_X, DoubleArray::heatPL_Y, DoubleArray::heatPL_Z})
    Zero_BlockField(Field(a).data());
  RunTrackers& tr = trackers();
  if (ib == 1) tr.SumIn = tr.SumOut = 0.0;

  HeatSourceStore& hs = heat_sources();
  for (std::int32_t n = 1; n <= g.N_HSRC[ib]; ++n) {
    const std::int32_t type = hs.type_HSRC(n, ib);
    if (type == 6) Hsrc_Power(n, ib);
    if (type >= 2 && type <= 5)
      Placeholder_Notice("Update_ThermElems", "table-driven heat-source powers not built; the entered power is used");
    const double q = hs.Power_HSRC(n, ib);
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
    for (const element_input::ArbPropRecord& r : element_input::arb_props()) Sum_InOut(r.Power);
}

}  // namespace solver
