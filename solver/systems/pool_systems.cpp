#include "systems/pool_systems.hpp"

#include <time.h>

#include <algorithm>
#include <chrono>

#include "core/run_module.hpp"
#include <cmath>
#include <functional>
#include <memory>
#include <new>

#include "codes/code_word.hpp"
#include "elements/gauges.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "linear/amg_hypre.hpp"
#include "linear/amg_params.hpp"
#include "linear/multigrid_rule.hpp"
#include "linear/one_layer_form.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/line_lock_table.hpp"
#include "state/profile_timers.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"
#include "systems/amg_flow.hpp"
#include "systems/cut_cell_rows.hpp"

namespace solver {
namespace {

RunModule<HeatSolveState> g_heat;
RunModule<PressureSolveRecord> g_pressure_solve;

// Wall and processor seconds since construction.
class SolveClock {
 public:
  SolveClock() : wall_(std::chrono::steady_clock::now()), cpu_(cpu_now()) {}
  void stop(double& wall, double& cpu) const {
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
    cpu = cpu_now() - cpu_;
  }
  void stop(PressureSolveRecord& r) const { stop(r.seconds, r.cpu_seconds); }

 private:
  static double cpu_now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  }
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
};

// The rows of every block for set p; the zonal lists live as long as the returned holder.
struct BlockRows {
  std::vector<std::vector<linear::ZonalFace>> zonal;
  std::vector<amg::AmgBlockRows<PoolReal>> rows;
};

struct AmgRun {
  bool active = false;
  std::int64_t rows = 0;
  std::array<std::unique_ptr<amg::AmgSystem>, 5> systems;
  std::vector<std::int64_t> offsets;
  std::vector<double> b, x;
  std::vector<double> solution;  // the solve's unknown, kept so a pass allocates none
  // Rows and matrix of the systems (1 pressure, 2 heat), refilled in place every pass.
  std::array<BlockRows, 3> block_rows;
  std::array<amg::CsrMatrix, 3> matrix;
  std::int64_t cells = 0;  // rows of the grid cells; the cut cells' nodes follow
  CutCellRows cut;
};
RunModule<AmgRun> g_amg;

// The block lists the Krylov drivers hand to the solvers, kept over the run: the views are
// set again every call (cheap), the zonal link lists reuse their storage, so a pass allocates
// nothing once the first has sized them.
struct SolverBlocks {
  std::vector<linear::IccgBlock<PoolReal>> iccg_flow, iccg_heat;
  std::vector<linear::BicgBlock<PoolReal>> bicg;
  // The pressure solve's multigrid levels, built at its first solve and refreshed as the
  // pressure matrix changes.
  linear::AggregationMultigrid<PoolReal> pressure_multigrid;
  bool pressure_multigrid_dropped = false;  // the cycle stalled on this run's system
};
RunModule<SolverBlocks> g_blocks;

template <class Block>
std::vector<Block>& sized(std::vector<Block>& blocks) {
  blocks.resize(static_cast<std::size_t>(grid().NBlocks));
  return blocks;
}


PoolView view(DoubleArray a, std::int32_t ib) { return Field(a, ib); }
FieldView<double> th_view(std::int32_t ib) { return ThR8Field(ib); }  // th_r8 is double in every build

bool passive(std::int32_t ib) {
  const ZonalTables& z = zonal();
  return z.GrdBlk.contains(ib) && z.GrdBlk[ib].gType == 2;
}

std::int64_t total_cells() {
  const GridBlock& g = grid();
  std::int64_t n = 0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) n += static_cast<std::int64_t>(g.Ni[ib]) * g.Nj[ib] * g.Nk[ib];
  return n;
}


