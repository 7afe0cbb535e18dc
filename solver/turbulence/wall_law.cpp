#include "turbulence/wall_law.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "elements/mass_sources.hpp"
#include "elements/plates.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "state/array_pools.hpp"
#include "state/task_params.hpp"
#include "turbulence/sa_cell_faces.hpp"
#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"

namespace solver {

double turbStress(double Ut, double y, double mu, double rho, double roughness, double tau_old, bool& log_branch,
                  int iteration_limit) {
  const double nu = mu / rho;
  const double Re = y * Ut / nu;
  if (Re < kWallReynolds || task().turb_model() == TurbulenceModel::eddy_viscosity) {
    log_branch = false;
    return mu * Ut / y;
  }
  const double u_min = kWallYPlus * nu / y;
  double u = std::max(std::sqrt(std::max(tau_old, 0.0) / rho), 1.1 * u_min);
  for (int n = 1; n <= iteration_limit; ++n) {
    const double L = std::log(kWallE * y / (nu / u + 0.3 * roughness));
    double u_new = u + (kWallKappa * Ut - u * L) / (L + 1.0 / (u * 0.3 * roughness / nu + 1.0));
    u_new = std::max(u_new, u_min);
    if (std::abs(u_new - u) / u_new <= 1e-5) {
      log_branch = true;
      return rho * u_new * u_new;
    }
    u = u_new;
  }
  Set_Label("Sbr turbStress");
  console_line(Label_Line(4));
  console_line(" Newton's iterations don't converge");
  Error_Stop(54);
  log_branch = true;
  return rho * u * u;
}

namespace {

using turb::BlockGeometry;
using turb::Run;

// Where one call of the law takes its wall's roughness: none (0), or side 1 or 2 of a plate.
struct Roughness {
  std::int32_t plate = 0;
  std::int32_t side = 0;
};

struct WallPass {
  const BlockGeometry& g;
  const turb::TurbFields& f;
  int axis, b, c;  // the axis and the two tangential axes
  PoolView stress;
  std::int32_t bit;

  // The law at cell p of the line with the wall's roughness r.
  void apply(const turb::GridLine& line, int p, Roughness r) const {
    const std::array<int, 3> at = line.cell(p);
    const int i = at[0], j = at[1], k = at[2];
    const double ub = 0.5 * (f.vel[b](i, j, k) + vel_below(b, at));
    const double uc = 0.5 * (f.vel[c](i, j, k) + vel_below(c, at));
    const double Ut = std::sqrt(ub * ub + uc * uc);
    const double y = 0.5 * g.width(axis, p);
    const double roughness = r.plate == 0 ? 0.0 : plates().rghn_PLATE(r.plate, r.side, g.ib);
    bool log_branch = false;
    const double tau = turbStress(Ut, y, f.mu_GAS(i, j, k), f.rho(i, j, k), roughness, stress(i, j, k), log_branch);
    stress(i, j, k) = static_cast<PoolReal>(tau);
    std::int32_t& flags = f.flags(i, j, k);
    flags = log_branch ? (flags | bit) : (flags & ~bit);
  }
  double vel_below(int d, std::array<int, 3> at) const {
    --at[static_cast<std::size_t>(d)];
    return f.vel[d](at[0], at[1], at[2]);
  }
};

// The cells of a run where the law applies, in the order it applies there (a cell may come
// twice: a one-cell run between two walls), to call(p, roughness): what only the codes decide.
struct WallCells {
  const BlockGeometry& g;
  int axis;

