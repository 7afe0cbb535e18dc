// The bundled project examples/fan-box-project/fan-box.hcb is the fan-cooled box of the tests at
// the default grid, and its script runs it in the built `boardwise` to the figures its README
// gives. After a change of the project format, rewrite the file with
// SUITE_WRITE_EXAMPLE_PROJECT=1 set for this test (it then writes and checks the new file).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "modeller/solver-run/control/tests/fan_box_example_paths.hpp"
#include "modeller/solver-run/testing/fan_box_run.hpp"
#include "numkit_testing/program_runner.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

const fs::path kExample = FAN_BOX_PROJECT_FOLDER;

std::string BytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A project read and stored again: the form a user's project takes after one save (the reader
// gives components built without visual properties their kind's defaults).
void Restore(const fs::path& from, const fs::path& to) {
  doc_testing::DocFixture f;
  ASSERT_TRUE(f.doc.OpenProject(from.string())) << from;
  ASSERT_TRUE(f.doc.SaveProject(to.string())) << to;
}

TEST(FanBoxExampleProject, IsTheFanBoxAtTheDefaultGrid) {
  const fs::path project = kExample / "fan-box.hcb";
  common::testing::TempFolder temp;
  const fs::path folder = temp.path();
  {
    doc_testing::DocFixture built;
    fan_box::Build(built.doc, 1);
    ASSERT_TRUE(built.doc.SaveProject((folder / "first.hcb").string()));
  }
  ASSERT_NO_FATAL_FAILURE(Restore(folder / "first.hcb", folder / "built.hcb"));
  if (std::getenv("SUITE_WRITE_EXAMPLE_PROJECT") != nullptr)
    fs::copy_file(folder / "built.hcb", project, fs::copy_options::overwrite_existing);
  ASSERT_NO_FATAL_FAILURE(Restore(project, folder / "bundled.hcb"));
  // Read and stored again, the bundled project is byte for byte the model the tests build.
  const std::string expected = BytesOf(folder / "built.hcb"), got = BytesOf(folder / "bundled.hcb");
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(got == expected) << "the bundled project is not the fan box the tests build (" << got.size() << " against "
                               << expected.size() << " bytes)";
  // And a second round trip changes nothing.
  EXPECT_TRUE(BytesOf(project) == expected);
}

// The numbers after `label` on the line that starts with it, in order.
std::vector<double> NumbersAfter(const std::string& text, const std::string& label) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(label, 0) != 0) continue;
    std::vector<double> found;
    for (std::size_t at = label.size(); at < line.size();) {
      const char* begin = line.c_str() + at;
      char* end = nullptr;
      const double v = std::strtod(begin, &end);
      if (end == begin) {
        ++at;
      } else {
        found.push_back(v);
        at += static_cast<std::size_t>(end - begin);
      }
    }
    return found;
  }
  ADD_FAILURE() << "no line " << label << " in\n" << text;
  return {};
}

// A script run in the built program in `root`/work, a copy of the example's folder, with its own
// home, configuration and temporary folders below `root`.
numkit::testing::ProgramRun RunScript(const fs::path& root, const std::string& script) {
  const fs::path work = root / "work";
  fs::copy(kExample, work, fs::copy_options::recursive);
  for (const char* d : {"home", "config", "tmp"}) fs::create_directory(root / d);
  numkit::testing::ProgramCall call{BOARDWISE_PROGRAM, {"c", script}, work, std::nullopt, {}};
  call.env = {{"HOME", (root / "home").string()},
              {"XDG_CONFIG_HOME", (root / "config").string()},
              {"TMPDIR", (root / "tmp").string()},
              {"OMP_NUM_THREADS", "2"}};
  return numkit::testing::run_program(call);
}

// A radial heat sink inserted with its defaults, into a new project and into the bundled box,
// runs to convergence in the built program within each project's own pass limit (500 for
// both). Nothing in either gives off heat but the box's packages: a new project's air and
// board stay at one temperature, whose radiation exchanges nothing.
TEST(FanBoxExampleProject, ARadialSinkInsertedWithItsDefaultsRunsToConvergence) {
  for (const char* start : {"new", "open fan-box.hcb"}) {
    common::testing::TempFolder temp;
    const fs::path root = temp.path();
    const fs::path work = root / "work";
    fs::copy(kExample, work, fs::copy_options::recursive);
    for (const char* d : {"home", "config", "tmp"}) fs::create_directory(root / d);
    std::ofstream(work / "sink.txt") << start
                                     << "\ncommand 32951\nstart\nwait 900\n"
                                        "expect outcome converged\n";
    numkit::testing::ProgramCall call{BOARDWISE_PROGRAM, {"c", "sink.txt"}, work, std::nullopt, {}};
    call.env = {{"HOME", (root / "home").string()},
                {"XDG_CONFIG_HOME", (root / "config").string()},
                {"TMPDIR", (root / "tmp").string()},
                {"OMP_NUM_THREADS", "2"}};
    const auto run = numkit::testing::run_program(call);
    EXPECT_EQ(run.status, 0) << start << run.out << common::testing::ReadAll((work / "Kelvia.log").string());
    // "Summary: power P W, air c_p C J/kg K, passes N": below the limit, not stopped at it.
    const std::vector<double> summary = NumbersAfter(run.out, "  Summary: power");
    ASSERT_EQ(summary.size(), 3u) << start << run.out;
    EXPECT_LT(summary[2], 500.0) << start;
  }
}

