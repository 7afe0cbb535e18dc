#include "run/monitor.hpp"

#include "core/run_module.hpp"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "binio/bin_file.hpp"
#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "elements/fans.hpp"
#include "elements/probes.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "systems/pool_systems.hpp"
#include "marking/marking_data.hpp"
#include "marking/wall_table.hpp"
#include "numkit/fortran_format.hpp"
#include "run/block_loop.hpp"
#include "state/array_pools.hpp"
#include "state/control_table.hpp"
#include "state/file_table.hpp"
#include "state/fixed_codes.hpp"
#include "state/grid_block.hpp"
#include "state/progress_record.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "turbulence/turbulence_record.hpp"

namespace solver {
namespace {

RunModule<MonitorExtremes> extremes;
RunModule<BinRecords> monitor_record;      // kept across passes: its bytes keep their storage
RunModule<std::string> probes_line;        // likewise for the "probes.dat" text
RunValue<bool> probes_file_failed{false};

constexpr std::string_view kLabels = "pMin: pMax: vMin: vMax: tMin: tMax: ntMin:ntMax:";

void monitor_io(int status) {
  error_context().io_status = status;
  Check_IOStat_B(1);
}

// Largest first-row residual of equation e over all blocks, as stored.
float largest_stored(int e) {
  double largest = -DBL_MAX;
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) largest = std::max(largest, control().MaxRHS(e, 1, ib));
  return grid().NBlocks >= 1 ? static_cast<float>(largest) : 0.0f;
}

double cell_speed(const PoolView& u, const PoolView& v, const PoolView& w, int i, int j,
                  int k) {
  const double su = u(i - 1, j, k) + u(i, j, k), sv = v(i, j - 1, k) + v(i, j, k), sw = w(i, j, k - 1) + w(i, j, k);
  return 0.5 * std::sqrt(su * su + sv * sv + sw * sw);
}

// Mean total pressure over the reference cells of block 1.
double reference_total_pressure() {
  const MarkingData& m = marking();
  if (grid().NBlocks < 1 || m.NRoomCells <= 0) return 0.0;
  const auto p = Field(DoubleArray::p, 1), rho = Field(DoubleArray::rho, 1);
  const auto u = Field(DoubleArray::u, 1), v = Field(DoubleArray::v, 1), w = Field(DoubleArray::w, 1);
  const BlockMetrics& g = grid().metrics[1];
  double sum = 0.0, volume = 0.0;
  for (int n = 0; n < std::min<int>(m.NRoomCells, static_cast<int>(m.RoomCells.size())); ++n) {
    const int i = m.RoomCells[n][0], j = m.RoomCells[n][1], k = m.RoomCells[n][2];
    const double su = u(i, j, k) + u(i - 1, j, k), sv = v(i, j, k) + v(i, j - 1, k), sw = w(i, j, k) + w(i, j, k - 1);
    const double dv = g.dx[i] * g.dy[j] * g.dz[k];
    sum += (p(i, j, k) + 0.125 * rho(i, j, k) * (su * su + sv * sv + sw * sw)) * dv;
    volume += dv;
  }
  return volume > TinyReal ? sum / volume : sum;
}

double probe_temperature(std::int32_t n) {
  const ProbeTable& pt = probes();
  const int i = pt.iCell(n), j = pt.jCell(n), k = pt.kCell(n);
  const int fi = pt.iFace(n), fj = pt.jFace(n), fk = pt.kFace(n);
  const std::int32_t word = pt.faceFlags(n);
  const double cell = Field(DoubleArray::th)(i, j, k);
  double result = cell;
  if ((word >> 18) & 0x3F) {
    struct Side {
      int bit, i, j, k, face;
    };
    const Side sides[] = {{23, fi + 1, j, k, 0}, {22, fi, j, k, 1}, {21, i, fj + 1, k, 2},
                          {20, i, fj, k, 3},     {19, i, j, fk + 1, 4}, {18, i, j, fk, 5}};
    float sum = 0.0f;
    int count = 0;
    for (const Side& s : sides)
      if ((word >> s.bit) & 1) {
        sum += static_cast<float>(Get_Tw(s.i, s.j, s.k, s.face));
        ++count;
      }
    result = sum < 2e-14f ? cell : sum / static_cast<float>(count);
  }
  return result + task().T_ref;
}

double fan_speed(double velocity, CodeWord code) {
  const double project = fans().iProject_FAN(Code_Index(code), grid().CurBlock);
  return std::abs(project) > TinyReal ? velocity / project : velocity;
}

double probe_speed(std::int32_t n) {
  const ProbeTable& pt = probes();
  if (pt.faceFlags(n) & 1) return 0.0;
  const int i = pt.iCell(n), j = pt.jCell(n), k = pt.kCell(n);
  const int fi = pt.iFace(n), fj = pt.jFace(n), fk = pt.kFace(n);
  const auto u = Field(DoubleArray::u), v = Field(DoubleArray::v), w = Field(DoubleArray::w);
  const CodeWord fx = IntField(IntArray::idFaceX)(fi, j, k), fy = IntField(IntArray::idFaceY)(i, fj, k),
                 fz = IntField(IntArray::idFaceZ)(i, j, fk);
  if (Code_Kind(fx) == kFaceFan) return fan_speed(u(fi, j, k), fx);
  if (Code_Kind(fy) == kFaceFan) return fan_speed(v(i, fj, k), fy);
  if (Code_Kind(fz) == kFaceFan) return fan_speed(w(i, j, fk), fz);
  return std::sqrt(u(fi, j, k) * u(fi, j, k) + v(i, fj, k) * v(i, fj, k) + w(i, j, fk) * w(i, j, fk));
}

// The wall entries of the current block the extremes read: every face of a cell in the block
// that is not a plain face to a cell of its own kind.
void form_wall_entries(std::vector<std::int32_t>& entries) {
  const GridBlock& g = grid();
  const auto cell = IntField(IntArray::idCell), fx = IntField(IntArray::idFaceX), fy = IntField(IntArray::idFaceY),
             fz = IntField(IntArray::idFaceZ), grdblk = IntField(IntArray::idGrdBlk);
  entries.clear();
  for (int k = 1; k <= g.cNk; ++k)
    for (int j = 1; j <= g.cNj; ++j)
      for (int i = 1; i <= g.cNi; ++i) {
        if (grdblk(i, j, k) == -1) continue;
        const std::int32_t own = Code_Kind(cell(i, j, k));
        const std::int32_t face[6] = {fx(i - 1, j, k), fx(i, j, k), fy(i, j - 1, k),
                                      fy(i, j, k),     fz(i, j, k - 1), fz(i, j, k)};
        const std::int32_t other[6] = {cell(i - 1, j, k), cell(i + 1, j, k), cell(i, j - 1, k),
                                       cell(i, j + 1, k), cell(i, j, k - 1), cell(i, j, k + 1)};
        for (int s = 0; s < 6; ++s) {
          if (Code_Kind(face[s]) == 0 && Code_Kind(other[s]) == own) continue;
          entries.push_back(Tw_Entry(i, j, k, s));
        }
      }
}

// The entries by block, formed once while the pass loop holds the codes fixed (a scan of every
// cell's six faces each pass before) and afresh at every call outside it.
struct BlockEntries {
  bool formed = false;
  std::vector<std::int32_t> entries;
};
struct WallEntries {
  std::uint64_t span = 0, pools = 0;
  std::vector<BlockEntries> blocks;
};
RunModule<WallEntries> wall_entries;

const std::vector<std::int32_t>& block_wall_entries(std::int32_t ib) {
  WallEntries& w = wall_entries;
  const std::uint64_t span = Fixed_CodesSpan(), pools = Pools_Generation();
  if (span == 0 || w.span != span || w.pools != pools) {
    w.span = span;
    w.pools = pools;
    for (BlockEntries& b : w.blocks) b.formed = false;
  }
  if (w.blocks.size() <= static_cast<std::size_t>(ib)) w.blocks.resize(static_cast<std::size_t>(ib) + 1);
  BlockEntries& b = w.blocks[static_cast<std::size_t>(ib)];
  if (!b.formed) form_wall_entries(b.entries);
  b.formed = true;
  return b.entries;
}

void Wall_TempExtremes(double& low, double& high) {
  for (const std::int32_t e : block_wall_entries(grid().CurBlock)) {
    const double t = Tw_OfEntry(e);
    low = std::min(low, t);
    high = std::max(high, t);
  }
}

// One extremes line on the console, written piece by piece (no heap allocation per pass).
void write_extreme_line(int slot) {
  const auto& at = extremes.where[slot];
  double x = 0, y = 0, z = 0;
  if (at[3] >= 1 && at[3] <= grid().NBlocks) {
    const BlockMetrics& m = grid().metrics[at[3]];
    x = m.xc[at[0]];
    y = m.yc[at[1]];
    z = m.zc[at[2]];
  }
  console() << kLabels.substr(6 * slot, 6) << textio::E(extremes.value[slot], 10, 2) << "    ("
            << textio::E(x, 10, 2) << ", " << textio::E(y, 10, 2) << ", " << textio::E(z, 10, 2) << " )\n";
}

// "probes.dat": one line per pass with the probe values and the extremes. A file that cannot
// be written is dropped with one warning, so the run still reaches its closing line.
void write_probes_file() {
  if (probes_file_failed) return;
  const RunState& run = run_state();
  const ProbeTable& pt = probes();
  const std::int32_t nprobes = grid().NProbes;
  // The pass's text is gathered in a buffer kept across passes and written in one opening
  // (the file is whole between passes; a C or C++ stream would allocate at every opening).
  std::string& out = probes_line;
  out.clear();
  // Room for the longest text of a pass (a title of full-length names and the values line), so
  // that a later title pass (a restarted run has none at its first) does not grow it.
  const std::size_t columns = static_cast<std::size_t>(std::max(nprobes, 0)) + 2;
  const std::size_t name_width = std::remove_cvref_t<decltype(pt.name(1))>::size();
  const std::size_t longest = 12 + columns * (2 + name_width) + columns / 100 + 8 + 13 * (3 * columns + 1) + 2;
  if (out.capacity() < longest) out.reserve(longest);
  if (run.IterCount == 1 || run.IterCount % 20 == 0) {
    out += "# (T,P,V) ";
    const std::int32_t items = nprobes + 2;  // the probes' names, then "Min" and "Max"
    for (std::int32_t n = 0; n < items; ++n) {
      if (n > 0 && n % 100 == 0) out += '\n';
      out += "  ";
      out += n < nprobes ? textio::trim_right(pt.name(n + 1).view()) : n == nprobes ? "Min" : "Max";
    }
    out += '\n';
  }
  out += textio::I(run.IterCount, 8);
  out += textio::E(run.ModelTime, 13, 5);
  for (std::int32_t n = 1; n <= nprobes; ++n) {
    out += textio::E(pt.T(n), 13, 5);
    out += textio::E(pt.P(n), 13, 5);
    out += textio::E(pt.V(n), 13, 5);
  }
  for (int slot : {kTMin, kPMin, kVMin, kTMax, kPMax, kVMax}) out += textio::E(extremes.value[slot], 13, 5);
  out += '\n';
  const std::int32_t mode = run.IterCount == 1 ? kBinCreate : kBinAppend;
  if (Bin_WriteWhole("probes.dat", mode, out.data(), out.size(), 1) != 0) {
    probes_file_failed = true;
    console_line(" Warning: probes.dat cannot be written; the probe lines are not kept");
  }
}

}  // namespace

