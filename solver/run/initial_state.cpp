#include "run/initial_state.hpp"

#include "core/run_module.hpp"
#include <algorithm>
#include <cmath>

#include "core/numeric_constants.hpp"
#include "elements/element_lists.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/medium_density.hpp"
#include "elements/openings.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/regions.hpp"
#include "elements/solids.hpp"
#include "elements/table_lookup.hpp"
#include "elements/vents.hpp"
#include "elements/walls.hpp"
#include "media/moist_air.hpp"
#include "properties/density.hpp"
#include "properties/gas_state.hpp"
#include "properties/thermal_elements.hpp"
#include "state/grid_block.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<ReferenceChoice> choice;

// Adds `shift` to column 2 of the first `points` points of element n's table, or sets it.
void shift_table(PointTable& table, std::int32_t points, std::int32_t n, std::int32_t ib, double shift) {
  for (std::int32_t k = 1; k <= points; ++k) table(n, 2, k, ib) += shift;
}
void set_table(PointTable& table, std::int32_t points, std::int32_t n, std::int32_t ib, double value) {
  for (std::int32_t k = 1; k <= points; ++k) table(n, 2, k, ib) = value;
}

bool temperature_wall(std::int32_t type) { return type == 1 || type == 3; }

// Flow-only run: every prescribed temperature becomes the reference level.
void reset_for_flow_only(std::int32_t ib) {
  const GridBlock& g = grid();
  TaskParams& t = task();
  t.T_ref = t.T_level;
  SolidStore& s = solids();
  for (std::int32_t n = 1; n <= g.N_SOLID[ib]; ++n) set_table(s.thInitTime_SOLID, s.NthInitTime_SOLID(n, ib), n, ib, 0.0);
  for (std::int32_t n = 1; n <= g.N_SOLID[ib]; ++n) s.T_SOLID(n, ib) = 0.0;
  PorousStore& p = porous();
  for (std::int32_t n = 1; n <= g.N_POROUS[ib]; ++n) {
    set_table(p.thInitTime_POROUS, p.NthInitTime_POROUS(n, ib), n, ib, 0.0);
    p.T_POROUS(n, ib) = 0.0;
  }
  PlateStore& pl = plates();
  for (std::int32_t n = 1; n <= g.N_PLATE[ib]; ++n) {
    set_table(pl.thInitTime_PLATE, pl.NthInitTime_PLATE(n, ib), n, ib, 0.0);
    pl.T_PLATE(n, ib) = 0.0;
  }
  WallStore& w = walls();
  for (std::int32_t n = 1; n <= g.N_WALL[ib]; ++n)
    if (temperature_wall(w.type_WALL(n, ib))) {
      w.Value_WALL(n, ib) = 0.0;
      set_table(w.hcndTime_WALL, w.NhcndTime_WALL(n, ib), n, ib, 0.0);
    }
  // Inflow temperatures of the boundaries that bring air in: table and value at the level.
  auto inflow_at_level = [&](PointTable& table, const auto& points, auto& value, std::int32_t count) {
    for (std::int32_t n = 1; n <= count; ++n) {
      set_table(table, points(n, ib), n, ib, t.T_level);
      value(n, ib) = t.T_level;
    }
  };
  VentStore& v = vents();
  inflow_at_level(v.thOutTime_VENT, v.NthOutTime_VENT, v.thOut_VENT, g.N_VENT[ib]);
  OpenStore& o = opens();
  inflow_at_level(o.thOutTime_OPEN, o.NthOutTime_OPEN, o.thOut_OPEN, g.N_OPEN[ib]);
  FanStore& f = fans();
  inflow_at_level(f.thOutTime_FAN, f.NthOutTime_FAN, f.thOut_FAN, g.N_FAN[ib]);
  MassSourceStore& m = mass_sources();
  inflow_at_level(m.thOut_MSRC, m.NthOutTime_MSRC, m.T_MSRC, g.N_MSRC[ib]);
}

// Block 1 chooses the run's reference temperature and pressure level from its open boundaries.
void choose_reference_state() {
  const GridBlock& g = grid();
  TaskParams& t = task();
  choice.RefBndIndex = -1;
  if (Failed_EnclosureFanCount() + g.N_OPEN[1] + g.N_VENT[1] == 0) {
    t.T_ref0 = t.T_ref;
    t.P_gas0 = t.P_gas;
  } else {
    double pmin = HugeReal, tmin = HugeReal;
    for (std::int32_t e = 1; e <= g.N_FACEEL[1]; ++e) {
      const FaceElem& f = FaceElemList(e, 1);
      double p = HugeReal, temperature = HugeReal;
      if (f.kind == kFaceOpen) {
        p = opens().pOut_OPEN(f.elem, 1);
        temperature = opens().thOut_OPEN(f.elem, 1);
      } else if (f.kind == kFaceVent) {
        p = vents().pOut_VENT(f.elem, 1);
        temperature = vents().thOut_VENT(f.elem, 1);
      } else if (f.kind == kFaceFan && fans().isEncl_FAN(f.elem, 1) && fans().failed_FAN(f.elem, 1)) {
        p = fans().pOut_FAN(f.elem, 1);
        temperature = fans().thOut_FAN(f.elem, 1);
      }
      if (p < pmin || temperature < tmin) choice.RefBndIndex = e;
      pmin = std::min(pmin, p);
      tmin = std::min(tmin, temperature);
    }
    if (pmin < 0.5 * HugeReal && tmin < 0.5 * HugeReal) {
      t.T_ref0 = tmin;
      choice.P_shift = pmin;
      t.P_gas0 = t.P_gas + pmin;
    } else {
      t.T_ref0 = t.T_ref;
      t.P_gas0 = t.P_gas;
      choice.P_shift = 0.0;
    }
  }
  t.T_ref = t.T_ref0;
  t.P_gas = t.P_gas0;
  gas_state().RefOpening = choice.RefBndIndex;
  Calc_MoistAir();
  t.Rho_mean = t.Rho_ref;
}