void block_rows_into(std::int32_t p, BlockRows& out) {
  const GridBlock& g = grid();
  const bool heat = p == 2;
  out.zonal.resize(static_cast<std::size_t>(g.NBlocks));
  out.rows.clear();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    amg::AmgBlockRows<PoolReal> r;
    r.active = !passive(ib);
    r.symmetric = !heat || task().Only_Heat;
    r.ap = view(heat ? DoubleArray::aph : DoubleArray::ap, ib);
    r.aw = view(heat ? DoubleArray::awh : DoubleArray::aw, ib);
    r.as = view(heat ? DoubleArray::ash : DoubleArray::as, ib);
    r.ab = view(heat ? DoubleArray::adh : DoubleArray::au, ib);
    r.ae = view(DoubleArray::aeh, ib);
    r.an = view(DoubleArray::anh, ib);
    r.at = view(DoubleArray::auh, ib);
    // The heat rows of block 1 close its cyclic sides as the Krylov heat solvers do; the
    // pressure set, like the ICCG pressure solve, carries no wrap-around.
    if (heat && ib == 1) r.wrap = {cyclics().periodicX, cyclics().periodicY, cyclics().periodicZ};
    if (g.NBlocks > 1) {
      Fill_ZonalFaces(out.zonal[static_cast<std::size_t>(ib - 1)], ib, heat);
      r.zonal = &out.zonal[static_cast<std::size_t>(ib - 1)];
    }
    out.rows.push_back(r);
  }
}

BlockRows block_rows(std::int32_t p) {
  BlockRows out;
  block_rows_into(p, out);
  return out;
}

// Copies between the pools (per block, cells i fastest) and one global vector.
template <class F>
void for_rows(F&& f) {
  const GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    std::size_t u = static_cast<std::size_t>(g_amg.offsets[static_cast<std::size_t>(ib - 1)]);
    for (int k = 1; k <= g.Nk[ib]; ++k)
      for (int j = 1; j <= g.Nj[ib]; ++j)
        for (int i = 1; i <= g.Ni[ib]; ++i) f(ib, i, j, k, u++);
  }
}

}  // namespace


HeatSolveState& heat_solve() { return g_heat; }
PressureSolveRecord& last_pressure_solve() { return g_pressure_solve; }
void reset_heat_solve() { g_heat = HeatSolveState{}; }
bool HeatSolveFailed() { return g_heat.Fail; }
std::int32_t NIterBiCG() { return g_heat.NIter; }

std::vector<linear::ZonalFace> Zonal_Faces(std::int32_t ib, bool heat) {
  std::vector<linear::ZonalFace> faces;
  Fill_ZonalFaces(faces, ib, heat);
  return faces;
}

void Fill_ZonalFaces(std::vector<linear::ZonalFace>& faces, std::int32_t ib, bool heat) {
  const ZonalTables& z = zonal();
  if (!z.ZonalIfaces.contains(ib)) {
    faces.clear();
    return;
  }
  const ZonalIfaceList& list = z.ZonalIfaces[ib];
  // Shrinking keeps the capacity, and the link lists of the entries kept keep theirs.
  faces.resize(static_cast<std::size_t>(std::max(list.nFaces, 0)));
  for (std::int32_t f = 1; f <= list.nFaces; ++f) {
    const solver::ZonalFace& e = list.face(f);
    linear::ZonalFace& out = faces[static_cast<std::size_t>(f - 1)];
    out.i = e.i;
    out.j = e.j;
    out.k = e.k;
    out.gi = e.i - (e.axisCode == kAxisCodeX ? e.side : 0);
    out.gj = e.j - (e.axisCode == kAxisCodeY ? e.side : 0);
    out.gk = e.k - (e.axisCode == kAxisCodeZ ? e.side : 0);
    out.skip = (e.flags & 1) != 0;
    out.fill_ghost = Code_Kind(e.nbCellCode) != 1;
    out.links.clear();
    for (std::int32_t c = e.first; c < e.first + e.count; ++c) {
      const ZonalConn& conn = list.conn(c);
      out.links.push_back({conn.nb, conn.i, conn.j, conn.k, heat ? conn.coef2 : conn.coef1, conn.weight});
    }
  }
}

