// The bundled project examples/fan-box-project/fan-box.hcb is the fan-cooled box of the tests at
// the default grid, and its script runs it in the built `boardwise` to the figures its README
// gives. After a change of the project format, rewrite the file with
// SUITE_WRITE_EXAMPLE_PROJECT=1 set for this test (it then writes and checks the new file).
#include <gtest/gtest.h>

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

// A radial heat sink inserted with its defaults, into a new project and into the bundled box,
// runs to convergence in the built program (a pass limit of 1,000 for both: the new project's
// is 500). Nothing in either gives off heat but the box's packages: a new project's air and
// board stay at one temperature, whose radiation exchanges nothing.
TEST(FanBoxExampleProject, ARadialSinkInsertedWithItsDefaultsRunsToConvergence) {
  for (const char* start : {"new", "open fan-box.hcb"}) {
    common::testing::TempFolder temp;
    const fs::path root = temp.path();
    const fs::path work = root / "work";
    fs::copy(kExample, work, fs::copy_options::recursive);
    for (const char* d : {"home", "config", "tmp"}) fs::create_directory(root / d);
    std::ofstream(work / "sink.txt") << start
                                     << "\ncommand 32951\ncommand 32875\nfield 10562 1000\npress 1\nstart\nwait 900\n"
                                        "expect outcome converged\n";
    numkit::testing::ProgramCall call{BOARDWISE_PROGRAM, {"c", "sink.txt"}, work, std::nullopt, {}};
    call.env = {{"HOME", (root / "home").string()},
                {"XDG_CONFIG_HOME", (root / "config").string()},
                {"TMPDIR", (root / "tmp").string()},
                {"OMP_NUM_THREADS", "2"}};
    const auto run = numkit::testing::run_program(call);
    EXPECT_EQ(run.status, 0) << start << run.out << common::testing::ReadAll((work / "Kelvia.log").string());
  }
}

// The README's road: its script in a copy of the folder, through the built program.
TEST(FanBoxExampleProject, ItsScriptRunsItToConvergenceInBoardwise) {
  common::testing::TempFolder temp;
  const fs::path root = temp.path();
  const fs::path work = root / "work";
  fs::copy(kExample, work, fs::copy_options::recursive);
  for (const char* d : {"home", "config", "tmp"}) fs::create_directory(root / d);
  numkit::testing::ProgramCall call{BOARDWISE_PROGRAM, {"c", "run.txt"}, work, std::nullopt, {}};
  call.env = {{"HOME", (root / "home").string()},
              {"XDG_CONFIG_HOME", (root / "config").string()},
              {"TMPDIR", (root / "tmp").string()},
              {"OMP_NUM_THREADS", "2"}};
  const auto run = numkit::testing::run_program(call);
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

}  // namespace
}  // namespace modeller
