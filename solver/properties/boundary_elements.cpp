#include "properties/boundary_elements.hpp"

#include "elements/element_lists.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/medium_density.hpp"
#include "elements/openings.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/solids.hpp"
#include "elements/table_lookup.hpp"
#include "elements/vents.hpp"
#include "elements/walls.hpp"
#include "media/medium_properties.hpp"
#include "properties/face_rect.hpp"
#include "properties/thermal_elements.hpp"
#include "state/run_state.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// The value of element n's time table at the model time; the value as it was when the table
// has no usable points.
double at_model_time(const PointTable& table, std::int32_t points, std::int32_t n, std::int32_t ib, double now) {
  return points >= 1 ? Interp_Table(table, points, n, ib, run_state().ModelTime) : now;
}

// Outside state of a boundary: its current values and their time tables.
struct Outside {
  ElemField<double>& p;
  ElemField<double>& th;
  const PointTable& p_table;
  const ElemField<std::int32_t>& p_points;
  const PointTable& th_table;
  const ElemField<std::int32_t>& th_points;
};

void update_outside(const Outside& o, std::int32_t n, std::int32_t ib) {
  const TaskParams& t = task();
  // The tables hold pressures relative to the initial level, the elements relative to the
  // current one.
  o.p(n, ib) = at_model_time(o.p_table, o.p_points(n, ib), n, ib, o.p(n, ib) + t.P_gas - t.P_gas0) + t.P_gas0 - t.P_gas;
  o.th(n, ib) = at_model_time(o.th_table, o.th_points(n, ib), n, ib, o.th(n, ib));
}

}  // namespace

void Update_BndElems() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  FanStore& f = fans();
  OpenStore& o = opens();
  VentStore& v = vents();
  PlateStore& pl = plates();
  WallStore& w = walls();
  MassSourceStore& ms = mass_sources();
  for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
    const FaceElem& fe = FaceElemList(e, ib);
    const std::int32_t n = fe.elem;
    switch (fe.kind) {
      case kFaceFan:
        update_outside({f.pOut_FAN, f.thOut_FAN, f.pOutTime_FAN, f.NpOutTime_FAN, f.thOutTime_FAN, f.NthOutTime_FAN}, n, ib);
        break;
      case kFaceOpen:
        update_outside({o.pOut_OPEN, o.thOut_OPEN, o.pOutTime_OPEN, o.NpOutTime_OPEN, o.thOutTime_OPEN, o.NthOutTime_OPEN}, n, ib);
        break;
      case kFaceVent:
        update_outside({v.pOut_VENT, v.thOut_VENT, v.pOutTime_VENT, v.NpOutTime_VENT, v.thOutTime_VENT, v.NthOutTime_VENT}, n, ib);
        break;
      case kFacePlate:
        if (pl.type_PLATE(n, ib) == 1)
          pl.T_PLATE(n, ib) = at_model_time(pl.thInitTime_PLATE, pl.NthInitTime_PLATE(n, ib), n, ib, pl.T_PLATE(n, ib));
        break;
      case kFaceWall:
        w.Value_WALL(n, ib) = at_model_time(w.hcndTime_WALL, w.NhcndTime_WALL(n, ib), n, ib, w.Value_WALL(n, ib));
        break;
      case kFaceMsrc:
        ms.T_MSRC(n, ib) = at_model_time(ms.thOut_MSRC, ms.NthOutTime_MSRC(n, ib), n, ib, ms.T_MSRC(n, ib));
        break;
      default: break;
    }
  }

  auto th = Field(DoubleArray::th);
  auto rho = Field(DoubleArray::rho);
  const auto p = Field(DoubleArray::p);
  const double T_ref = task().T_ref;
  SolidStore& s = solids();
  PorousStore& po = porous();
  for (std::int32_t e = 1; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& ve = VolElemList(e, ib);
    const std::int32_t n = ve.elem;
    const bool solid = ve.kind == kVolSolid && s.type_SOLID(n, ib) == 1;
    const bool porous_body = ve.kind == kVolPorous && po.type_POROUS(n, ib) == 1;
    if (!solid && !porous_body) continue;
    double T;
    if (solid) T = s.T_SOLID(n, ib) = at_model_time(s.thInitTime_SOLID, s.NthInitTime_SOLID(n, ib), n, ib, s.T_SOLID(n, ib));
    else T = po.T_POROUS(n, ib) = at_model_time(po.thInitTime_POROUS, po.NthInitTime_POROUS(n, ib), n, ib, po.T_POROUS(n, ib));
    for (int k = ve.kBeg; k <= ve.kEnd; ++k)
      for (int j = ve.jBeg; j <= ve.jEnd; ++j)
        for (int i = ve.iBeg; i <= ve.iEnd; ++i) {
          th(i, j, k) = static_cast<PoolReal>(T);
          if (porous_body) rho(i, j, k) = static_cast<PoolReal>(Main_MediumDensity(p(i, j, k), T_ref + T, T_ref));
        }
  }
  Calc_ElemRho();
  Msrc_UpdateDensity();
}

