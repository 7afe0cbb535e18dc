#include "fields/sbd_enclosure.hpp"

#include "core/run_module.hpp"
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/numeric_constants.hpp"
#include "elements/element_store.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "fields/restart_elements.hpp"
#include "fields/sbd_file.hpp"
#include "media/medium_properties.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<SbdCounters> counters;

// Piecewise-linear value of a (temperature, value) table, constant beyond its ends.
bool in_eddy_set(TurbulenceModel model, int normal) {
  return normal == 0 ? is_eddy_viscosity_model(model) : is_sec_model(model);
}

// The turbulence quantity of the writing run's model in the terms of this run's model.
double convert_turbulence(double q, TurbulenceModel from, TurbulenceModel to, int normal, double rho, double delta) {
  constexpr double C = 0.05;
  using enum TurbulenceModel;
  if (from == to) return q;
  if (from == algebraic_subgrid && to == differential_subgrid) {
    const double r = q / (rho * C * delta);
    return r * r;
  }
  if (from == algebraic_subgrid && in_eddy_set(to, normal)) return q / rho;
  if (from == differential_subgrid && in_eddy_set(to, normal)) return C * delta * std::sqrt(std::max(q, 0.0));
  if (in_eddy_set(from, normal) && to == differential_subgrid) {
    const double r = q / (C * delta);
    return r * r;
  }
  return q;
}

bool cell_free(std::int32_t i, std::int32_t j, std::int32_t k) {
  for (std::int32_t e = 2; e <= grid().N_VOLEL[1]; ++e) {
    const VolElem& v = VolElemList(e, 1);
    if (v.iBeg <= i && i <= v.iEnd && v.jBeg <= j && j <= v.jEnd && v.kBeg <= k && k <= v.kEnd) return false;
  }
  return true;
}

// Highest element index of a kind among the first n face elements of block 1: the model's own
// elements, after which the created ones follow.
std::int32_t own_count(std::int32_t kind, std::int32_t n) {
  std::int32_t count = 0;
  for (std::int32_t e = 1; e <= n; ++e)
    if (FaceElemList(e, 1).kind == kind) count = std::max(count, FaceElemList(e, 1).elem);
  return count;
}

// Entries of block 1's face list that the elements file filled. The element counts of block 1
// were enlarged to make room for the created elements, so the count cannot tell; the list is
// filled from its start and the room behind holds entries of no kind.
std::int32_t filled_face_entries() {
  const auto& list = element_lists().FaceElemList;
  const std::int32_t room = grid().N_FACEEL[1];
  std::int32_t n = 0;
  while (n < room && list.exists() && n + 1 <= list.upper(0) && list(n + 1, 1).kind != 0) ++n;
  return n;
}

bool lists_fit(std::int32_t nface) {
  const auto& list = element_lists().FaceElemList;
  return list.exists() && nface <= list.upper(0);
}

[[noreturn]] void no_room() {
  console_line(Label_Line(1));
  console_line(" No room for the elements of the sub-domain boundary");
  Error_Stop(55);
  throw SolverExit(Exit_Status_For(55));  // not reached
}

void set_point(PointTable& t, std::int32_t n, double time, double value) {
  t(n, 1, 1, 1) = time;
  t(n, 2, 1, 1) = value;
}

}  // namespace

SbdCounters& sbd_counters() { return counters; }

// The medium of the sub-model is the run's own: its gas is the moist mixture of the run's
// reference state, as everywhere else in the domain.
double Sbd_Density(double p, double t) { return Main_MediumDensity(p, task().T_ref + t, task().T_ref); }

