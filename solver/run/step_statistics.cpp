#include "run/step_statistics.hpp"

#include "core/run_module.hpp"
#include <cmath>
#include <fstream>
#include <string>

#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "systems/pool_systems.hpp"
#include "numkit/fortran_format.hpp"
#include "run/block_loop.hpp"
#include "run/timers.hpp"
#include "state/control_table.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

constexpr std::string_view kEquationLetters = "puvwTk";

// The lines are built in strings sized once with the header, so the passes after the first
// format them without heap allocation.
struct StepStatistics {
  bool header_built = false;
  std::string title, dashes;
  std::string line1, line2, text;
  std::size_t width = 0;
  std::ofstream history;
  bool history_on = false;
};
RunModule<StepStatistics> stats;

std::string pad_to(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

void build_header() {
  const TaskParams& t = task();
  const bool cells = t.CheckMethod == 0;
  std::string title = "  Time/Iter  ";
  for (int e = 0; e < t.NResidBase; ++e) {
    title += "   Delta_";
    title += kEquationLetters[static_cast<std::size_t>(e)];
    if (cells) title += pad_to("( i, j, k)", 13);
  }
  stats.width = title.size();
  stats.title = title;
  stats.dashes = " " + std::string(stats.width > 1 ? stats.width - 1 : 0, '-');
  stats.header_built = true;
  const std::size_t room = stats.width + 64 + 16 * static_cast<std::size_t>(std::max(t.NResid, 6));
  for (std::string* line : {&stats.line1, &stats.line2, &stats.text}) line->reserve(room);

  stats.history_on = t.cmd.hist;
  if (stats.history_on) {
    stats.history.open(std::string(textio::trim_right(t.cmd.hist_file)), std::ios::trunc);
    if (!stats.history.is_open()) {
      stats.history_on = false;  // the history is optional: no file, no history
    } else {
      stats.history << "variables = Time/Iter RHS_p RHS_u RHS_v RHS_w" << " RHS_t RHS_s N_i_c_g N_b_c_g ScaleFactor\n";
    }
  }
}

// The block with the largest absolute value of equation e in row r (first block on ties);
// it becomes the current block.
std::int32_t block_of_largest(int e, int r) {
  const ControlTable& c = control();
  std::int32_t best = 1;
  for (std::int32_t ib = 2; ib <= grid().NBlocks; ++ib)
    if (std::abs(c.MaxRHS(e, r, ib)) > std::abs(c.MaxRHS(e, r, best))) best = ib;
  grid().CurBlock = best;
  return best;
}

void statistics_line(int r, std::string& line) {
  const TaskParams& t = task();
  const RunState& run = run_state();
  const ControlTable& c = control();
  line.assign(1, ' ');
  if (r == 1) {
    line += t.steady ? textio::I(run.IterCount, 9) : textio::E(run.ModelTime, 11, 4);
  } else {
    line += textio::I(t.NIterPoisson, 9);
  }
  line.resize(13, ' ');
  for (int e = 1; e <= t.NResidBase; ++e) {
    const std::int32_t ib = block_of_largest(e, r);
    line += textio::E(c.MaxRHS(e, r, ib), 10, 2);
    if (t.CheckMethod == 0) {
      line += '(';
      line += textio::I(c.MaxRHS_I(e, r, ib), 3);
      line += ',';
      line += textio::I(c.MaxRHS_J(e, r, ib), 3);
      line += ',';
      line += textio::I(c.MaxRHS_K(e, r, ib), 3);
      line += ')';
    }
  }
}

void write_listing(const std::string& line1, const std::string& line2) {
  const TaskParams& t = task();
  const RunState& run = run_state();
  std::ostream& out = listing();
  // Each line blank-padded or cut to the header's width.
  auto put = [&](const std::string& text) {
    const std::size_t kept = std::min(text.size(), stats.width);
    out.write(text.data(), static_cast<std::streamsize>(kept));
    for (std::size_t n = kept; n < stats.width; ++n) out.put(' ');
    out.put('\n');
  };
  if (run.RunPass == 1) {
    put(stats.dashes);
    put(stats.title);
    put(stats.dashes);
  } else if (run.IterCount % 20 == 1) {
    put(stats.title);
    put(stats.dashes);
  }
  put(line1);
  if (t.CheckMethod == 0) put(line2);
  put(stats.dashes);
  out.flush();
  if (!out) {
    console_line(Label_Line(1));
    console_line(" Writing error for the listing file");
    Error_Stop(41);
  }
}

void write_history() {
  const TaskParams& t = task();
  const RunState& run = run_state();
  const ControlTable& c = control();
  std::string& line = stats.text;
  line = t.steady ? textio::I(run.IterCount, 7) : textio::E(run.ModelTime, 13, 5);
  for (int e = 1; e <= 6; ++e) {
    double largest = 0.0;
    for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) largest = std::max(largest, std::abs(c.MaxRHS(e, 1, ib)));
    line += textio::E(largest, 13, 5);
  }
  line += textio::I(t.NIterPoisson, 5);
  line += textio::I(NIterBiCG(), 5);
  line += textio::E(t.HeatTauFactor, 13, 5);
  stats.history << line << '\n';
  stats.history.flush();
  if (!stats.history) {
    // An optional diagnostic file must not end the run: drop it with one warning.
    stats.history_on = false;
    console_line(" Warning: the history file cannot be written; the history is not kept");
  }
}

void write_console() {
  const TaskParams& t = task();
  const RunState& run = run_state();
  const ControlTable& c = control();
  const GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!Block_Active(ib)) continue;
    if (!t.steady && ib == 1)
      console() << "  Time: " << textio::E(run.ModelTime, 9, 2) << ",  Time Step: " << textio::E(t.Tau, 9, 2) << '\n';
    std::ostream& out = console();
    out << ' ' << textio::I(run.IterCount, 8) << ':' << textio::I(ib, 3);
    for (int e = 1; e <= t.NResid; ++e) out << textio::E(c.MaxRHS(e, 1, ib), 10, 2);
    out << '\n';
    if (ib == g.MainBlock) console_line("");
  }
  console_line(" Maximum RHS:");
  console_line("");
}

}  // namespace

void reset_step_statistics() {
  if (stats.history.is_open()) stats.history.close();
  stats = StepStatistics{};
}

void Print_StepStat() {
  Set_Label("Sbr Print_StepStat");
  Report_UsedMemory();
  if (!stats.header_built) build_header();
  if (task().printFields) {
    statistics_line(1, stats.line1);
    statistics_line(2, stats.line2);
    write_listing(stats.line1, stats.line2);
  } else {
    // No listing: the lines are not formatted, but the current block is left where building
    // them leaves it (the block of the last equation's largest second-row residual).
    for (int r = 1; r <= 2; ++r)
      for (int e = 1; e <= task().NResidBase; ++e) block_of_largest(e, r);
  }
  if (stats.history_on) write_history();
  write_console();
}

}  // namespace solver
