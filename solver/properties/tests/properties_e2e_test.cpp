// End-to-end: the solver program on a small transient closed box prints the Courant lines after
// every step, keeps the level of its sealed gas, and writes the gauge report when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "numkit_testing/temp_folder.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/heat_case.hpp"
#include "testing/closed_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(PropertiesEndToEnd, TransientStepsPrintBothCourantLinesAndWriteTheGaugeReport) {
  RunFolder folder;
  const std::string batch = "-inp:" + folder.write(writing_case(3)).string();
  numkit::testing::WorkingFolder here;
  const ProgramRun run = run_program({batch, "-outgauge"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(count(run.out, "\n  CFL (max (x,y,z), avr):"), 3u) << run.out;
  EXPECT_EQ(count(run.out, "\n  CFL (5 distr, %):"), 3u) << run.out;
  // The first step starts from rest; later ones carry the projection's round-off (far below
  // 1e-10 m/s), which spreads over the five bands relative to its own largest value.
  EXPECT_EQ(run.out.find("\n  CFL (5 distr, %):"), run.out.find("\n  CFL (5 distr, %):100.0  0.0  0.0  0.0  0.0\n"))
      << "a box at rest\n" << run.out;
  EXPECT_NE(run.out.find("Enclosure is sealed."), std::string::npos);
  EXPECT_EQ(task().P_gas, task().P_gas0) << "nothing heated the sealed gas";
  std::ifstream report(here.path() / "out_hole.dat");
  std::ostringstream text;
  text << report.rdbuf();
  EXPECT_EQ(text.str(),
            "\n Summ Enclosure:   0.00000E+00  0.00000E+00  0.00000E+00\n"
            " Summ Inside   :   0.00000E+00  0.00000E+00  0.00000E+00\n");
}

// A sealed box heated inside (gravity off, so the gas only conducts): the gas state keeps the
// enclosed mass, P * sum(V/T) as at the start, so the pressure rises by the ratio of the mean
// inverse temperatures.
TEST(PropertiesEndToEnd, ASealedBoxHeatedInsideKeepsItsGasMass) {
  const int n = 4;
  const double side = 0.1;
  HeatCase c({n, n, n}, {side, side, side});
  for (int axis = 1; axis <= 3; ++axis)
    for (int plane : {0, n}) c.wall({axis, plane, 1, n, 1, n}, 1, 293.15);
  c.heat_source({2, 3, 2, 3, 2, 3}, 0.5);
  CaseSpec desc = c.finished_description();
  desc.task.g_y = 0.0;
  desc.task.MIter = 40;
  RunFolder folder;
  const ProgramRun run = run_program(folder, desc);
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_NE(run.out.find("Enclosure is sealed."), std::string::npos) << run.out;
  const TaskParams& t = task();
  const ConstPoolView th = Field(DoubleArray::th, 1);
  const BlockMetrics& m = grid().metrics[1];
  double now = 0.0, start = 0.0, hottest = 0.0;
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        const double V = m.dx[i] * m.dy[j] * m.dz[k], T = t.T_ref + th(i, j, k);
        now += V / T;
        start += V / 293.15;
        hottest = std::max(hottest, T);
      }
  ASSERT_GT(hottest, 293.15 + 1.0) << "the source must heat the gas visibly\n" << run.out;
  EXPECT_NEAR(t.P_gas * now, t.P_gas0 * start, 1e-6 * t.P_gas0 * start);
  EXPECT_GT(t.P_gas, t.P_gas0);
}

}  // namespace
}  // namespace solver::testing
