// The heat step on the multigrid heat set of "amg.in": the slab between fixed temperatures is
// linear and carries k A dT / L, on the heat-only path and with flow; a model with cyclic
// boundaries, whose wrap-around the multigrid rows cannot carry, is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "linear/amg_hypre.hpp"
#include "linear/pool_systems.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/array_pools.hpp"
#include "testing/heat_case.hpp"

namespace solver::testing {
namespace {

constexpr double kL = 0.1, kSide = 0.01, kLam = 200.0;

std::string amg_set(const char* use, const char* precond) {
  std::ostringstream s;
  s << "#-----\n" << use << "\n" << precond << "\n1.0E-10\n50\n25\n9\n0.25\n0.9\n6\n1\n1\n3\n9\n0\n0\n4\n1\n";
  return s.str();
}

class Multigrid : public ::testing::TestWithParam<bool> {};

TEST_P(Multigrid, HeatSetSolvesTheSlab) {
  const int n = 20;
  const numkit::testing::WorkingFolder work("heat-amg");
  std::ofstream("amg.in") << amg_set("F", "F") + amg_set("T", "T") + amg_set("F", "F");
  RunFolder folder;
  HeatCase c({n, 2, 2}, {kL, kSide, kSide});
  c.description().task.Only_Heat = GetParam();
  c.solid({1, n, 1, 2, 1, 2}).wall({1, 0, 1, 2, 1, 2}).wall({1, n, 1, 2, 1, 2}).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  ASSERT_TRUE(Amg_HeatOn());
  set_wall(1, 1, 0.0);
  set_wall(2, 1, 10.0);
  const Captured run = capture([] { run_heat(GetParam() ? 3 : 80); });
  ASSERT_FALSE(run.stopped) << run.out;
  for (int i = 1; i <= n; ++i)
    EXPECT_NEAR(Field(DoubleArray::th, 1)(i, 1, 1), 10.0 * (i - 0.5) / n, 0.01) << "cell " << i;
  double q = 0.0;
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) q -= Field(DoubleArray::cond_X, 1)(n / 2, j, k) * 0.25 * kSide * kSide;
  const double Q = kLam * kSide * kSide * 10.0 / kL;
  EXPECT_NEAR(q, Q, 0.005 * Q);
  Amg_Destroy();
}

INSTANTIATE_TEST_SUITE_P(Paths, Multigrid, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "HeatOnly" : "WithFlow"); });

TEST(Multigrid, CyclicBoundariesAreRefused) {
  const numkit::testing::WorkingFolder work("heat-amg-cyclic");
  std::ofstream("amg.in") << amg_set("F", "F") + amg_set("T", "T") + amg_set("F", "F");
  RunFolder folder;
  HeatCase c({4, 2, 2}, {kL, kSide, kSide});
  c.description().task.Only_Heat = true;
  c.solid({1, 4, 1, 2, 1, 2}).cyclic(1).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  const Captured run = capture([] { run_heat(1); });
  Amg_Destroy();
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.out.find(" Cyclic boundaries are not supported by the multigrid heat system"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" >>>>> Internal solver error #  73"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace solver::testing
