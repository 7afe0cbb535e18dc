#include "systems/amg_flow.hpp"

#include "core/run_module.hpp"
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "codes/code_word.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "linear/amg_hypre.hpp"
#include "linear/amg_params.hpp"
#include "marking/hybrid_links.hpp"
#include "marking/marking_data.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/residual_measure.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"
#include "systems/flow_rows.hpp"

namespace solver {
namespace {

constexpr int kErrVelocityBlocks = 74;
constexpr int kVelocitySet = 3;

RunModule<FlowStageReport> g_report;

// Face ranges of one component: the component's own axis runs over its faces 0..N, the others
// over the cells 1..N.
struct FaceRanges {
  std::array<int, 3> lo{1, 1, 1}, hi{};
  int rows() const { return (hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1); }
  bool contains(const FaceIndex& p) const {
    for (std::size_t a = 0; a < 3; ++a)
      if (p[a] < lo[a] || p[a] > hi[a]) return false;
    return true;
  }
  int row(const FaceIndex& p) const {
    const int ni = hi[0] - lo[0] + 1, nj = hi[1] - lo[1] + 1;
    return 1 + (p[0] - lo[0]) + ni * ((p[1] - lo[1]) + nj * (p[2] - lo[2]));
  }
};

FaceRanges face_ranges(int component, std::int32_t ib) {
  const GridBlock& g = grid();
  FaceRanges r;
  r.hi = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  r.lo[static_cast<std::size_t>(component)] = 0;
  return r;
}

template <class F>
void for_each_face(const FaceRanges& r, F&& f) {
  for (int k = r.lo[2]; k <= r.hi[2]; ++k)
    for (int j = r.lo[1]; j <= r.hi[1]; ++j)
      for (int i = r.lo[0]; i <= r.hi[0]; ++i) f(FaceIndex{i, j, k});
}

// Cut control volumes: a face whose cell carries a staggered record of the component that is
// not the only record of its kind there keeps the identity row.
bool hybrid_identity(int component, const FaceIndex& p) {
  const std::int32_t head = Hybrid_ChainHead(p[0], p[1], p[2]);
  if (head == 0) return false;
  HybridCells& hc = hybrid_cells();
  const std::vector<char>& single = marking().HybridSingle;
  const std::int32_t wanted = component + 2;
  std::int32_t r = Code_Index(head);
  for (std::size_t steps = 0; r > 0 && r <= hc.NHybridCells && steps < hc.records.size(); ++steps) {
    if (hc(r).kind == wanted) {
      const auto at = static_cast<std::size_t>(r - 1);
      return at < single.size() && single[at] == 0;
    }
    r = hc(r).next;
  }
  return false;
}


// The rows of one component in memory: diagonal first, then the neighbours inside the ranges
// in the order W, E, S, N, B, T (zero coefficients stored too).
// The rows of one component in memory: diagonal first, then the neighbours inside the ranges
// in the order W, E, S, N, B, T (zero coefficients stored too). Filled into `a`, whose storage
// is reused from the pass before.
void component_rows(int component, const FaceRanges& ranges, const FlowRowInputs& in, amg::CsrMatrix& a) {
  a.n = ranges.rows();
  a.first = 1;
  a.row_start.clear();
  a.cols.clear();
  a.vals.clear();
  a.row_start.reserve(static_cast<std::size_t>(a.n) + 1);
  a.row_start.push_back(0);
  a.cols.reserve(static_cast<std::size_t>(a.n) * 7);
  a.vals.reserve(static_cast<std::size_t>(a.n) * 7);
  for_each_face(ranges, [&](const FaceIndex& p) {
    FlowRowRecord row;
    if (!hybrid_identity(component, p)) Amg_FlowCoefs(component, p, in, row);
    a.cols.push_back(ranges.row(p));
    a.vals.push_back(row.diagonal());
    for (int slot = kW; slot <= kT; ++slot) {
      FaceIndex q = p;
      q[static_cast<std::size_t>(slot / 2)] += slot % 2 == 0 ? -1 : 1;
      if (!ranges.contains(q)) continue;
      a.cols.push_back(ranges.row(q));
      a.vals.push_back(row.c[static_cast<std::size_t>(slot)]);
    }
    a.row_start.push_back(static_cast<int>(a.cols.size()));
  });
}

// Per component: its rows, unknown and right-hand side and the library's objects, kept over
// the run so that a pass allocates nothing of its own.
struct ComponentSystem {
  amg::CsrMatrix rows;
  std::vector<double> x, b;
  std::unique_ptr<amg::VelocitySystem> system;
};
struct ComponentSystems {
  std::array<ComponentSystem, 3> component;
  void end_of_run() {
    for (ComponentSystem& s : component)
      if (s.system) s.system->release();
  }
};
RunModule<ComponentSystems> g_systems;

std::array<PoolView, 3> velocities(const FlowStageArrays& a) { return {a.u, a.v, a.w}; }
std::array<PoolView, 3> increments(const FlowStageArrays& a) { return {a.delta_u, a.delta_v, a.delta_w}; }

}  // namespace

FlowRowInputs Flow_RowInputs(const FlowStageArrays& a, std::int32_t ib) {
  FlowRowInputs in;
  in.idCell = a.idCell;
  in.idFace = {a.idFaceX, a.idFaceY, a.idFaceZ};
  in.Flags = a.Flags;
  in.rho = a.rho;
  in.vel = {ConstPoolView(a.u), ConstPoolView(a.v), ConstPoolView(a.w)};
  in.tau = a.tau;
  in.mu = a.mu;
  in.mu_GAS = a.mu_GAS;
  in.metrics = &grid().metrics[ib];
  in.block = ib;
  return in;
}

FlowStageReport& flow_stage_report() { return g_report; }

FlowStageArrays Flow_StageArrays(std::int32_t ib) {
  FlowStageArrays a;
  a.idCell = IntField(IntArray::idCell, ib);
  a.idFaceX = IntField(IntArray::idFaceX, ib);
  a.idFaceY = IntField(IntArray::idFaceY, ib);
  a.idFaceZ = IntField(IntArray::idFaceZ, ib);
  a.Flags = IntField(IntArray::Flags, ib);
  a.rho = Field(DoubleArray::rho, ib);
  a.u = Field(DoubleArray::u, ib);
  a.v = Field(DoubleArray::v, ib);
  a.w = Field(DoubleArray::w, ib);
  a.delta_u = Field(DoubleArray::delta_u, ib);
  a.delta_v = Field(DoubleArray::delta_v, ib);
  a.delta_w = Field(DoubleArray::delta_w, ib);
  a.tau = Field(DoubleArray::tau, ib);
  a.mu = Field(DoubleArray::mu, ib);
  a.mu_GAS = Field(DoubleArray::mu_GAS, ib);
  return a;
}

void Stop_VelocityAmgBlocks(const char* label) {
  Set_Label(label);
  console_line(Label_Line(4));
  console_line(" The velocity multigrid (set 3 of \"amg.in\") works on models of one block only.");
  Error_Stop(kErrVelocityBlocks);
  End_Process(Exit_Status_For(kErrVelocityBlocks));  // not reached: the stop does not return
}

std::int32_t Amg_FlowRow(int component, int i, int j, int k, std::int32_t ib) {
  return face_ranges(component, ib).row({i, j, k});
}

void Amg_SolveFlow(const FlowStageArrays& a) {
  if (grid().NBlocks > 1) Stop_VelocityAmgBlocks("Sbr Amg_SolveFlow");
  Set_Label("Sbr Amg_SolveFlow");
  grid().CurBlock = 1;
  Select_Block(1);
  const amg::AmgParamSet& p = amg::amg_params().set[kVelocitySet];
  const FlowRowInputs in = Flow_RowInputs(a, 1);
  const auto vel = velocities(a);
  const auto inc = increments(a);
  for (int d = 0; d < 3; ++d) {
    const auto sd = static_cast<std::size_t>(d);
    ComponentSystem& s = g_systems.component[sd];
    const FaceRanges ranges = face_ranges(d, 1);
    component_rows(d, ranges, in, s.rows);
    s.x.clear();
    s.b.clear();
    for_each_face(ranges, [&](const FaceIndex& f) {
      s.x.push_back(vel[sd](f[0], f[1], f[2]));  // the velocity itself is the initial guess
      s.b.push_back(inc[sd](f[0], f[1], f[2]));
    });
    if (!s.system) s.system = std::make_unique<amg::VelocitySystem>();
    const amg::AmgSolveResult r = s.system->solve(s.rows, s.b, s.x, p);
    g_report.iterations[sd] = r.iterations;
    g_report.residual[sd] = r.residual;
    g_report.converged[sd] = r.converged;
    std::size_t n = 0;
    for_each_face(ranges, [&](const FaceIndex& f) { inc[sd](f[0], f[1], f[2]) = s.x[n++]; });
  }
  Amg_FlowUpdate(a);
}

void Amg_ReleaseFlowSystems() {
  for (ComponentSystem& s : g_systems.component)
    if (s.system) s.system->release();
}

void Amg_FlowUpdate(const FlowStageArrays& a) {
  const auto vel = velocities(a);
  const auto inc = increments(a);
  if (task().CheckMethod == 0)
    for (int d = 0; d < 3; ++d) Calc_MaxRHS(inc[static_cast<std::size_t>(d)], d + 2, 2);
  for (int d = 0; d < 3; ++d) {
    const auto sd = static_cast<std::size_t>(d);
    for_each_face(face_ranges(d, grid().CurBlock),
                  [&](const FaceIndex& f) { vel[sd](f[0], f[1], f[2]) += inc[sd](f[0], f[1], f[2]); });
  }
  Write_FlowReportLine(console(), g_report);
  console() << '\n';
}

void Write_FlowReportLine(std::ostream& out, const FlowStageReport& r) {
  static constexpr std::array<const char*, 3> labels{"u:", ",  v:", ",  w:"};
  static constexpr std::array<const char*, 3> names{" u", " v", " w"};
  // Piece by piece: every piece fits a short string, so a pass allocates nothing for its line.
  out << "  ";
  for (std::size_t d = 0; d < 3; ++d) out << labels[d] << textio::I(r.iterations[d], 3) << textio::E(r.residual[d], 10, 2);
  if (!(r.converged[0] && r.converged[1] && r.converged[2])) {
    out << ",  not converged:";
    for (std::size_t d = 0; d < 3; ++d)
      if (!r.converged[d]) out << names[d];
  }
}

std::string Flow_ReportLine(const FlowStageReport& r) {
  std::ostringstream line;
  Write_FlowReportLine(line, r);
  return line.str();
}

}  // namespace solver
