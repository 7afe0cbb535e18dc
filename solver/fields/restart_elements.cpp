#include "fields/restart_elements.hpp"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <string_view>
#include <vector>

#include "core/numeric_constants.hpp"
#include "elements/element_store.hpp"
#include "fields/field_file_state.hpp"
#include "marking/wall_table.hpp"
#include "properties/level_shift.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// Reads one stored value of element n of block ib; row counts the array's rows (fan-curve
// points and columns, plate sides).
using ValueGetter = std::function<double(long n, long ib, long row)>;

template <typename Array>
ValueGetter field(Array& a) {
  return [&a](long n, long ib, long) { return a.exists() ? static_cast<double>(a(n, ib)) : 0.0; };
}
template <typename Array>
ValueGetter logical(Array& a) {
  return [&a](long n, long ib, long) { return a.exists() && static_cast<bool>(a(n, ib)) ? 1.0 : 0.0; };
}
// First point's value column of a (n, column, point, ib) table.
ValueGetter first_point(PointTable& t) {
  return [&t](long n, long ib, long) { return t.exists() ? t(n, 2, 1, ib) : 0.0; };
}
// Two-sided (n, side, ib) values, side = row + 1.
template <typename Array>
ValueGetter sides(Array& a) {
  return [&a](long n, long ib, long row) { return a.exists() ? a(n, row + 1, ib) : 0.0; };
}

// Emissivity of radiating surface n of block ib as the elements file gave it (0 when the
// radiation tables hold no such surface).
double radsrf_emissivity_of(std::int32_t n, std::int32_t ib) {
  RadiationTables& r = radiation_tables();
  const std::int32_t per_block = grid().MaxN_RADSRF;
  if (n < 1 || n > per_block || ib < 1) return 0.0;
  const std::size_t slot = static_cast<std::size_t>(ib - 1) * static_cast<std::size_t>(per_block) + static_cast<std::size_t>(n - 1);
  return slot < r.RadBlockValues.size() ? r.block_value(n, ib, per_block) : 0.0;
}

// The store's fields behind each stored value array, in stored order.
std::vector<ValueGetter> kind_values(int kind) {
  switch (kind) {
    case kFAN: {
      FanStore& f = fans();
      return {[&f](long n, long ib, long row) {
                // Row = 2 (point - 1) + (column - 1): points outermost, then the two columns.
                return f.Table_FAN.exists() ? f.Table_FAN(n, row % 2 + 1, row / 2 + 1, ib) : 0.0;
              },
              field(f.pOut_FAN), field(f.thOut_FAN), field(f.turbOut_FAN), field(f.turb_FAN), field(f.omega_FAN),
              field(f.Num_p_Q), field(f.velocity_FAN)};
    }
    case kOPEN: {
      OpenStore& o = opens();
      return {field(o.pOut_OPEN), field(o.thOut_OPEN), field(o.turbOut_OPEN), field(o.emiss_OPEN)};
    }
    case kVENT: {
      VentStore& v = vents();
      return {field(v.h_VENT),   field(v.cFlt_VENT),  field(v.kFlt_VENT),  field(v.turb_VENT), field(v.pOut_VENT),
              field(v.lam_VENT), field(v.thOut_VENT), field(v.emiss_VENT), field(v.kpp_VENT)};
    }
    case kPERF: {
      PerfStore& p = perfs();
      return {field(p.h_PERF),     field(p.lam_PERF),   field(p.cFlt_PERF),  field(p.kpp_PERF),
              field(p.kFlt_PERF),  field(p.emiss_PERF), logical(p.Filter_PERF)};
    }
    case kPLATE: {
      PlateStore& p = plates();
      const ValueGetter simple = [&p](long n, long ib, long) {
        if (!p.type_PLATE.exists()) return 0.0;
        return p.type_PLATE(n, ib) == 1 || p.lam_PLATE(n, ib) == 0.0 ? 1.0 : 0.0;
      };
      return {simple,          field(p.T_PLATE),   sides(p.rghn_PLATE),    sides(p.emiss_PLATE),
              field(p.h_PLATE), field(p.lam_PLATE), field(p.lam_PLATE_T1), field(p.lam_PLATE_T2)};
    }
    case kWALL: {
      WallStore& w = walls();
      return {field(w.type_WALL), first_point(w.alfa_WALL), field(w.Value_WALL), field(w.emiss_WALL)};
    }
    case kRADSRF:
      return {[](long n, long ib, long) { return radsrf_emissivity_of(static_cast<std::int32_t>(n), static_cast<std::int32_t>(ib)); }};
    case kSOLID: {
      SolidStore& s = solids();
      return {logical(s.nonConj_SOLID), field(s.lam_SOLID_X), field(s.lam_SOLID_Y),  field(s.lam_SOLID_Z),
              first_point(s.rhoTbl_SOLID), first_point(s.CTbl_SOLID), field(s.T_SOLID), field(s.emiss_SOLID)};
    }
    case kPOROUS: {
      PorousStore& p = porous();
      return {logical(p.nonConj_POROUS), field(p.muC_POROUS),     field(p.lam_POROUS_X),
              field(p.lam_POROUS_Y),     field(p.lam_POROUS_Z),   first_point(p.rhoTbl_POROUS),
              first_point(p.CTbl_POROUS), field(p.cFlt_POROUS),   field(p.kFlt_POROUS),
              field(p.T_POROUS),         field(p.emiss_POROUS),   field(p.kpp_POROUS)};
    }
    case kMSRC: {
      MassSourceStore& m = mass_sources();
      return {field(m.Mass_Rate_MSRC), field(m.iProject_MSRC), field(m.jProject_MSRC),
              field(m.kProject_MSRC),  field(m.T_MSRC),        field(m.turbOut_MSRC)};
    }
    case kTEC: {
      CoolerStore& c = coolers();
      return {field(c.I_TEC), field(c.TDesired_TEC), field(c.stage_TEC)};
    }
    case kHSRC: {
      HeatSourceStore& h = heat_sources();
      return {field(h.Q_HSRC)};
    }
    default: return {};
  }
}