void Read_AmgIn() {
  const HybridCells& h = hybrid_cells();
  amg::Read_AmgIn("amg.in", task().AdvDiag, h.NHybridCells > h.NFullHybrid);
  if (!amg::amg_params().file_read) return;
  // The heat set carries the rows of cut cells; the pressure set has no coefficients for them,
  // and solving it without them would ignore the cut geometry: refuse that case.
  if (h.NHybridCells > h.NFullHybrid && amg::amg_params().set[1].use && task().Project && !task().Only_Heat) {
    Set_Label("Sbr Read_AmgIn");
    console_line(" Cut cells are not supported by the multigrid pressure system (set 1 of \"amg.in\") of this solver"
                 " version.");
    Error_Stop(73);
  }
  // The velocity system is built over the faces of a single block; a model of several blocks
  // cannot take it, and running on without it would ignore the user's choice.
  if (amg::amg_params().set[3].use && grid().NBlocks > 1) Stop_VelocityAmgBlocks("Sbr Read_AmgIn");
  amg::Mpi_Start();
  g_amg.active = true;
  const BlockRows rows = block_rows(1);
  g_amg.offsets = amg::block_offsets(rows.rows);
  g_amg.cells = g_amg.offsets.back();
  g_amg.rows = g_amg.cells + Number_HybridRows(g_amg.cells);
  g_amg.cut = Count_HybridRows(g_amg.cells);
  // A cut cell on the model's boundary keeps no heat link to it: say so rather than solve
  // quietly without it.
  if (const std::int32_t outside = Hybrid_BoundaryLinks(); outside > 0)
    console_line(" Warning:" + textio::I(outside, 6) + " heat links of cut cells lead across the model's boundary and are"
                 " left out (adiabatic there).");
  g_amg.b.assign(static_cast<std::size_t>(g_amg.rows), 0.0);
  g_amg.x.assign(static_cast<std::size_t>(g_amg.rows), 0.0);
}

bool Amg_CutCellOnCyclicSide() {
  const std::vector<int>& slot = g_amg.cut.rows.slot;
  if (!g_amg.active || slot.empty()) return false;
  const CyclicStore& cy = cyclics();
  const GridBlock& g = grid();
  const int ni = g.Ni[1], nj = g.Nj[1], nk = g.Nk[1];
  if (slot.size() != static_cast<std::size_t>(ni) * nj * nk) return false;
  std::size_t u = 0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i, ++u) {
        if (slot[u] < 0) continue;
        if ((cy.periodicX && (i == 1 || i == ni)) || (cy.periodicY && (j == 1 || j == nj)) ||
            (cy.periodicZ && (k == 1 || k == nk)))
          return true;
      }
  return false;
}

bool Amg_AnyOptionOn() {
  const auto& s = amg::amg_params().set;
  return g_amg.active && (s[1].use || s[2].use || s[3].use || s[4].use);
}
bool Amg_PathOn() { return g_amg.active && amg::amg_params().set[1].use; }
bool Amg_HeatOn() { return g_amg.active && amg::amg_params().set[2].use; }
std::int64_t Amg_CellCount() { return g_amg.active ? g_amg.rows : 0; }

void Amg_CreateMatrix(std::int32_t p) {
  if (!g_amg.active) return;
  const std::size_t slot = p == 2 ? 2 : 1;
  BlockRows& rows = g_amg.block_rows[slot];
  block_rows_into(p, rows);
  // Only the heat set carries the cut cells' nodes (the pressure set refuses them at set-up).
  const bool nodes = p == 2 && g_amg.cut.any();
  if (nodes) Fill_HybridRows(g_amg.cut);
  amg::assemble_block_rows(std::span<const amg::AmgBlockRows<PoolReal>>(rows.rows), nodes ? &g_amg.cut.rows : nullptr,
                           g_amg.matrix[slot]);
  auto& system = g_amg.systems[slot];
  if (!system) system = std::make_unique<amg::AmgSystem>(p == 2 ? 2 : 1);
  system->set_matrix(g_amg.matrix[slot]);
}

