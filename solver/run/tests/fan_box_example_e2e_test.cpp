// examples/fan-box from docs/input-files.md alone: the page's run-file list, grid, task, elements
// head and tail and its "fan-box" records make the run folder; they are the example's own files,
// and the solver converges on them to the figures the example's README gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "numkit_testing/markdown_table.hpp"
#include "results/tests/plot_walker.hpp"
#include "numkit_testing/program_runner.hpp"
#include "testing/built_programs.hpp"
#include "testing/case_writer.hpp"
#include "solver/run/tests/test_paths.hpp"

namespace {

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The page's fenced blocks by their info words: whole text of each, in page order.
std::vector<std::pair<std::string, std::string>> doc_blocks() {
  std::istringstream in(read_text(std::string(SUITE_SOURCE_DIR) + "/docs/input-files.md"));
  std::vector<std::pair<std::string, std::string>> blocks;
  std::string line, info, text;
  bool open = false;
  while (std::getline(in, line)) {
    if (open && line == "```") {
      blocks.emplace_back(info, text);
      open = false;
    } else if (open) {
      text += line + "\n";
    } else if (line.rfind("```", 0) == 0 && line.size() > 3) {
      info = line.substr(3);
      text.clear();
      open = true;
    }
  }
  return blocks;
}

// The one block with these info words.
std::string only(const std::vector<std::pair<std::string, std::string>>& blocks, const std::string& info) {
  std::vector<std::string> found;
  for (const auto& [words, text] : blocks)
    if (words == info) found.push_back(text);
  EXPECT_EQ(found.size(), 1u) << info;
  return found.empty() ? std::string() : found.front();
}

// Mean of the last column of the listing's temperature tables (the outlet cells).
double outlet_mean_temperature(const std::string& listing, int last_column) {
  std::istringstream in(listing);
  double sum = 0.0;
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("Temperature [K]") == std::string::npos || line.find("k=") == std::string::npos) continue;
    std::string header;
    std::getline(in, header);
    std::istringstream words(header);
    std::vector<std::string> columns;
    for (std::string w; words >> w;) columns.push_back(w);  // "j\i", 1, 2, ...
    std::size_t at = 0;
    for (std::size_t c = 1; c < columns.size(); ++c)
      if (columns[c] == std::to_string(last_column)) at = c;
    if (at == 0) continue;
    for (std::string row; std::getline(in, row) && row.find_first_not_of(' ') != std::string::npos;) {
      std::istringstream values(row);
      std::vector<std::string> v;
      for (std::string w; values >> w;) v.push_back(w);
      if (v.size() <= at) break;
      sum += std::strtod(v[at].c_str(), nullptr);
      ++count;
    }
  }
  return count > 0 ? sum / count : -1.0;
}