std::int32_t model_count(int kind, std::int32_t ib) {
  const GridBlock& g = grid();
  const BlockTable<std::int32_t>* tables[kStoredKindCount] = {
      &g.N_FAN,   &g.N_OPEN,  &g.N_VENT,   &g.N_PERF,  &g.N_PLATE,  &g.N_WALL,   &g.N_SYMM, &g.N_HOLE,
      &g.N_RADSRF, &g.N_SOLID, &g.N_POROUS, &g.N_MSRC, &g.N_GRDBLK, &g.N_CYCLIC, &g.N_TEC,  &g.N_HSRC};
  const auto& t = *tables[kind];
  return t.contains(ib) ? t[ib] : 0;
}

bool created_from_sbd(const FaceElem& e) {
  auto named = [&](std::string_view name) { return e.name.trimmed() == name && e.jexId.trimmed() == name; };
  return (e.kind == kFaceFan && named(kSbdFanName)) || (e.kind == kFaceOpen && named(kSbdOpenName));
}

}  // namespace

StoredElements Gather_StoredElements(std::int32_t ib) {
  const GridBlock& g = grid();
  ElementLists& lists = element_lists();
  StoredElements el;
  el.MaxTable = g.MaxTableSize > 0 ? g.MaxTableSize : 1;
  for (int k = 0; k < kStoredKindCount; ++k) el.counts[static_cast<std::size_t>(k)] = model_count(k, ib);
  const std::int32_t nvol = g.N_VOLEL.contains(ib) ? g.N_VOLEL[ib] : 0;
  const std::int32_t nface = g.N_FACEEL.contains(ib) ? g.N_FACEEL[ib] : 0;
  el.NVol = nvol;
  for (auto& list : el.vol) list.assign(1, 0);  // entry 0 holds no element
  for (std::int32_t e = 1; e <= nvol && lists.VolElemList.exists(); ++e) {
    const VolElem& v = lists.VolElemList(e, ib);
    const std::int32_t values[8] = {v.iBeg, v.iEnd, v.jBeg, v.jEnd, v.kBeg, v.kEnd, v.kind, v.elem};
    for (int a = 0; a < 8; ++a) el.vol[static_cast<std::size_t>(a)].push_back(values[a]);
  }
  // Created fans and openings follow the model's own in the tables: the counts stop before them.
  std::int32_t created_fans = 0, created_opens = 0;
  for (auto& list : el.face) list.assign(1, 0);
  for (std::int32_t e = 1; e <= nface && lists.FaceElemList.exists(); ++e) {
    const FaceElem& f = lists.FaceElemList(e, ib);
    if (created_from_sbd(f)) {
      (f.kind == kFaceFan ? created_fans : created_opens) += 1;
      continue;
    }
    const std::int32_t values[8] = {f.orient, f.plane, f.aMin, f.aMax, f.bMin, f.bMax, f.kind, f.elem};
    for (int a = 0; a < 8; ++a) el.face[static_cast<std::size_t>(a)].push_back(values[a]);
  }
  el.NFace = nface - created_fans - created_opens;
  el.counts[kFAN] -= created_fans;
  el.counts[kOPEN] -= created_opens;

  const double E = Effective_FieldVersion(kFieldWriterVersion);
  for (int k = 0; k < kStoredKindCount; ++k) {
    const std::int32_t count = el.count(k);
    if (count <= 0) continue;
    const auto specs = Kind_ValueArrays(k, E, kStoredElementsVersion);
    const auto getters = kind_values(k);
    for (std::size_t a = 0; a < specs.size(); ++a) {
      const long rows = specs[a].fan_curve ? 2L * el.MaxTable : specs[a].rows;
      std::vector<double> values(static_cast<std::size_t>(rows * count), 0.0);
      if (a < getters.size())
        for (long r = 0; r < rows; ++r)
          for (long n = 1; n <= count; ++n) values[static_cast<std::size_t>(r * count + n - 1)] = getters[a](n, ib, r);
      el.values[static_cast<std::size_t>(k)].push_back(std::move(values));
    }
  }
  return el;
}