// Outside temperatures and pressures of one kind re-based on T_ref0 and P_shift.
template <typename Store>
void rebase_outside(Store& s, PointTable& thTable, ElemField<std::int32_t>& thCount, PointTable& pTable,
                    ElemField<std::int32_t>& pCount, ElemField<double>& thOut, ElemField<double>& pOut,
                    std::int32_t count, std::int32_t ib) {
  (void)s;
  const double t0 = task().T_ref0, shift = choice.P_shift;
  for (std::int32_t n = 1; n <= count; ++n) {
    shift_table(thTable, thCount(n, ib), n, ib, -t0);
    thOut(n, ib) -= t0;
    shift_table(pTable, pCount(n, ib), n, ib, -shift);
    pOut(n, ib) -= shift;
  }
}

}  // namespace

ReferenceChoice& reference_choice() { return choice; }
void reset_reference_choice() { choice = ReferenceChoice{}; }


void Init_BlockState() {
  const GridBlock& g = grid();
  TaskParams& t = task();
  const std::int32_t ib = g.CurBlock;
  if (t.Only_Dyn) reset_for_flow_only(ib);
  if (ib == 1) choose_reference_state();

  FanStore& f = fans();
  rebase_outside(f, f.thOutTime_FAN, f.NthOutTime_FAN, f.pOutTime_FAN, f.NpOutTime_FAN, f.thOut_FAN, f.pOut_FAN,
                 g.N_FAN[ib], ib);
  OpenStore& o = opens();
  rebase_outside(o, o.thOutTime_OPEN, o.NthOutTime_OPEN, o.pOutTime_OPEN, o.NpOutTime_OPEN, o.thOut_OPEN,
                 o.pOut_OPEN, g.N_OPEN[ib], ib);
  VentStore& v = vents();
  rebase_outside(v, v.thOutTime_VENT, v.NthOutTime_VENT, v.pOutTime_VENT, v.NpOutTime_VENT, v.thOut_VENT,
                 v.pOut_VENT, g.N_VENT[ib], ib);

  MassSourceStore& m = mass_sources();
  for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n) {
    m.T_MSRC(n, ib) -= t.T_ref0;
    m.rho_MSRC(n, ib) = MassSource_OutflowDensity(n, ib);
    shift_table(m.thOut_MSRC, m.NthOutTime_MSRC(n, ib), n, ib, -t.T_ref0);
    m.T_return_MSRC(n, ib) -= t.T_ref0;
    m.T_supply_MSRC(n, ib) -= t.T_ref0;
    m.TControl_MSRC(n, ib) -= t.T_ref0;  // a temperature; the slope itself has no level
  }

  const double d = t.T_level - t.T_ref0;
  if (std::abs(d) > TinyReal) {
    SolidStore& s = solids();
    for (std::int32_t n = 1; n <= g.N_SOLID[ib]; ++n) {
      shift_table(s.thInitTime_SOLID, s.NthInitTime_SOLID(n, ib), n, ib, d);
      s.thLiq_SOLID(n, ib) += d;
      s.T_SOLID(n, ib) += d;
    }
    PorousStore& p = porous();
    for (std::int32_t n = 1; n <= g.N_POROUS[ib]; ++n) {
      shift_table(p.thInitTime_POROUS, p.NthInitTime_POROUS(n, ib), n, ib, d);
      p.T_POROUS(n, ib) += d;
    }
    PlateStore& pl = plates();
    for (std::int32_t n = 1; n <= g.N_PLATE[ib]; ++n) {
      shift_table(pl.thInitTime_PLATE, pl.NthInitTime_PLATE(n, ib), n, ib, d);
      pl.T_PLATE(n, ib) += d;
    }
    WallStore& w = walls();
    for (std::int32_t n = 1; n <= g.N_WALL[ib]; ++n)
      if (temperature_wall(w.type_WALL(n, ib))) {
        w.Value_WALL(n, ib) += d;
        shift_table(w.hcndTime_WALL, w.NhcndTime_WALL(n, ib), n, ib, d);
      }
  }

  Calc_ElemRho();

  RegionStore& r = regions();
  for (std::int32_t n = 1; n <= g.N_REGION[ib]; ++n) {
    const double T = Max_Running(t.T_ref);
    // An unknown medium kind (refused by the reader) keeps its reference density.
    if (const std::int32_t kind = r.mType_REGION(n, ib); kind >= 1 && kind <= 3)
      r.rhoRef_REGION(n, ib) = Region_Density(n, ib, 0.0, T, T);
    const double tc = t.T_ref - kCelsiusZero;
    const double pv = 6.1078 * std::pow(10.0, 7.665 * tc / (tc + 243.33)) * r.RelHumidity_REGION(n, ib);
    r.VapFrac_REGION(n, ib) =
        t.P_gas <= pv ? 1.0 : 18.0 * pv / ((t.P_gas - pv) * r.MM_REGION(n, ib) + 18.0 * pv);
  }
}

}  // namespace solver