// The README's road: its script in a copy of the folder, through the built program.
TEST(FanBoxExampleProject, ItsScriptRunsItToConvergenceInBoardwise) {
  common::testing::TempFolder temp;
  const fs::path root = temp.path();
  const fs::path work = root / "work";
  const auto run = RunScript(root, "run.txt");
  const std::string log = common::testing::ReadAll((work / "Kelvia.log").string());
  ASSERT_EQ(run.status, 0) << run.out << log;

  const walker::PlotFile plot = walker::Walk_File((work / "fan-box.plt").string());
  double package_c[3];
  for (int p = 0; p < 3; ++p) package_c[p] = fan_box::PairValue(plot, fan_box::kPackages[p], 2) - 273.15;
  std::cout << "U1 " << package_c[0] << " U2 " << package_c[1] << " U3 " << package_c[2] << " C\n";
  // Every watt leaves with the air through the opening.
  EXPECT_NEAR(fan_box::PairValue(plot, "Outlet", 4), fan_box::kTotalPower, 0.005 * fan_box::kTotalPower);
  EXPECT_GE(plot.parameter(plot.frames.size() - 1, "Min Gas Temperature").reals.at(0) - 273.15, 20.0 - 0.05);
  // The figures the example's README gives (deg C), to the degree.
  const double readme[3] = {150.6, 99.6, 61.9};
  for (int p = 0; p < 3; ++p) EXPECT_NEAR(package_c[p], readme[p], 1.0) << fan_box::kPackages[p];

  // The table scripts/run-example prints from what `wait` passed on, against the result file.
  std::ofstream((work / "boardwise.out").string()) << run.out;
  const auto table = numkit::testing::run_program(
      {"/usr/bin/env", {"python3", SUMMARY_TABLE_SCRIPT, "--wall", "1"}, work, "boardwise.out", {}});
  ASSERT_EQ(table.status, 0) << table.out << run.out;
  for (int p = 0; p < 3; ++p) {
    const std::vector<double> row = NumbersAfter(table.out, fan_box::kPackages[p]);
    ASSERT_EQ(row.size(), 2u) << table.out;
    EXPECT_NEAR(row[0], fan_box::PairValue(plot, fan_box::kPackages[p], 3) - 273.15, 0.051) << table.out;
    EXPECT_NEAR(row[1], package_c[p], 0.051) << table.out;
  }
  // "Energy balance: P W dissipated, Q W carried out by the air (share %)": the file's outlet
  // heat is the dissipated power to 1 %, and the table says the file's figure.
  const std::vector<double> energy = NumbersAfter(table.out, "Energy balance:");
  ASSERT_EQ(energy.size(), 3u) << table.out;
  EXPECT_NEAR(energy[0], fan_box::kTotalPower, 1e-6 * fan_box::kTotalPower);
  const double outlet_heat = fan_box::PairValue(plot, "Outlet", 4) + fan_box::PairValue(plot, "Fan", 4);
  EXPECT_NEAR(energy[1], outlet_heat, 0.0005 + 1e-5 * outlet_heat);
  EXPECT_NEAR(outlet_heat, fan_box::kTotalPower, 0.01 * fan_box::kTotalPower);
  // "Air rise: R K (Ti C in, To C out); hand estimate P W / (m kg/s x c J/kg K) = E K": the rise
  // the file gives (outlet against fan temperature) within 5 % of power / (mass flow x c_p).
  const std::vector<double> rise = NumbersAfter(table.out, "Air rise:");
  ASSERT_EQ(rise.size(), 7u) << table.out;
  const double file_rise = fan_box::PairValue(plot, "Outlet", 3) - fan_box::PairValue(plot, "Fan", 3);
  EXPECT_NEAR(rise[0], file_rise, 0.006) << table.out;
  const double mass = fan_box::PairValue(plot, "Outlet", 13);
  EXPECT_NEAR(rise[4], mass, 1e-5) << table.out;
  const double estimate = fan_box::kTotalPower / (mass * rise[5]);
  EXPECT_NEAR(rise[6], estimate, 0.006) << table.out;
  EXPECT_NEAR(file_rise, estimate, 0.05 * estimate) << table.out;
  EXPECT_GT(NumbersAfter(table.out, "Passes:").at(0), 10.0) << table.out;
}

