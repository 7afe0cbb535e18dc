// The main road of the parametric kinds: a project with an axial fan and a plate-fin heat sink in
// the fan-cooled box is saved, opened again by the project reader, and its input set, written by
// the modeller's writer, is taken by the built solver for one pass: the parts come back, the fins
// are in the grid with the sink's own cells between them and the fan's records are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modeller/objects/parametric/tests/box_run.hpp"
#include "numkit_testing/program_runner.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

using namespace parametric_testing;

TEST(FanCooledBox, SavedAndOpenedItsFinsAreInTheGridAndTheSolverTakesItsSet) {
  const BoxRun r = SaveOpenAndRun(1);
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.sink_generated, 2);  // base and fins
  EXPECT_EQ(r.fins, 5);
  EXPECT_DOUBLE_EQ(r.inner_fan_flow, kInnerFanFlow);
  EXPECT_NE(r.elements.find("\n/Interior/Axial/Fan\n"), std::string::npos);
  EXPECT_NE(r.elements.find("\n/Interior/Sink/Pins/pin-y1-x5\n"), std::string::npos);
  EXPECT_NE(r.elements.find("\n/Interior/Sink/Base\n"), std::string::npos);
  ASSERT_EQ(r.run.status, 0) << r.run.out;
  EXPECT_EQ(r.run.last_line(), " >>>>>  Not converged: Max iterations reached") << r.run.out;
  ASSERT_FALSE(r.plot.grids.empty());

  // Both faces of every fin are grid lines, and each channel has the sink's cells at least.
  const std::vector<double>& xs = r.plot.grids[0].axes[0];
  const double pitch = r.pitch, width = r.fin_width;
  EXPECT_NEAR(pitch, (0.02 - width) / 4, 1e-12);
  for (int c = 0; c < r.count_across; ++c) {
    const double left = kSinkAt[0] + c * pitch;
    EXPECT_TRUE(HasLine(xs, left)) << "fin " << c + 1 << " at " << left;
    EXPECT_TRUE(HasLine(xs, left + width)) << "fin " << c + 1 << " ends at " << left + width;
    if (c + 1 < r.count_across) {
      EXPECT_GE(LinesBetween(xs, left + width, left + pitch), r.cells_between - 1) << c;
    }
  }
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// The program as built: `boardwise c` opens the saved project (the kinds registered by the
// program's own start), grids it and exports its set, which the built solver takes.
TEST(FanCooledBox, BoardwiseOpensGridsAndExportsTheProjectAndTheSolverTakesTheSet) {
  KeepWholeStacksInChildren();
  numkit::testing::TempFolder root{"parametric-boardwise"};
  const fs::path work = root.path() / "work";
  for (const char* d : {"work", "home", "config", "data", "cache", "tmp", "work/out"}) fs::create_directories(root.path() / d);
  ASSERT_TRUE(parametric_testing::SaveBox((work / "box.hcb").string(), 1));
  std::ofstream(work / "run.txt") << "open box.hcb\ngrid\nexport \"out/set\"\nexpect file out/set.elm\n";
  numkit::testing::ProgramCall call{BOARDWISE, {"c", "run.txt"}, work, std::nullopt, {}};
  call.env = {{"HOME", (root.path() / "home").string()},          {"XDG_CONFIG_HOME", (root.path() / "config").string()},
              {"XDG_DATA_HOME", (root.path() / "data").string()}, {"XDG_CACHE_HOME", (root.path() / "cache").string()},
              {"TMPDIR", (root.path() / "tmp").string()},         {"OMP_NUM_THREADS", "2"}};
  const auto modeller_run = numkit::testing::run_program(call);
  ASSERT_EQ(modeller_run.status, 0) << modeller_run.out << common::testing::ReadAll((work / "Kelvia.log").string());
  const fs::path out = work / "out";
  const std::string elements = common::testing::ReadAll((out / "set.elm").string());
  EXPECT_NE(elements.find("\n/Interior/Axial/Fan\n"), std::string::npos);
  EXPECT_NE(elements.find("\n/Interior/Sink/Pins/pin-y1-x5\n"), std::string::npos);

  std::ofstream list(out / "batch.dat");
  for (const char* name : {"set.grd", "set.tsk", "set.elm", "in.fld", "out.fld", "output.dat", "set.plt", "stop.dat",
                           "monitor.dat", "status.dat", "set.jex", "set.cvs", "set.cvd", "rep.dat", "obj.dat", "pic.dat"})
    list << (out / name).string() << "\n";
  list.close();
  const auto run = numkit::testing::run_program({SUITE_SOLVER_PROGRAM, {}, out, "batch.dat", {{"OMP_NUM_THREADS", "2"}}});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Not converged: Max iterations reached") << run.out;
}

}  // namespace
}  // namespace modeller