void Build_SBD_Enclos() {
  Set_Label("Sbr Build_SBD_Enclos");
  error_context().stop_on_io_error = true;
  counters = SbdCounters{};
  GridBlock& g = grid();
  const TaskParams& t = task();
  const std::int32_t n0 = filled_face_entries();
  const SbdData d = Read_SbdFile(files().name(kSbdInputFile));
  g.CurBlock = 1;
  Select_Block(1);
  Set_Label("Sbr Build_SBD_Enclos");

  FanStore& fan = fans();
  OpenStore& open = opens();
  WallStore& wall = walls();
  std::int32_t nfan = own_count(kFaceFan, n0), nopen = own_count(kFaceOpen, n0), nwall = own_count(kFaceWall, n0);
  std::int32_t nface = n0;
  const std::int32_t N[3] = {g.Ni[1], g.Nj[1], g.Nk[1]};
  const BlockMetrics& m = g.metrics[1];
  const OffsetVector<double>* faces[3] = {&m.x, &m.y, &m.z};
  auto centre = [&](int axis, long i) { return 0.5 * ((*faces[axis])[i - 1] + (*faces[axis])[i]); };
  auto width = [&](int axis, long i) { return (*faces[axis])[i] - (*faces[axis])[i - 1]; };
  // The file's values are relative to the levels of the run that wrote it.
  const double dP = d.Pref - t.P_gas, dT = d.Tref - t.T_ref;

  for (int a = 0; a < 3; ++a)
    for (int high = 0; high <= 1; ++high) {
      const int side = 2 * a + 1 + high, t1 = Side_Axis1(a), t2 = Side_Axis2(a);
      const std::int32_t position = high ? N[a] : 0, s = high ? 1 : -1, inner = high ? N[a] : 1;
      for (std::int32_t ia = 1; ia <= N[t1]; ++ia)
        for (std::int32_t ibb = 1; ibb <= N[t2]; ++ibb) {
          ++counters.faces;
          ++nface;
          if (!lists_fit(nface)) no_room();
          const double pa = centre(t1, ia), pb = centre(t2, ibb);
          const SbdPointValues v = Sbd_PointValues(d, side, pa, pb);
          const double vel[3] = {v.u, v.v, v.w};
          const double vn = vel[a], vt1 = vel[t1], vt2 = vel[t2];
          const double speed = std::sqrt(vn * vn + vt1 * vt1 + vt2 * vt2);
          const double p = v.p + dP;          // gauge pressure of this run
          const double T_rel = v.T + dT;      // temperature relative to this run's level
          const double T_abs = v.T + d.Tref;  // absolute temperature
          std::int32_t cell[3];
          cell[a] = inner;
          cell[t1] = ia;
          cell[t2] = ibb;
          double q = v.q;
          const TurbulenceModel stored = as_turbulence_model(d.TurbModel), own = t.turb_model();
          if (stored != own && (stored == TurbulenceModel::differential_subgrid ||
                                own == TurbulenceModel::differential_subgrid ||
                                stored == TurbulenceModel::algebraic_subgrid)) {
            const double dx = width(0, cell[0]), dy = width(1, cell[1]), dz = width(2, cell[2]);
            const double delta = std::sqrt(dx * dx + dz * dz + (t.ThreeDim ? dy * dy : 0.0));
            q = convert_turbulence(v.q, stored, own, a, Sbd_Density(p, T_rel), delta);
          }

          // A wall of the elements file on this face cell stays a wall.
          std::int32_t covering = 0;
          for (std::int32_t e = 1; e <= n0 && covering == 0; ++e) {
            const FaceElem& f = FaceElemList(e, 1);
            if (f.kind == kFaceWall && std::abs(f.orient) == a + 1 && f.plane == position && f.aMin <= ia &&
                ia <= f.aMax && f.bMin <= ibb && ibb <= f.bMax)
              covering = e;
          }
          FaceElem entry{a + 1, position, ia, ia, ibb, ibb, 0, 0, {}, {}};
          if (covering != 0) {
            const std::int32_t n = ++nwall;
            if (n > wall.type_WALL.extent(0)) no_room();
            entry.kind = kFaceWall;
            entry.name = kSbdWallName;
            entry.jexId = kSbdWallName;
            wall.iFace_WALL(n, 1) = nface;
            wall.type_WALL(n, 1) = 1;
            wall.emiss_WALL(n, 1) = wall.emiss_WALL(FaceElemList(covering, 1).elem, 1);
            wall.NhcndTime_WALL(n, 1) = 1;
            wall.hcndTime_WALL(n, 2, 1, 1) = T_rel;
            wall.Value_WALL(n, 1) = T_rel;
            wall.depType_WALL(n, 1) = 0;
            wall.Nalfa_WALL(n, 1) = 1;
            set_point(wall.alfa_WALL, n, 0.0, 1.0);
            entry.elem = n;
          } else if (vn * s > 0 && cell_free(cell[0], cell[1], cell[2])) {
            const std::int32_t n = ++nopen;
            if (n > open.iFace_OPEN.extent(0)) no_room();
            ++counters.opens;
            entry.kind = kFaceOpen;
            entry.name = kSbdOpenName;
            entry.jexId = kSbdOpenName;
            open.iFace_OPEN(n, 1) = nface;
            open.sbdFix_OPEN(n, 1) = true;
            open.turbOut_OPEN(n, 1) = q;
            open.NpOutTime_OPEN(n, 1) = 1;
            set_point(open.pOutTime_OPEN, n, 0.0, p);
            open.pOut_OPEN(n, 1) = p;
            open.NthOutTime_OPEN(n, 1) = 1;
            set_point(open.thOutTime_OPEN, n, 0.0, T_abs);
            open.thOut_OPEN(n, 1) = T_abs;
            open.emiss_OPEN(n, 1) = 1.0;
            open.velT1_OPEN(n, 1) = speed > TinyReal ? vt1 : 0.0;
            open.velT2_OPEN(n, 1) = speed > TinyReal ? vt2 : 0.0;
            entry.elem = n;
          } else {
            const std::int32_t n = ++nfan;
            if (n > fan.iFace_FAN.extent(0)) no_room();
            ++counters.fans;
            entry.kind = kFaceFan;
            entry.name = kSbdFanName;
            entry.jexId = kSbdFanName;
            const double area = width(t1, ia) * width(t2, ibb);
            fan.iFace_FAN(n, 1) = nface;
            fan.sbdFix_FAN(n, 1) = true;
            fan.isEncl_FAN(n, 1) = true;
            fan.failed_FAN(n, 1) = false;
            fan.area_FAN(n, 1) = area;
            fan.type_FAN(n, 1) = kSbdFanType;
            fan.Num_p_Q(n, 1) = 1;
            fan.Table_FAN(n, 1, 1, 1) = 0.0;
            fan.Table_FAN(n, 2, 1, 1) = std::abs(vn) * area;
            fan.turb_FAN(n, 1) = 0.0;
            fan.omega_FAN(n, 1) = 0.0;
            fan.turbOut_FAN(n, 1) = q;
            fan.iProject_FAN(n, 1) = speed > TinyReal ? vn / speed : 0.0;
            fan.jProject_FAN(n, 1) = speed > TinyReal ? vt1 / speed : 0.0;
            fan.kProject_FAN(n, 1) = speed > TinyReal ? vt2 / speed : 0.0;
            fan.NpOutTime_FAN(n, 1) = 1;
            set_point(fan.pOutTime_FAN, n, 0.0, p);
            fan.pOut_FAN(n, 1) = p;
            fan.NthOutTime_FAN(n, 1) = 1;
            set_point(fan.thOutTime_FAN, n, 0.0, T_abs);
            fan.thOut_FAN(n, 1) = T_abs;
            fan.cen1_FAN(n, 1) = pa;
            fan.cen2_FAN(n, 1) = pb;
            fan.rad_FAN(n, 1) = 0.5 * std::min(width(t1, ia), width(t2, ibb));
            entry.elem = n;
          }
          FaceElemList(nface, 1) = entry;
        }
    }
  g.N_FAN[1] = nfan;
  g.N_OPEN[1] = nopen;
  g.N_WALL[1] = nwall;
  g.N_FACEEL[1] = nface;
}

}  // namespace solver
