// The bundled example run folders made turbulent (Spalart-Allmaras instead of laminar, nothing
// else changed): the wall distances the start-up gives every fluid cell are the plain search's
// over every counted surface, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "codes/code_word.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "run/solver_run.hpp"
#include "solver/run/tests/test_paths.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/case_writer.hpp"
#include "turbulence/wall_distance.hpp"

namespace solver {
namespace {

namespace fs = std::filesystem;

class WallDistanceExamples : public ::testing::TestWithParam<const char*> {};

TEST_P(WallDistanceExamples, StartUpGivesThePlainSearchesDistances) {
  testing::RunFolder folder;
  const fs::path example = fs::path(SUITE_SOURCE_DIR) / "examples" / GetParam();
  for (const auto& entry : fs::directory_iterator(example)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    if (entry.path().filename() == "task.dat")
      body = std::regex_replace(body, std::regex("\n( +)0( +)TurbModel"), "\n$015$02TurbModel");
    folder.write(entry.path().filename().string(), body);
  }
  ASSERT_NE(folder.read("task.dat").find("5               TurbModel"), std::string::npos);
  const fs::path old_folder = fs::current_path();
  fs::current_path(folder.path());
  std::ostringstream quiet;
  const ConsoleRedirect redirect(quiet);
  Reset_SolverState();
  const char* const args[] = {"solver", "-inp:batch.dat"};
  try {
    Run_StartUp(2, args);
  } catch (const SolverExit&) {
    fs::current_path(old_folder);
    FAIL() << quiet.str();
  }
  fs::current_path(old_folder);

  GridBlock& g = grid();
  const BlockMetrics& m1 = g.metrics[1];
  const double bound = std::max({m1.x[g.Ni[1]] - m1.x[0], m1.y[g.Nj[1]] - m1.y[0], m1.z[g.Nk[1]] - m1.z[0]});
  int compared = 0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    g.CurBlock = ib;
    Select_Block(ib);
    const auto d = Field(DoubleArray::distance);
    const auto cell = IntField(IntArray::idCell);
    const BlockMetrics& m = g.metrics[ib];
    for (int k = 1; k <= g.Nk[ib]; ++k)
      for (int j = 1; j <= g.Nj[ib]; ++j)
        for (int i = 1; i <= g.Ni[ib]; ++i) {
          if (Code_Kind(cell(i, j, k)) != kCellFluid) continue;
          const double plain = Calc_WallDistance({m.xc[i], m.yc[j], m.zc[k]}, bound);
          ASSERT_EQ(d(i, j, k), static_cast<PoolReal>(plain)) << "block " << ib << " cell " << i << " " << j << " " << k;
          ASSERT_GT(plain, 0.0);
          ++compared;
        }
  }
  EXPECT_GT(compared, 0);
  Reset_SolverState();
}

INSTANTIATE_TEST_SUITE_P(Bundled, WallDistanceExamples, ::testing::Values("fan-box", "minimal"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace solver