MonitorExtremes& monitor_extremes() { return extremes; }
void reset_monitor() {
  extremes = MonitorExtremes{};
  probes_file_failed = false;
}

void Monitor_Extremes() {
  GridBlock& g = grid();
  for (int slot : {kPMin, kVMin, kTMin}) extremes.value[slot] = FLT_MAX;
  for (int slot : {kPMax, kVMax, kTMax}) extremes.value[slot] = -FLT_MAX;
  auto offer = [](int low, int high, double v, std::array<std::int32_t, 4> at) {
    if (v < extremes.value[low]) {
      extremes.value[low] = static_cast<float>(v);
      extremes.where[low] = at;
    }
    if (v > extremes.value[high]) {
      extremes.value[high] = static_cast<float>(v);
      extremes.where[high] = at;
    }
  };
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!Block_Active(ib)) continue;
    const auto p = Field(DoubleArray::p, ib), th = Field(DoubleArray::th, ib);
    const auto u = Field(DoubleArray::u, ib), v = Field(DoubleArray::v, ib), w = Field(DoubleArray::w, ib);
    for (int k = 1; k <= g.Nk[ib]; ++k)
      for (int j = 1; j <= g.Nj[ib]; ++j)
        for (int i = 1; i <= g.Ni[ib]; ++i) {
          const std::array<std::int32_t, 4> at{i, j, k, ib};
          offer(kPMin, kPMax, p(i, j, k), at);
          offer(kVMin, kVMax, cell_speed(u, v, w, i, j, k), at);
          offer(kTMin, kTMax, th(i, j, k), at);
        }
  }
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!Block_Active(ib)) continue;
    g.CurBlock = ib;
    Select_Block(ib);
    double low = DBL_MAX, high = -DBL_MAX;
    Wall_TempExtremes(low, high);
    if (low < extremes.value[kTMin]) extremes.value[kTMin] = static_cast<float>(low);
    if (high > extremes.value[kTMax]) extremes.value[kTMax] = static_cast<float>(high);
  }
  extremes.value[kTMin] = static_cast<float>(extremes.value[kTMin] + task().T_ref);
  extremes.value[kTMax] = static_cast<float>(extremes.value[kTMax] + task().T_ref);
  // The eddy-viscosity steps leave the range of their variable over the last block stepped.
  if (is_eddy_viscosity_model(task().turb_model())) {
    const TurbulenceRecord& r = turbulence_record();
    extremes.value[kNtMin] = r.nt_min;
    extremes.value[kNtMax] = r.nt_max;
    extremes.where[kNtMin] = r.where_min;
    extremes.where[kNtMax] = r.where_max;
  }
}

