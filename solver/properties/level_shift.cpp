#include "properties/level_shift.hpp"

#include <algorithm>

#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/regions.hpp"
#include "elements/solids.hpp"
#include "elements/table_lookup.hpp"
#include "elements/vents.hpp"
#include "elements/walls.hpp"
#include "properties/density.hpp"
#include "state/grid_block.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

std::int32_t count_of(const BlockTable<std::int32_t>& counts, std::int32_t ib) {
  return counts.contains(ib) ? counts[ib] : 0;
}

// A value kept on a reference level: one number per element, and the value column of its
// time table with the element's own point count (none for values without a table).
struct LevelledValue {
  ElemField<double>* value;
  PointTable* table;
  ElemField<std::int32_t>* points;
};

void lower(const LevelledValue& v, std::int32_t n, std::int32_t ib, double by) {
  if (v.value) (*v.value)(n, ib) -= by;
  if (!v.table) return;
  // Never beyond the table's room, whatever the count says.
  const std::int32_t points = std::min<std::int32_t>((*v.points)(n, ib), static_cast<std::int32_t>(v.table->extent(2)));
  for (std::int32_t k = 1; k <= points; ++k) (*v.table)(n, 2, k, ib) -= by;
}

// The boundary kinds with an outside state: temperature first, then pressure.
struct OutsideState {
  const BlockTable<std::int32_t>* count;
  LevelledValue temperature, pressure;
};

// The body kinds whose initial temperatures are kept on the reference level.
struct BodyTemperatures {
  const BlockTable<std::int32_t>* count;
  LevelledValue initial;
  ElemField<double>* melting;  // solids only
};

}  // namespace

void Init_BndFromFields(double dP, double dT) { Init_BndFromFields(dP, dT, grid().CurBlock); }

void Init_BndFromFields(double dP, double dT, std::int32_t ib) {
  const GridBlock& g = grid();
  FanStore& f = fans();
  OpenStore& o = opens();
  VentStore& v = vents();
  const OutsideState outside[] = {
      {&g.N_FAN,
       {&f.thOut_FAN, &f.thOutTime_FAN, &f.NthOutTime_FAN},
       {&f.pOut_FAN, &f.pOutTime_FAN, &f.NpOutTime_FAN}},
      {&g.N_OPEN,
       {&o.thOut_OPEN, &o.thOutTime_OPEN, &o.NthOutTime_OPEN},
       {&o.pOut_OPEN, &o.pOutTime_OPEN, &o.NpOutTime_OPEN}},
      {&g.N_VENT,
       {&v.thOut_VENT, &v.thOutTime_VENT, &v.NthOutTime_VENT},
       {&v.pOut_VENT, &v.pOutTime_VENT, &v.NpOutTime_VENT}},
  };
  for (const OutsideState& kind : outside)
    for (std::int32_t n = 1; n <= count_of(*kind.count, ib); ++n) {
      lower(kind.temperature, n, ib, dT);
      lower(kind.pressure, n, ib, dP);
    }

  MassSourceStore& m = mass_sources();
  const LevelledValue source_temperatures[] = {
      {nullptr, &m.thOut_MSRC, &m.NthOutTime_MSRC},
      {&m.T_return_MSRC, nullptr, nullptr},
      {&m.T_supply_MSRC, nullptr, nullptr},
      {&m.TControl_MSRC, nullptr, nullptr},  // the return set-point
  };
  for (std::int32_t n = 1; n <= count_of(g.N_MSRC, ib); ++n) {
    m.T_MSRC(n, ib) -= dT;
    m.rho_MSRC(n, ib) = MassSource_OutflowDensity(n, ib);
    for (const LevelledValue& value : source_temperatures) lower(value, n, ib, dT);
  }

  SolidStore& s = solids();
  PorousStore& p = porous();
  PlateStore& pl = plates();
  const BodyTemperatures bodies[] = {
      {&g.N_SOLID, {&s.T_SOLID, &s.thInitTime_SOLID, &s.NthInitTime_SOLID}, &s.thLiq_SOLID},
      {&g.N_POROUS, {&p.T_POROUS, &p.thInitTime_POROUS, &p.NthInitTime_POROUS}, nullptr},
      {&g.N_PLATE, {&pl.T_PLATE, &pl.thInitTime_PLATE, &pl.NthInitTime_PLATE}, nullptr},
  };
  for (const BodyTemperatures& kind : bodies)
    for (std::int32_t n = 1; n <= count_of(*kind.count, ib); ++n) {
      if (kind.melting) (*kind.melting)(n, ib) -= dT;
      lower(kind.initial, n, ib, dT);
    }

  // Walls of prescribed temperature (1) or heat-transfer coefficient to an outside temperature
  // (3); a heat-flux wall (2) keeps its flux.
  WallStore& w = walls();
  const LevelledValue wall_temperature{&w.Value_WALL, &w.hcndTime_WALL, &w.NhcndTime_WALL};
  for (std::int32_t n = 1; n <= count_of(g.N_WALL, ib); ++n) {
    const std::int32_t type = w.type_WALL(n, ib);
    if (type == 1 || type == 3) lower(wall_temperature, n, ib, dT);
  }
}

}  // namespace solver