// The value of `code` of the component whose name ends with `name` in frame `frame`.
double FrameValue(const walker::PlotFile& plot, std::size_t frame, const std::string& name, std::int32_t code) {
  for (std::size_t c = 0; c < plot.components.size(); ++c)
    if (plot.components[c].name.ends_with(name))
      for (const auto& [k, v] : plot.frames.at(frame).pairs.at(c))
        if (k == code) return v;
  ADD_FAILURE() << "no value " << code << " of " << name << " in frame " << frame;
  return 0.0;
}

// A transient run made on Solver Settings' transient page: from rest, a time step of 0.2 s (the
// fan's cells cross some 340 cell widths in it, more than the pass can take), two output times
// in one result file. The task file holds the page's keys; the run reaches its end time through
// the steps it can take and lands on each output time; every frame is bounded (no air below the
// fan's 20 C or above the hottest solid) and the packages warm frame by frame, still far below
// their steady temperatures.
TEST(FanBoxExampleProject, ItsTransientPageRunsItBoundedFromRest) {
  common::testing::TempFolder temp;
  const fs::path root = temp.path();
  const fs::path work = root / "work";
  // The script lies outside the copied folder; its lines name the folder's files as run.txt's do.
  std::ofstream(root / "transient.txt") << "open fan-box.hcb\ngrid\ncommand 32875\nchoose 10199 1\nfield 10587 0.6\n"
                                           "field 10594 0.2\npress 10592\nchoose 11102 0\nfield 11103 0.2\npress 11104\n"
                                           "field 11103 0.4\npress 11104\nchoose 12320 2\ncheck 11404 1\npress 1\n"
                                           "export fb\nstart\nwait 600\n";
  const auto run = RunScript(root, (root / "transient.txt").string());
  const std::string log = common::testing::ReadAll((work / "Kelvia.log").string());
  ASSERT_EQ(run.status, 0) << run.out << log;
  EXPECT_NE(log.find("run ended: converged (>>>>>  Assigned time was reached)"), std::string::npos) << log;

  const std::string task = common::testing::ReadAll((work / "fb.tsk").string());
  for (const char* line : {"       F               Steady\n", "  6.000000000E-01      TimeInterval\n",
                           "       1               TStep.numPoints\n", "  2.000000000E-01      #0: TStep.TimeStep\n",
                           "       T               TimeSingleFile\n", "       2               NumOutTimes\n"})
    EXPECT_NE(task.find(line), std::string::npos) << line << task;
  // The steady page's local time stepping is written too; a transient run steps alike everywhere.
  EXPECT_NE(task.find("TauLocal\n"), std::string::npos) << task;

  const walker::PlotFile plot = walker::Walk_File((work / "fan-box.plt").string());
  ASSERT_EQ(plot.frames.size(), 3u);
  const double times[3] = {0.2, 0.4, 0.6};
  const double steady_c[3] = {150.6, 99.6, 61.9};  // the README's steady figures
  double before[3] = {20.0, 20.0, 20.0};
  for (std::size_t f = 0; f < 3; ++f) {
    EXPECT_NEAR(plot.frames[f].time, times[f], 1e-6) << f;
    const double gas_min = plot.parameter(f, "Min Gas Temperature").reals.at(0) - 273.15;
    const double gas_max = plot.parameter(f, "Max Gas Temperature").reals.at(0) - 273.15;
    double hottest = 0.0;
    for (int p = 0; p < 3; ++p) {
      const double now = FrameValue(plot, f, fan_box::kPackages[p], 2) - 273.15;
      hottest = std::max(hottest, now);
      EXPECT_GT(now, before[p] + 0.01) << fan_box::kPackages[p] << " at " << times[f] << " s";
      EXPECT_LT(now, 20.0 + 0.1 * (steady_c[p] - 20.0)) << fan_box::kPackages[p] << " at " << times[f] << " s";
      before[p] = now;
    }
    EXPECT_GE(gas_min, 20.0 - 0.01) << times[f] << " s";
    EXPECT_LE(gas_max, hottest + 0.01) << times[f] << " s";
  }
  // All of the fan's air leaves through the opening, as in the steady run.
  EXPECT_NEAR(FrameValue(plot, 2, "Outlet", 13), -FrameValue(plot, 2, "Fan", 13), 1e-3 * FrameValue(plot, 2, "Outlet", 13));
}

}  // namespace
}  // namespace modeller