void Take_StoredElemData(const StoredElements& stored, std::int32_t ib, double temperature_shift) {
  auto values = [&](int kind, std::size_t array) -> const std::vector<double>* {
    const auto& arrays = stored.values[static_cast<std::size_t>(kind)];
    return array < arrays.size() ? &arrays[array] : nullptr;
  };
  auto common = [&](int kind) { return std::min(stored.count(kind), model_count(kind, ib)); };

  // Fans: the operating velocity (the last array, files of 21.07 on), unless of type 1.
  FanStore& f = fans();
  const auto& fan_arrays = stored.values[kFAN];
  if (fan_arrays.size() == 8 && f.velocity_FAN.exists())
    for (std::int32_t n = 1; n <= common(kFAN); ++n)
      if (f.type_FAN(n, ib) != 1) f.velocity_FAN(n, ib) = fan_arrays[7][static_cast<std::size_t>(n - 1)];

  // Mass sources with inlets: the outflow temperature, moved onto the run's level, and the
  // density that goes with it.
  MassSourceStore& m = mass_sources();
  if (const auto* t = values(kMSRC, 4); t && m.T_MSRC.exists())
    for (std::int32_t n = 1; n <= common(kMSRC); ++n)
      if (m.NInlet_MSRC(n, ib) > 0) {
        m.T_MSRC(n, ib) = (*t)[static_cast<std::size_t>(n - 1)] + temperature_shift;
        m.rho_MSRC(n, ib) = MassSource_OutflowDensity(n, ib);
      }

  // Coolers of the simple kind (1): current and control state; the others keep their own.
  CoolerStore& c = coolers();
  if (values(kTEC, 2) && c.I_TEC.exists())
    for (std::int32_t n = 1; n <= common(kTEC); ++n) {
      if (c.type_TEC(n, ib) != 1) continue;
      const auto i = static_cast<std::size_t>(n - 1);
      c.I_TEC(n, ib) = (*values(kTEC, 0))[i];
      c.TDesired_TEC(n, ib) = (*values(kTEC, 1))[i];
      c.stage_TEC(n, ib) = static_cast<std::int32_t>((*values(kTEC, 2))[i]);
    }

  // Heat sources: the relaxed power.
  HeatSourceStore& h = heat_sources();
  if (const auto* q = values(kHSRC, 0); q && h.Q_HSRC.exists())
    for (std::int32_t n = 1; n <= common(kHSRC); ++n) h.Q_HSRC(n, ib) = (*q)[static_cast<std::size_t>(n - 1)];
}