TEST(FanBoxExample, BuiltFromTheInputPageItConvergesToTheReadmeFigures) {
  const auto blocks = doc_blocks();
  std::string elements = only(blocks, "elements-head");
  int records = 0;
  for (const auto& [info, text] : blocks)
    if (info.size() > 8 && info.compare(info.size() - 8, 8, " fan-box") == 0) {
      elements += text;
      ++records;
    }
  elements += only(blocks, "elements-tail");
  EXPECT_EQ(records, 8);

  const std::filesystem::path example = std::string(SUITE_SOURCE_DIR) + "/examples/fan-box";
  const std::map<std::string, std::string> files = {{"batch.dat", only(blocks, "runlist")},
                                                    {"grid.dat", only(blocks, "grid")},
                                                    {"task.dat", only(blocks, "task")},
                                                    {"elements.dat", elements}};
  solver::testing::RunFolder folder;
  for (const auto& [name, text] : files) {
    EXPECT_TRUE(text == read_text(example / name)) << name << " of examples/fan-box is not the page's";
    folder.write(name, text);
  }

  numkit::testing::ProgramCall call{SOLVER_EXE, {}, folder.path(), "batch.dat", {{"OMP_NUM_THREADS", "1"}}};
  const numkit::testing::ProgramRun run = numkit::testing::run_program(call);
  ASSERT_EQ(run.status, 0) << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
  const auto lines = run.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), " >>>>>  Case converged");

  int passes = 0;
  double block_rise = -1.0, balance = -1.0;
  for (const std::string& line : lines) {
    if (line.find(" Maximum RHS:") == 0) ++passes;
    if (const auto at = line.find("T_max-T_lev ="); at != std::string::npos) block_rise = std::stod(line.substr(at + 13));
    if (line.rfind("  Q    :", 0) == 0) balance = std::stod(line.substr(8));
  }
  const double air_rise = outlet_mean_temperature(read_text(folder.file("task.lst")), 20) - 293.15;

  const auto rows = numkit::testing::markdown_table(example.string() + "/README.md", "### Figures");
  ASSERT_GE(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 5u);
  EXPECT_LE(passes, 2 * std::stoi(rows[0][1])) << "passes";
  EXPECT_NEAR(block_rise, std::stod(rows[0][2]), 0.2) << "block rise";
  EXPECT_NEAR(air_rise, std::stod(rows[0][3]), 0.005) << "air rise";
  EXPECT_NEAR(balance, std::stod(rows[0][4]), 0.005) << "heat balance";
  // The energy balance the README's hand estimate rests on: P / (rho cp Q) with the task's air.
  EXPECT_NEAR(air_rise, 2.0 / (1.205 * 1006 * 0.002), 0.02);

  // The result file's component values, read by the independent walker: the heater's power in
  // watts, and the block's values from its own cells and faces. The block conducts well (Biot
  // number about 0.002): its faces stand close to its cells, far above the air.
  const walker::PlotFile plot = walker::Walk_File(folder.file("task.plt").string());
  ASSERT_EQ(plot.frames.size(), 1u);
  std::map<std::string, std::map<std::int32_t, float>> values;
  for (std::size_t c = 0; c < plot.components.size(); ++c)
    for (const auto& [code, value] : plot.frames[0].pairs[c]) values[plot.components[c].name][code] = value;
  ASSERT_EQ(values.count("Heater"), 1u);
  EXPECT_NEAR(values["Heater"][24], 2.0, 1e-5) << "a heat source's power (W)";
  ASSERT_EQ(values.count("Block"), 1u);
  std::map<std::int32_t, float>& block = values["Block"];
  const double air_top = 293.15 + 2 * air_rise, hottest = 293.15 + block_rise;
  EXPECT_NEAR(block[2], hottest, 0.01) << "maximum";
  for (const std::int32_t code : {1, 15, 16, 17}) {  // minimum, surface minimum, maximum and mean
    EXPECT_GT(block[code], air_top + 0.8 * block_rise) << code;
    EXPECT_LE(block[code], block[2] + 1e-3) << code;
  }
  EXPECT_LE(block[1], block[15]);
  EXPECT_LE(block[15], block[17]);
  EXPECT_LE(block[17], block[16]);
  EXPECT_LE(block[1], block[3]);

  // The summary above the closing line says what the file holds.
  auto summary = [&lines](const std::string& head) {
    for (const std::string& line : lines)
      if (line.rfind("  Summary: " + head, 0) == 0) return line;
    ADD_FAILURE() << "no summary line " << head;
    return std::string();
  };
  EXPECT_EQ(lines[lines.size() - 2].rfind("  Summary: ", 0), 0u);
  double power = 0, cp = 0, mean = 0, top = 0, flow = 0, out_mean = 0, heat = 0;
  int summary_passes = 0;
  ASSERT_EQ(std::sscanf(summary("power").c_str(), "  Summary: power %lf W, air c_p %lf J/kg K, passes %d", &power,
                        &cp, &summary_passes), 3);
  EXPECT_NEAR(power, values["Heater"][24], 1e-5);
  EXPECT_EQ(summary_passes, passes);
  ASSERT_EQ(std::sscanf(summary("solid").c_str(), "  Summary: solid mean %lf C max %lf C", &mean, &top), 2);
  EXPECT_NEAR(mean, block[3] - 273.15, 0.0006);
  EXPECT_NEAR(top, block[2] - 273.15, 0.0006);
  const std::string outlet = summary("opening");
  EXPECT_NE(outlet.find("\"Outlet\""), std::string::npos) << outlet;
  ASSERT_EQ(std::sscanf(outlet.c_str(), "  Summary: opening mass flow %lf kg/s mean %lf C heat %lf W", &flow,
                        &out_mean, &heat), 3);
  EXPECT_NEAR(heat, values["Outlet"][4], 1e-4);
  EXPECT_NEAR(heat, power, 0.01 * power);
  EXPECT_NEAR(out_mean - 20.0, power / (flow * cp), 0.05 * power / (flow * cp));
}

}  // namespace

namespace {

// The first line of the text that starts with `head`, replaced by `with`.
std::string replace_line(const std::string& text, const std::string& head, const std::string& with) {
  const auto at = text.find(head);
  EXPECT_NE(at, std::string::npos) << head;
  if (at == std::string::npos) return text;
  return text.substr(0, at) + with + text.substr(text.find('\n', at));
}

// examples/fan-box with the wall-law turbulence model, restarted from its own field file with
// 1e308 written over two of its values (a NaN in single precision): the wall law's Newton
// iteration used to stop the run with error 54 inside a parallel region of one thread, whose
// exception aborted the process (SIGABRT, "terminate called"; the stop there now ends the process
// with its code, errors/tests). The field reader now refuses the NaN before any pass: error 40
// with its text, and no abort.
TEST(FanBoxExample, ARestartFileWithANaNEndsWithTheReadersCodeNotAnAbort) {
  const std::filesystem::path example = std::string(SUITE_SOURCE_DIR) + "/examples/fan-box";
  solver::testing::RunFolder folder;
  for (const char* name : {"batch.dat", "grid.dat", "task.dat", "elements.dat"})
    folder.write(name, read_text(example / name));
  std::string task = read_text(example / "task.dat");
  task = replace_line(task, "       0               TurbModel", "       6               TurbModel");
  task = replace_line(task, "       F               WriteFields", "       T               WriteFields");
  folder.write("task.dat", task);
  numkit::testing::ProgramCall call{SOLVER_EXE, {}, folder.path(), "batch.dat", {{"OMP_NUM_THREADS", "1"}}};
  ASSERT_EQ(numkit::testing::run_program(call).status, 0);

  folder.write("task.dat", replace_line(task, "       F               ReadFields", "       T               ReadFields"));
  {
    std::fstream fields(folder.file("task.fld"), std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(fields);
    fields.seekp(37840);
    const double huge = 1e308;
    fields.write(reinterpret_cast<const char*>(&huge), sizeof huge);
  }
  const numkit::testing::ProgramRun run = numkit::testing::run_program(call);
  EXPECT_EQ(run.status, 40) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
  EXPECT_NE(run.out.find(" The field file holds a value that is not a number.\n >>>>> Internal solver error #  40"),
            std::string::npos);
  EXPECT_EQ(run.out.find("terminate called"), std::string::npos);
}

}  // namespace
