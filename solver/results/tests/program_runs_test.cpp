// Whole runs of the solver program write their result files as the run kind asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "results/tests/plot_walker.hpp"
#include "testing/closed_case.hpp"
#include "testing/program_run.hpp"

namespace solver {
namespace {

testing::CaseSpec result_case(bool steady, bool single_file) {
  testing::CaseSpec desc = testing::closed_case(3);
  desc.task.preGraphics = true;
  desc.task.plot_vars = "TTTTTTTTTTTT";
  desc.task.steady = steady;
  desc.task.TimeSingleFile = single_file;
  if (!steady) {
    desc.task.MIter = 1000;
    desc.task.tSteps = {{0.0, 0.5}};
    desc.task.StopTime = 2.5;
    desc.task.out_times = {1.0, 2.0};
  }
  return desc;
}

std::set<std::string> result_files(const testing::RunFolder& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    if (e.path().extension() == ".plt" || e.path().extension() == ".part") names.insert(e.path().filename().string());
  return names;
}

TEST(ResultFileRuns, SteadyRunLeavesOneFileOfOneFrame) {
  testing::RunFolder folder;
  const auto run = testing::run_program(folder, result_case(true, true));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(result_files(folder), std::set<std::string>{"task.plt"});
  const auto f = walker::Walk_File(folder.file("task.plt").string());
  EXPECT_EQ(f.frames.size(), 1u);
  EXPECT_EQ(f.components.size(), 6u);  // the six walls
}

TEST(ResultFileRuns, TransientSingleFileHoldsTheOutputTimesAndTheEnd) {
  testing::RunFolder folder;
  const auto run = testing::run_program(folder, result_case(false, true));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(result_files(folder), std::set<std::string>{"task.plt"});
  const auto f = walker::Walk_File(folder.file("task.plt").string());
  ASSERT_EQ(f.frames.size(), 3u);
  EXPECT_FLOAT_EQ(f.frames[0].time, 1.0f);
  EXPECT_FLOAT_EQ(f.frames[1].time, 2.0f);
  EXPECT_FLOAT_EQ(f.frames[2].time, 2.5f);
}

TEST(ResultFileRuns, TransientWithoutSingleFileWritesOneTaggedFilePerOutput) {
  testing::RunFolder folder;
  const auto run = testing::run_program(folder, result_case(false, false));
  ASSERT_EQ(run.status, 0) << run.out;
  const std::set<std::string> expected{"task_1.00000E+00_sec.plt", "task_2.00000E+00_sec.plt",
                                       "task_2.50000E+00_sec.plt"};
  EXPECT_EQ(result_files(folder), expected);
  for (const std::string& name : expected) EXPECT_EQ(walker::Walk_File(folder.file(name).string()).frames.size(), 1u);
}

}  // namespace
}  // namespace solver