void Amg_CreateVectors(std::int32_t p) {
  if (!g_amg.active) return;
  for_rows([&](std::int32_t ib, int i, int j, int k, std::size_t u) {
    g_amg.x[u] = p == 2 ? th_view(ib)(i, j, k) : view(DoubleArray::delta, ib)(i, j, k);
    g_amg.b[u] = view(DoubleArray::RHS_bb, ib)(i, j, k);
  });
  if (p != 2 || !g_amg.cut.any()) return;
  // A cut cell's identity row keeps its temperature; its nodes carry the equation.
  const std::vector<int>& slot = g_amg.cut.rows.slot;
  for (std::size_t u = 0; u < slot.size(); ++u)
    if (slot[u] >= 0) g_amg.b[u] = g_amg.x[u];
  Hybrid_Vectors(g_amg.cut, g_amg.cells, g_amg.x, g_amg.b);
}

void Amg_CreateSolver(std::int32_t p) {
  if (!g_amg.active) return;
  auto& system = g_amg.systems[static_cast<std::size_t>(p == 2 ? 2 : 1)];
  if (!system) Amg_CreateMatrix(p);
  const SolveClock clock;
  system->create_solver(amg::amg_params().set[static_cast<std::size_t>(p)]);
  if (p != 2) clock.stop(g_pressure_solve.setup_seconds, g_pressure_solve.setup_cpu_seconds);
}

long Amg_Setups(std::int32_t p) {
  const auto& system = g_amg.systems[static_cast<std::size_t>(p == 2 ? 2 : 1)];
  return g_amg.active && system ? system->setups() : 0;
}

std::optional<std::int32_t> Amg_Solve(std::int32_t p) {
  if (!g_amg.active) return std::nullopt;
  auto& system = g_amg.systems[static_cast<std::size_t>(p == 2 ? 2 : 1)];
  const amg::AmgParamSet& params = amg::amg_params().set[static_cast<std::size_t>(p)];
  std::vector<double>& x = g_amg.solution;
  x.assign(g_amg.x.begin(), g_amg.x.end());
  const SolveClock clock;
  const amg::AmgSolveResult r = system->solve(g_amg.b, x);
  if (p != 2) {
    PressureSolveRecord& rec = g_pressure_solve;
    clock.stop(rec);
    rec.multigrid = true;
    rec.iterations = r.iterations;
    rec.team = 1;
    rec.tol = params.tol;
    rec.r2_start = rec.r2 = rec.l2_start = 0.0;
    rec.l2 = r.residual;
  }
  if (p == 2) {
    g_heat.NIter = r.iterations;
    if (r.residual > 3 * params.tol) g_heat.Near = false;
    if (r.residual > 10 * params.tol) g_heat.Long = true;
    if (g_heat.Fail) return std::nullopt;
  }
  for_rows([&](std::int32_t ib, int i, int j, int k, std::size_t u) {
    if (p == 2)
      th_view(ib)(i, j, k) = x[u];
    else
      view(DoubleArray::delta, ib)(i, j, k) = x[u];
  });
  if (p == 2 && g_amg.cut.any()) Hybrid_CopyBack(g_amg.cut, g_amg.cells, x);
  return r.iterations;
}

void Amg_Destroy() {
  Amg_ReleaseFlowSystems();
  if (!g_amg.active) return;
  for (auto& s : g_amg.systems) s.reset();
  g_amg = AmgRun{};
}

void Factor_IC13(ConstPoolView a_p, PoolView a_w, PoolView a_s, PoolView a_b,
                 PoolView d, PoolView l_w, PoolView l_s,
                 PoolView l_b, PoolView l_nb, PoolView l_eb, PoolView l_es) {
  // Block 1 of a heat-only run: the wrap-around couplings of periodic directions stay out of
  // the factor; they are kept in the cyclic buffers meanwhile and put back afterwards.
  const bool cyclic = task().Only_Heat && grid().CurBlock == 1;
  if (cyclic) Swap_CyclicCoefs(a_w, a_s, a_b, CyclicSwap::kSave);
  linear::factor_ic13<PoolReal, double>({a_p, a_w, a_s, a_b}, {d, l_w, l_s, l_b, l_nb, l_eb, l_es});
  if (cyclic) Swap_CyclicCoefs(a_w, a_s, a_b, CyclicSwap::kRestore);
}

