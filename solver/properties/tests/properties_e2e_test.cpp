// End-to-end: the solver program on a small transient closed box prints the Courant lines after
// every step, keeps the level of its sealed gas, and writes the gauge report when asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "numkit_testing/temp_folder.hpp"
#include "state/task_params.hpp"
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

}  // namespace
}  // namespace solver::testing
