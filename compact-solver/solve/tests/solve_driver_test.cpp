#include <gtest/gtest.h>
#include <omp.h>

#include <cstring>
#include <sstream>

#include "core/tessar_console.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "solve/solve_driver.hpp"

using namespace tessar;

namespace {

struct Case {
  Package package;
  PackageGrid grid;
  CaseFields fields;
  SolveContext solve;
};

// A die on a substrate with a gap: two blocks of different conductivity and a heated third.
void build_case(Case& c, std::array<float, 3> refine) {
  auto block = [](std::array<float, 3> lo, std::array<float, 3> hi, float k, float p) {
    SolidRecord s;
    s.Origin = lo;
    s.Corner = hi;
    s.Cond = {k, k, k};
    s.Power = p;
    return s;
  };
  c.package.Solids = {block({0, 0, 0}, {0.02f, 0.02f, 0.001f}, 0.3f, 0),
                      block({0.002f, 0.002f, 0.001f}, {0.018f, 0.018f, 0.0015f}, 0.8f, 0),
                      block({0.006f, 0.007f, 0.0015f}, {0.012f, 0.013f, 0.0018f}, 150.0f, 1.0f)};
  std::ostringstream quiet;
  ConsoleRedirect redirect(quiet);
  c.grid = Build_Grid(c.package, refine);
  Set_Props(c.fields, c.package, c.grid);
  Assemble_System(c.fields, c.grid);
  Set_BCs(c.fields, c.grid, 3, 1, kBcFixedT, 0.0f);
}

}  // namespace

TEST(SolveDriver, EnergyBalanceAndThreadIndependence) {
  solver::linear::min_parallel_cells() = 0;
  std::vector<std::vector<float>> temperatures;
  float first_tmax = 0;
  for (int threads : {1, 2, 8}) {
    omp_set_num_threads(threads);
    Case c;
    build_case(c, {4, 4, 4});
    std::ostringstream out;
    ConsoleRedirect redirect(out);
    const float tmax = Solve_ICCG(c.solve, c.fields, c.grid);
    EXPECT_EQ(out.str(), " Solve system.\n");
    temperatures.push_back(c.fields.Rhs.values());
    if (threads == 1) {
      first_tmax = tmax;
      // All the power leaves through the held bottom face.
      const FaceProbe bottom = Probe_Faces(c.fields, c.grid, 3, 1);
      EXPECT_NEAR(bottom.heat_flow, -1.0f, 2e-3f);
      EXPECT_GT(tmax, 0.0f);
    }
    EXPECT_EQ(tmax, first_tmax);
  }
  omp_set_num_threads(omp_get_num_procs());
  for (std::size_t n = 1; n < temperatures.size(); ++n)
    EXPECT_EQ(std::memcmp(temperatures[0].data(), temperatures[n].data(), temperatures[0].size() * sizeof(float)), 0);
}

TEST(SolveDriver, SecondSolveStartsClean) {
  Case c;
  build_case(c, {2, 2, 4});
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  const float first = Solve_ICCG(c.solve, c.fields, c.grid);
  Set_Props(c.fields, c.package, c.grid);
  Assemble_System(c.fields, c.grid);
  Set_BCs(c.fields, c.grid, 3, 1, kBcFixedT, 0.0f);
  EXPECT_EQ(Solve_ICCG(c.solve, c.fields, c.grid), first);
}

TEST(SolveDriver, VerboseDumpsInOrder) {
  numkit::testing::TempFolder folder;
  Case c;
  build_case(c, {1, 1, 1});
  c.solve.Verbosity = 2;
  c.solve.dump = DebugDump(folder.file("fort.113"));
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Solve_ICCG(c.solve, c.fields, c.grid);
  const std::string dump = folder.read("fort.113");
  std::size_t at = 0;
  for (const char* name : {"\nap\n", "\naw\n", "\nas\n", "\nau\n", "\nbb\n", "\nrhs\n"}) {
    const std::size_t found = dump.find(name, at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found + 1;
  }
  EXPECT_NE(dump.find(" k:    1\n"), std::string::npos);
  EXPECT_EQ(out.str().rfind(" Solve system.\n", 0), 0u);
  EXPECT_NE(out.str().find("  iter=       1 r2norm="), std::string::npos);
}