void Swap_CyclicCoefs(PoolView a_w, PoolView a_s, PoolView a_b, CyclicSwap how) {
  CyclicStore& store = cyclics();
  const int ni = a_w.ni(), nj = a_w.nj(), nk = a_w.nk();
  // One periodic direction: its buffer (entry 1 of the first dimension), the sizes of the two
  // in-plane dimensions (ghost layer included) and the coupling of each buffer entry.
  struct Direction {
    bool on;
    StoreArray<double, 3>& buffer;
    int n1, n2;
    std::function<PoolReal&(int, int)> coef;
  };
  Direction directions[] = {
      {store.periodicX, store.CyclicCoefX, nj, nk, [&](int j, int k) -> PoolReal& { return a_w(1, j, k); }},
      {store.periodicY, store.CyclicCoefY, nk, ni, [&](int k, int i) -> PoolReal& { return a_s(i, 1, k); }},
      {store.periodicZ, store.CyclicCoefZ, ni, nj, [&](int i, int j) -> PoolReal& { return a_b(i, j, 1); }},
  };
  for (Direction& dir : directions) {
    if (!dir.on) continue;
    if (!dir.buffer.contains({1, dir.n1 + 1, dir.n2 + 1}) || !dir.buffer.contains({2, 0, 0})) {
      // A buffer marked for a smaller block: make it cover this one (nothing saved in it yet).
      if (how == CyclicSwap::kRestore) continue;
      try {
        dir.buffer.create({1, 0, 0}, {2, dir.n1 + 2L, dir.n2 + 2L}, 0.0);
      } catch (const StoreAllocationFailure&) {
        Error_Stop(42);
      }
    }
    for (int q = 1; q <= dir.n2; ++q)
      for (int p = 1; p <= dir.n1; ++p) {
        PoolReal& coef = dir.coef(p, q);
        if (how == CyclicSwap::kSave) {
          dir.buffer(1, p, q) = coef;
          coef = 0.0;
        } else {
          coef = dir.buffer(1, p, q);
        }
      }
  }
}