bool Stored_RadiationFits(const StoredElements& stored, std::int32_t ib, const StoredFaceGeometry& geo) {
  const GridBlock& g = grid();
  // Every stored radiating surface must still exist with the same emissivity. The file holds
  // it in single precision, so the model's value is compared in that precision: an unchanged
  // model (0.9 included) keeps its view factors.
  const auto& stored_emissivity = stored.values[kRADSRF];
  for (std::int32_t n = 1; n <= stored.count(kRADSRF); ++n) {
    if (n > model_count(kRADSRF, ib) || stored_emissivity.empty()) return false;
    const auto at = static_cast<std::size_t>(n - 1);
    if (at >= stored_emissivity[0].size()) return false;
    if (static_cast<float>(stored_emissivity[0][at]) != static_cast<float>(radsrf_emissivity_of(n, ib))) return false;
  }
  const std::int32_t nface = g.N_FACEEL.contains(ib) ? g.N_FACEEL[ib] : 0;
  ElementLists& lists = element_lists();
  const BlockMetrics& m = g.metrics[ib];
  const OffsetVector<double>* model_axes[3] = {&m.x, &m.y, &m.z};
  const std::vector<double>* stored_axes[3] = {nullptr, nullptr, nullptr};
  if (geo.grid) stored_axes[0] = &geo.grid->x, stored_axes[1] = &geo.grid->y, stored_axes[2] = &geo.grid->z;
  auto coord = [](const auto& axis, long i) {
    if constexpr (std::is_same_v<std::decay_t<decltype(axis)>, std::vector<double>>)
      return i >= 0 && i < static_cast<long>(axis.size()) ? axis[static_cast<std::size_t>(i)] : 0.0;
    else
      return axis.contains(i) ? axis[i] : 0.0;
  };
  for (std::int32_t n = 1; n <= stored.NFace; ++n) {
    const auto at = static_cast<std::size_t>(n);
    const std::int32_t kind = stored.face[6][at];
    if (kind != kFaceHole && kind != kFaceRadsrf) continue;
    const std::int32_t s[6] = {stored.face[0][at], stored.face[1][at], stored.face[2][at],
                               stored.face[3][at], stored.face[4][at], stored.face[5][at]};
    bool found = false;
    for (std::int32_t e = 1; e <= nface && !found && lists.FaceElemList.exists(); ++e) {
      const FaceElem& f = lists.FaceElemList(e, ib);
      if (f.kind != kind) continue;
      if (!geo.interpolated) {
        found = f.orient == s[0] && f.plane == s[1] && f.aMin == s[2] && f.aMax == s[3] && f.bMin == s[4] &&
                f.bMax == s[5];
        continue;
      }
      const int a = std::abs(f.orient) - 1;
      if (a < 0 || a > 2 || std::abs(s[0]) != a + 1 || !geo.grid) continue;
      const int b = (a + 1) % 3, c = (a + 2) % 3;
      // Position, then both ends of the two ranges; tolerances of x, y, z as stored.
      const double mv[5] = {coord(*model_axes[a], f.plane), coord(*model_axes[b], f.aMin - 1L),
                            coord(*model_axes[b], f.aMax), coord(*model_axes[c], f.bMin - 1L),
                            coord(*model_axes[c], f.bMax)};
      const double sv[5] = {coord(*stored_axes[a], s[1]), coord(*stored_axes[b], s[2] - 1L),
                            coord(*stored_axes[b], s[3]), coord(*stored_axes[c], s[4] - 1L),
                            coord(*stored_axes[c], s[5])};
      const double tol[5] = {geo.tol[0], geo.tol[1], geo.tol[1], geo.tol[2], geo.tol[2]};
      found = true;
      for (int q = 0; q < 5; ++q)
        if (!(mv[q] - tol[q] < sv[q] && sv[q] < mv[q] + tol[q])) found = false;
    }
    if (!found) return false;
  }
  return true;
}

void Commit_RestartTakeOver() {
  RestartTakeOver& to = field_files().takeover;
  TaskParams& t = task();
  t.V_scale = to.V_scale;
  t.StopTime += to.StopTime_increase;
  run_state().IterCount = to.IterNo;
  run_state().ModelTime = to.model_time;
  // Levels the run takes over from the file: the elements, read on the run's own levels, keep
  // their absolute values by moving the other way.
  const double dP_levels = to.P_levelCur - t.P_gas, dT_levels = to.T_levelCur - t.T_ref;
  const bool levels_moved = std::abs(dP_levels) > CoordTol || std::abs(dT_levels) > CoordTol;
  t.P_gas = to.P_levelCur;
  t.T_ref = to.T_levelCur;
  if (to.has_dPlevel_dt) t.P_gas_rate = to.dPlevel_dt;
  if (to.has_HeatStepFactor) t.HeatTauFactor = to.HeatStepFactor;
  if (to.has_RadMatrix) {
    SquareMatrix& m = radiation_tables().RadMatrix;
    const std::int32_t n = m.n;
    if (static_cast<std::size_t>(n) * static_cast<std::size_t>(n) == to.RadMatrix.size())
      for (std::int32_t j = 1; j <= n; ++j)
        for (std::int32_t i = 1; i <= n; ++i)
          m(i, j) = to.RadMatrix[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i - 1)];
  }
  WallTable& wt = wall_table();
  for (std::size_t b = 0; b < to.blocks.size(); ++b) {
    const BlockTakeOver& bt = to.blocks[b];
    const auto ib = static_cast<std::int32_t>(b + 1);
    if (!bt.read) continue;
    if (levels_moved) Init_BndFromFields(dP_levels, dT_levels, ib);
    // Stored element temperatures are on the file's level.
    Take_StoredElemData(bt.elements, ib, bt.stored_T_level - t.T_ref);
    if (!wt.blocks.contains(ib)) continue;
    BlockWalls& w = wt.blocks[ib];
    const auto nwall = static_cast<long>(w.Tw.size());
    if (bt.wall_values && nwall == static_cast<long>(bt.Tw.size()))
      for (long e = 1; e <= nwall; ++e) {
        w.Tw[e] = bt.Tw[static_cast<std::size_t>(e - 1)];
        w.Sc[e] = bt.Sc[static_cast<std::size_t>(e - 1)];
        w.Sp[e] = bt.Sp[static_cast<std::size_t>(e - 1)];
      }
    if (bt.clear_wall_coefficients)
      for (long e = 1; e <= nwall; ++e) w.Sc[e] = w.Sp[e] = 0.0;
  }
  to.committed = true;
}

}  // namespace solver