  bool cyclic_ends_fluid(const Run& run) const {
    return run.line.at(g.cell, 1) == 0 && run.line.at(g.cell, g.n(axis)) == 0;
  }
  template <class Call>
  void end(const Run& run, bool high, Call& call) const {
    const int p = high ? run.last : run.first;
    const int face = high ? run.last : run.first - 1;
    const std::int32_t word = run.line.at(g.face[axis], face);
    const std::int32_t beyond = Code_Kind(run.line.at(g.cell, high ? run.last + 1 : run.first - 1));
    switch (Code_Kind(word)) {
      case kFaceFan:
      case kFaceOpen:
      case kFaceSymm: return;
      case kFaceMsrc:
        if (beyond == kCellSolid) return;
        break;
      case kFaceCyclic:
        if (cyclic_ends_fluid(run)) return;
        break;
      case kFacePlate:
        // The cell lies above the plate at the low end (plus side), below it at the high end.
        call(p, Roughness{Code_Index(word), high ? 1 : 2});
        return;
      default: break;
    }
    call(p, Roughness{});
  }
  template <class Call>
  void operator()(const Run& run, Call&& call) const {
    for (int fc = run.first; fc < run.last; ++fc) {
      const std::int32_t word = run.line.at(g.face[axis], fc);
      switch (Code_Kind(word)) {
        case kFacePlate: {
          const std::int32_t n = Code_Index(word);
          call(fc, Roughness{n, 1});
          call(fc + 1, Roughness{n, 2});
          break;
        }
        case kFacePerf:
          call(fc, Roughness{});
          call(fc + 1, Roughness{});
          break;
        case kFaceMsrc:
          call(mass_sources().Side_MSRC(Code_Index(word), g.ib) > 0 ? fc : fc + 1, Roughness{});
          break;
        default: break;
      }
    }
    end(run, false, call);
    end(run, true, call);
  }
};

const int kWallLawOuter[3] = {1, 0, 0}, kWallLawInner[3] = {2, 2, 1};
const DoubleArray kStress[3] = {DoubleArray::stressX, DoubleArray::stressY, DoubleArray::stressZ};

// The law's cells of one block and axis, run by run in the order the lines are visited, formed
// once from the codes: walking every line to find its runs and their faces' kinds cost as much
// as the law at the cells found. Formed again after a new allocation of the pools or after
// Forget_CellFaces (start-up, once every code is set).
struct WallCall {
  std::int32_t p;
  Roughness r;
};
struct WallRun {
  turb::GridLine line;
  std::int32_t first_call, end_call;  // its calls [first_call, end_call)
};
struct AxisWallCells {
  std::int32_t ib = 0;
  int axis = 0;
  std::uint64_t pools = 0, forgets = 0;
  std::vector<WallRun> runs;
  std::vector<WallCall> calls;
  // The runs by the planes across the outer axis, each plane's in the order the entries gave them:
  // plane k's runs from [k] to [k + 1]. A cell lies on one line and so in one plane, so the
  // planes may be shared among threads and every cell still sees its calls in the entries' order.
  std::vector<std::int32_t> plane_first_run;
};
std::vector<std::unique_ptr<AxisWallCells>> g_wall_cells;

void form(const BlockGeometry& g, AxisWallCells& t) {
  t.runs.clear();
  t.calls.clear();
  const WallCells cells{g, t.axis};
  const std::int32_t count = turb::Entry_Count();
  const int outer = kWallLawOuter[t.axis], inner = kWallLawInner[t.axis];
  for (std::int32_t e = 1; e <= count; ++e) {
    const turb::EntryLines lines = turb::Entry_Lines(e, t.axis);
    for (int o = lines.lo[static_cast<std::size_t>(outer)]; o <= lines.hi[static_cast<std::size_t>(outer)]; ++o)
      for (int in = lines.lo[static_cast<std::size_t>(inner)]; in <= lines.hi[static_cast<std::size_t>(inner)]; ++in) {
        std::array<int, 3> at{};
        at[static_cast<std::size_t>(outer)] = o;
        at[static_cast<std::size_t>(inner)] = in;
        Run run;
        if (!turb::Find_Run(g, lines, t.axis, at, run)) continue;
        const auto first = static_cast<std::int32_t>(t.calls.size());
        cells(run, [&](int p, Roughness r) { t.calls.push_back({p, r}); });
        if (static_cast<std::int32_t>(t.calls.size()) > first)
          t.runs.push_back({run.line, first, static_cast<std::int32_t>(t.calls.size())});
      }
  }
  const auto plane_of = [outer](const WallRun& r) { return r.line.base[static_cast<std::size_t>(outer)]; };
  std::stable_sort(t.runs.begin(), t.runs.end(),
                   [&](const WallRun& x, const WallRun& y) { return plane_of(x) < plane_of(y); });
  t.plane_first_run.assign(1, 0);
  for (std::size_t r = 1; r <= t.runs.size(); ++r)
    if (r == t.runs.size() || plane_of(t.runs[r]) != plane_of(t.runs[r - 1]))
      t.plane_first_run.push_back(static_cast<std::int32_t>(r));
}

const AxisWallCells& wall_cells(const BlockGeometry& g, int axis) {
  const std::uint64_t pools = Pools_Generation(), forgets = turb::CellFaces_Forgets();
  AxisWallCells* found = nullptr;
  for (const auto& t : g_wall_cells)
    if (t->ib == g.ib && t->axis == axis) found = t.get();
  if (found == nullptr) {
    g_wall_cells.push_back(std::make_unique<AxisWallCells>());
    found = g_wall_cells.back().get();
    found->ib = g.ib;
    found->axis = axis;
    found->pools = pools - 1;
  }
  if (found->pools != pools || found->forgets != forgets) {
    form(g, *found);
    found->pools = pools;
    found->forgets = forgets;
  }
  return *found;
}

}  // namespace

void turbStress_Axis(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  const int b = axis == 0 ? 1 : 0, c = axis == 2 ? 1 : 2;
  const WallPass pass{g, f, axis, b, c, Field(kStress[axis]), Wall_LawBit(axis)};
  const AxisWallCells& t = wall_cells(g, axis);
  const int team = turb::Sweep_Team();
  // The planes are shared among threads in one region; each run's calls keep their order (a cell
  // called twice starts from the stress of the first call), and so do a plane's runs.
  auto plane = [&](std::int32_t k) {
    for (std::int32_t r = t.plane_first_run[static_cast<std::size_t>(k)];
         r < t.plane_first_run[static_cast<std::size_t>(k) + 1]; ++r) {
      const WallRun& run = t.runs[static_cast<std::size_t>(r)];
      for (std::int32_t n = run.first_call; n < run.end_call; ++n) {
        const WallCall& call = t.calls[static_cast<std::size_t>(n)];
        pass.apply(run.line, call.p, call.r);
      }
    }
  };
  const auto planes = static_cast<std::int32_t>(t.plane_first_run.size()) - 1;
  if (team <= 1 || planes <= 1) {
    for (std::int32_t k = 0; k < planes; ++k) plane(k);
    return;
  }
  linear::regions_in_teams().fetch_add(1, std::memory_order_relaxed);
#pragma omp parallel for schedule(dynamic) num_threads(team)
  for (std::int32_t k = 0; k < planes; ++k) plane(k);
}

void turbStress_X() { turbStress_Axis(0); }
void turbStress_Y() { turbStress_Axis(1); }
void turbStress_Z() { turbStress_Axis(2); }

}  // namespace solver