void BICGSTAB(double tol, const BicgScales& scales) {
  Set_Label("Sbr BICGSTAB");
  const GridBlock& g = grid();
  const TaskParams& t = task();
  std::vector<linear::BicgBlock<PoolReal>>& blocks = sized(g_blocks.bicg);
  int max_nj = 0, max_nk = 0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    linear::BicgBlock<PoolReal>& b = blocks[static_cast<std::size_t>(ib - 1)];
    b.active = !passive(ib);
    b.ap = view(DoubleArray::aph, ib);
    b.aw = view(DoubleArray::awh, ib);
    b.ae = view(DoubleArray::aeh, ib);
    b.as = view(DoubleArray::ash, ib);
    b.an = view(DoubleArray::anh, ib);
    b.ab = view(DoubleArray::adh, ib);
    b.at = view(DoubleArray::auh, ib);
    b.factor = linear::IluFactor<const PoolReal>{view(DoubleArray::bph, ib), view(DoubleArray::bwh, ib),
                                                view(DoubleArray::bsh, ib), view(DoubleArray::buh, ib),
                                                view(DoubleArray::aeh, ib), view(DoubleArray::anh, ib),
                                                view(DoubleArray::auh, ib)};
    b.x = th_view(ib);
    b.b = view(DoubleArray::RHS_bb, ib);
    b.r = view(DoubleArray::work_r, ib);
    b.rb = view(DoubleArray::work_rb, ib);
    b.p = view(DoubleArray::delta_u, ib);
    b.ph = view(DoubleArray::delta_w, ib);
    b.v = view(DoubleArray::work_g, ib);
    b.sh = view(DoubleArray::work_z, ib);
    b.t = view(DoubleArray::delta_v, ib);
    b.scale = view(DoubleArray::thScale, ib);
    b.across_layer = !(linear::OneLayerForm() && linear::couples_nothing_across_layer<PoolReal>(b.ab, b.at));
    if (g.NBlocks > 1) Fill_ZonalFaces(b.zonal, ib, true);
    else b.zonal.clear();
    max_nj = std::max(max_nj, g.Nj[ib]);
    max_nk = std::max(max_nk, g.Nk[ib]);
  }
  linear::BicgSettings s;
  s.tol = tol;
  s.total_cells = total_cells();
  s.limit = t.steady && t.autoHeat ? 400 : linear::krylov_iteration_limit(s.total_cells);
  s.temp_scale = scales.temperature;
  s.flow_rows_dominate = scales.flow_rows_dominate;
  s.cyclic = {cyclics().periodicX, cyclics().periodicY, cyclics().periodicZ};
  s.print_level = t.AdvDiag;
  s.verbose = scales.verbose;
  if (t.printFields) s.listing = &listing();
  g_heat.Fail = false;
  g_heat.Res.fill(0.0);
  linear::LineLocks& locks = line_locks_covering(max_nj, max_nk);
  const StageTimer timer(kTimerBicgstab);
  const linear::BicgResult r = linear::bicgstab_blocks(blocks, s, locks);
  g_heat.NIter = r.iterations;
  g_heat.Res[0] = r.accepted;
  if (r.exhausted) {
    if (r.accepted > 0.005) g_heat.Near = false;
    if (!(t.steady && r.accepted < 0.01)) g_heat.Fail = true;
  }
  if (r.iterations >= 400) g_heat.Long = true;
}