void Calc_ElemRho() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const TaskParams& t = task();
  FanStore& f = fans();
  for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
    const FaceElem& fe = FaceElemList(e, ib);
    const std::int32_t n = fe.elem;
    double p_out, T_out;
    bool per_cell = false;
    if (fe.kind == kFaceOpen) {
      p_out = opens().pOut_OPEN(n, ib), T_out = opens().thOut_OPEN(n, ib);
    } else if (fe.kind == kFaceVent) {
      p_out = vents().pOut_VENT(n, ib), T_out = vents().thOut_VENT(n, ib);
    } else if (fe.kind == kFaceFan && f.isEncl_FAN(n, ib)) {
      p_out = f.pOut_FAN(n, ib), T_out = f.thOut_FAN(n, ib);
      per_cell = !f.failed_FAN(n, ib) && t.medium() == MediumType::gas;
    } else {
      continue;
    }
    const int axis = Face_Axis(fe);
    if (axis < 1 || axis > 3) continue;  // an entry without a placed face
    // Only a face on the block boundary has a ghost layer behind it.
    const int N = Cells_Along(ib, axis);
    if (fe.plane != 0 && fe.plane != N) continue;
    const int ghost = fe.plane == 0 ? 0 : N + 1, inner = fe.plane == 0 ? 1 : N;
    const double T_gas = t.T_ref + T_out;
    const double outside = Main_MediumDensity(p_out, T_gas, t.T_ref);
    auto rho = Field(DoubleArray::rho);
    const auto p = Field(DoubleArray::p);
    For_FaceRect(fe, [&](int a, int b, double) {
      const CellIndex c = Cell_Of(axis, ghost, a, b);
      double value = outside;
      if (per_cell) {
        // A working fan pushes air at the pressure of the cell it blows into.
        const CellIndex in = Cell_Of(axis, inner, a, b);
        value = Main_MediumDensity(p(in.i, in.j, in.k), T_gas, t.T_ref);
      }
      rho(c.i, c.j, c.k) = static_cast<PoolReal>(value);
    });
  }
}

void Msrc_UpdateDensity() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const TaskParams& t = task();
  MassSourceStore& ms = mass_sources();
  const auto th = Field(DoubleArray::th);
  const auto p = Field(DoubleArray::p);
  for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n) {
    const FaceElem& fe = FaceElemList(ms.iFace_MSRC(n, ib), ib);
    const int s = ms.Side_MSRC(n, ib) < 0 ? -1 : 1, axis = Face_Axis(fe);
    const int layer = fe.plane + (s + 1) / 2;
    double A = 0.0, Tm = 0.0, pm = 0.0;
    For_FaceRect(fe, [&](int a, int b, double area) {
      const CellIndex c = Cell_Of(axis, layer, a, b);
      A += area;
      Tm += area * static_cast<double>(th(c.i, c.j, c.k));
      pm += area * static_cast<double>(p(c.i, c.j, c.k));
    });
    if (A > 0.0) Tm /= A, pm /= A;
    const double T = ms.Mass_Rate_MSRC(n, ib) > 0.0 ? ms.T_MSRC(n, ib) : Tm;
    const std::int32_t r = ms.iRegion_MSRC(n, ib);
    ms.rho_MSRC(n, ib) = r > 0 ? Region_Density(r, ib, 0.0, Max_Running(T + t.T_ref), Max_Running(t.T_ref))
                               : Main_MediumDensity(pm, T + t.T_ref, t.T_ref);
  }
}

}  // namespace solver