void Write_Monitor() {
  if (!files().monitor_file_ok) return;
  Set_Label("Sbr Write_Monitor");
  error_context().stop_on_io_error = true;
  const TaskParams& t = task();
  const RunState& run = run_state();
  GridBlock& g = grid();
  // The pass record is gathered in memory and written in one opening: the watcher never reads
  // half a record, and no C stream is opened (and allocated) every pass.
  BinRecords& record = monitor_record;
  record.clear();
  record.put_int(run.IterCount);
  record.put_int(Monitor_HeatFlag());
  std::array<float, 5> values{};
  if (t.steady) {
    values = {largest_stored(5), largest_stored(1), largest_stored(2), largest_stored(3), largest_stored(4)};
    if (t.ConstDensity && t.sol_state() == SolutionState::heat_off) values[0] = (values[2] + values[3] + values[4]) * 0.25f;
  } else {
    values = {static_cast<float>(run.ModelTime), 0.0f, 0.0f, 0.0f, 0.0f};
  }
  for (float v : values) record.put_real(v);
  record.put_int(g.NProbes + 2);

  extremes.P_totRef = reference_total_pressure();
  const double pressure_shift = t.P_gas - t.P_level - extremes.P_totRef;
  const bool keep_last = t.steady && HeatSolveFailed();
  ProbeTable& pt = probes();
  for (std::int32_t n = 1; n <= g.NProbes; ++n) {
    const bool located = pt.block(n) >= 1 && pt.block(n) <= g.NBlocks;
    if (!keep_last && located) {
      g.CurBlock = pt.block(n);
      Select_Block(g.CurBlock);
      const std::int32_t vars = pt.varsFlag(n);
      pt.T(n) = (vars & 1) ? probe_temperature(n) : 0.0;
      pt.P(n) = (vars & 2) ? Field(DoubleArray::p)(pt.iCell(n), pt.jCell(n), pt.kCell(n)) + pressure_shift : 0.0;
      pt.V(n) = (vars & 4) ? probe_speed(n) : 0.0;
    }
    record.put_int(pt.index(n));
    record.put_real(static_cast<float>(pt.T(n)));
    record.put_real(static_cast<float>(pt.P(n)));
    record.put_real(static_cast<float>(pt.V(n)));
  }

  Monitor_Extremes();
  const int lines = is_eddy_viscosity_model(t.turb_model()) ? 8 : 6;
  for (int slot = 0; slot < lines; ++slot) write_extreme_line(slot);
  console_line("");
  extremes.value[kPMin] = static_cast<float>(extremes.value[kPMin] + pressure_shift);
  extremes.value[kPMax] = static_cast<float>(extremes.value[kPMax] + pressure_shift);
  if (keep_last) {
    extremes.value = extremes.saved;
  } else {
    extremes.saved = extremes.value;
  }
  record.put_int(g.NProbes);
  for (int slot : {kTMin, kPMin, kVMin}) record.put_real(extremes.value[slot]);
  record.put_int(g.NProbes + 1);
  for (int slot : {kTMax, kPMax, kVMax}) record.put_real(extremes.value[slot]);
  // Without the full history the file holds the last pass's record alone: from the second
  // pass on it is written over in place (emptying it and filling it again cost more than the
  // small models' whole pass outside the solves).
  const std::int32_t mode = run.RunPass <= 1 ? kBinCreate : t.FullHistory ? kBinAppend : kBinOverwrite;
  monitor_io(Bin_WriteWhole(files().name(kMonitorFile), mode, record.bytes.data(), record.bytes.size()));

  if (t.cmd.outprobe) write_probes_file();
}

}  // namespace solver