std::int32_t cg13(double tol, std::int32_t selector, const Cg13Scales& scales) {
  Set_Label("Sbr cg13");
  const GridBlock& g = grid();
  const bool heat = selector == 3;
  std::vector<linear::IccgBlock<PoolReal>>& blocks = sized(heat ? g_blocks.iccg_heat : g_blocks.iccg_flow);
  int max_nj = 0, max_nk = 0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    linear::IccgBlock<PoolReal>& b = blocks[static_cast<std::size_t>(ib - 1)];
    b.active = !passive(ib);
    b.a = {view(heat ? DoubleArray::aph : DoubleArray::ap, ib), view(heat ? DoubleArray::awh : DoubleArray::aw, ib),
           view(heat ? DoubleArray::ash : DoubleArray::as, ib), view(heat ? DoubleArray::adh : DoubleArray::au, ib)};
    b.factor = linear::IcFactor<const PoolReal>{
        view(heat ? DoubleArray::bph : DoubleArray::bp, ib), view(heat ? DoubleArray::bwh : DoubleArray::bw, ib),
        view(heat ? DoubleArray::bsh : DoubleArray::bs, ib), view(heat ? DoubleArray::buh : DoubleArray::bu, ib),
        view(heat ? DoubleArray::aeh : DoubleArray::bnu, ib), view(heat ? DoubleArray::anh : DoubleArray::beu, ib),
        view(heat ? DoubleArray::auh : DoubleArray::bes, ib)};
    b.x = view(DoubleArray::delta, ib);
    b.b = view(DoubleArray::RHS_bb, ib);
    b.r = view(DoubleArray::work_r, ib);
    b.z = view(DoubleArray::work_z, ib);
    b.p = view(DoubleArray::work_rb, ib);
    b.q = view(DoubleArray::work_g, ib);
    const BlockMetrics& m = g.metrics[ib];
    b.dx = std::span<const double>(m.dx.data(), m.dx.size());
    b.dy = std::span<const double>(m.dy.data(), m.dy.size());
    b.dz = std::span<const double>(m.dz.data(), m.dz.size());
    if (!heat) {
      const FieldView<std::int32_t> mask = IntField(IntArray::idGrdBlk, ib);
      b.skip_mask = linear::Field3<const std::int32_t>(mask.data(), mask.ni(), mask.nj(), mask.nk());
      b.density = view(DoubleArray::rho, ib);
    }
    b.across_layer = !(linear::OneLayerForm() && linear::couples_nothing_across(b.a));
    b.multigrid = nullptr;
    if (g.NBlocks > 1) Fill_ZonalFaces(b.zonal, ib, heat);
    else b.zonal.clear();
    max_nj = std::max(max_nj, g.Nj[ib]);
    max_nk = std::max(max_nk, g.Nk[ib]);
  }
  linear::IccgSettings s;
  s.tol = tol;
  s.total_cells = total_cells();
  // A large lone block's pressure takes the multigrid cycle (the size rule of multigrid_rule.hpp).
  if (!heat && g.NBlocks == 1 && blocks[0].active && !g_blocks.pressure_multigrid_dropped &&
      linear::Pressure_TakesMultigrid(s.total_cells)) {
    // A block the cycle does not suit keeps its grouping while its sizes do: it is not
    // prepared (its values hashed) again each pass.
    linear::AggregationMultigrid<PoolReal>& mg = g_blocks.pressure_multigrid;
    const bool kept_out = mg.built_for(blocks[0].a) && !linear::Pressure_MultigridSuits(mg.first_groups());
    if (!kept_out) mg.prepare(blocks[0].a);
    if (!kept_out && linear::Pressure_MultigridSuits(mg.first_groups())) {
      mg.reset_traffic();
      blocks[0].multigrid = &mg;
    }
  }
  if (heat) {
    s.heat_theta = true;
    s.heat_factor = scales.length * scales.length / (scales.vacuum ? 1.0 : scales.lambda);
    s.r2_factor = s.heat_factor / scales.temperature;
    s.cyclic = {cyclics().periodicX, cyclics().periodicY, cyclics().periodicZ};
  } else {
    s.r2_factor = scales.tau / scales.velocity;
  }
  s.print_level = task().AdvDiag;
  if (task().printFields) s.listing = &listing();
  linear::LineLocks& locks = line_locks_covering(max_nj, max_nk);
  const SolveClock clock;
  const linear::KrylovResult r = linear::iccg_blocks(blocks, s, locks);
  if (!heat) {
    PressureSolveRecord& rec = g_pressure_solve;
    clock.stop(rec);
    rec.multigrid = false;
    rec.iterations = r.iterations;
    rec.team = r.threads;
    rec.tol = tol;
    rec.r2_start = r.r2_start;
    rec.r2 = r.r2;
    rec.l2_start = r.l2_start;
    rec.l2 = r.l2;
    // The solve takes the cycle only on a block it can precondition (no wrap-around terms).
    rec.cycle_bytes = blocks[0].multigrid != nullptr ? g_blocks.pressure_multigrid.traffic() : 0.0;
    rec.mgcg = rec.cycle_bytes > 0.0;
    if (r.multigrid_dropped) {
      // The run's later passes solve the same kind of system: they take the factor at once.
      g_blocks.pressure_multigrid_dropped = true;
      console_line(" The multigrid pressure solve stalled: the incomplete factor solves it from now on.");
    }
  }
  if (heat && !r.converged && !r.exhausted && !(r.r2 < tol)) {
    // A breakdown above the tolerance has not solved the system: the heat step treats it as
    // it treats a failed BiCGStab solve.
    g_heat.Fail = true;
    g_heat.Near = false;
  }
  if (r.exhausted) {
    console_line(Label_Line(4));
    console_line(" ICCG iterations exceed the preset limit,");
    console_line(" the residual R2 =" + textio::E(r.r2, 11, 4));
    Error_Stop(50);
  }
  return r.iterations;
}

}  // namespace solver
