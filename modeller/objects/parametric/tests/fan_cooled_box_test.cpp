// The main road of the parametric kinds: a project with an axial fan and a plate-fin heat sink in
// the fan-cooled box is saved, opened again by the project reader, and its input set, written by
// the modeller's writer, is run by the built solver: the fins are in the grid with the sink's own
// cells between them, the fan's records are in the elements file, and every watt leaves with
// the air.
#include <gtest/gtest.h>

#include <filesystem>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/objects/parametric/tests/box_with_parts.hpp"
#include "modeller/solver-run/control/tests/child_runs.hpp"
#include "modeller/solver-run/testing/fan_box_run.hpp"

namespace modeller {
namespace {

using parametric_testing::AddParts;

TEST(FanCooledBox, SavedAndOpenedTheBoxRunsWithItsFinsInTheGridAndItsHeatLeavingWithTheAir) {
  KeepWholeStacksInChildren();
  numkit::testing::TempFolder saved{"parametric-box"};
  const std::string project = (saved.path() / "box.hcb").string();
  std::string written_sink_layout;
  {
    doc_testing::DocFixture f;
    fan_box::Build(f.doc, 0);
    AddParts(f.doc);
    ASSERT_TRUE(f.doc.SaveProject(project));
  }

  doc_testing::DocFixture f;
  ASSERT_TRUE(f.doc.OpenProject(project));
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  auto* sink = dynamic_cast<CHeatSinkPinsObj*>(interior->FindChildByName("Sink"));
  auto* fan = dynamic_cast<CFanHubShroudObj*>(interior->FindChildByName("Axial"));
  ASSERT_NE(sink, nullptr);
  ASSERT_NE(fan, nullptr);
  ASSERT_NE(sink->Layout(), nullptr);
  EXPECT_EQ(sink->GetGeneratedCount(), 2);  // base and fins
  EXPECT_EQ(sink->GetChildAt(1)->AsGroupObj()->GetChildCount(), 5);
  ASSERT_NE(fan->FanProps(), nullptr);
  EXPECT_DOUBLE_EQ(static_cast<CProps_FAN*>(fan->FanProps())->flowRate.GetIndependentValue(), parametric_testing::kInnerFanFlow);

  CSolverSettings* settings = f.doc.GetSolverSettings();
  settings->maxIterations = 2000;
  settings->savePlot = 1;
  CDocGrid grid(f.doc);
  grid.UpdateEmissivities();
  ASSERT_NE(grid.Pipeline().GetGrid(true), nullptr);
  RunResourceEstimate estimate;
  ASSERT_TRUE(EstimateRunResources(grid, ElementPreparation{}, estimate));
  numkit::testing::TempFolder written{"parametric-box-set"};
  const SolverInputPaths paths = input_testing::InputPathsIn(written.path().string());
  CDocSolverInputParts parts(grid, MakeElementsFileWriter(grid));
  DocSolverInputWriter writer(grid, parts, SolverInputOptions{"/nonexistent-programs", false});
  ASSERT_TRUE(writer.WriteSolverInput(paths)) << writer.Message();
  const std::string elements = common::testing::ReadAll(paths.elements);
  EXPECT_NE(elements.find("/Interior/Axial/Fan"), std::string::npos);
  EXPECT_NE(elements.find("/Interior/Sink/Pins/pin-y1-x5"), std::string::npos);

  solver::testing::RunFolder folder;
  folder.write(run_testing::WrittenCase(paths));
  const solver::testing::ProgramRun run = solver::testing::run_solver_program(folder, {}, "batch.dat");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Case converged") << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
  const walker::PlotFile plot = walker::Walk_File(folder.file("task.plt").string());

  // Both faces of every fin are grid lines, with the sink's two cells at least in each channel.
  const CHeatSinkPinsLayout& layout = *sink->Layout();
  const std::vector<double>& xs = plot.grids[0].axes[0];
  auto lines_between = [&xs](double lo, double hi) {
    return std::count_if(xs.begin(), xs.end(), [&](double x) { return x > lo + 1e-6 && x < hi - 1e-6; });
  };
  auto has_line = [&xs](double at) {
    return std::any_of(xs.begin(), xs.end(), [at](double x) { return std::abs(x - at) < 1e-6; });
  };
  const double pitch = layout.ComputePitchAcross(), width = layout.finSize[0];
  EXPECT_NEAR(pitch, (0.02 - width) / 4, 1e-12);
  for (int c = 0; c < layout.countAcross; ++c) {
    const double left = parametric_testing::kSinkAt[0] + c * pitch;
    EXPECT_TRUE(has_line(left)) << "fin " << c + 1 << " at " << left;
    EXPECT_TRUE(has_line(left + width)) << "fin " << c + 1 << " ends at " << left + width;
    if (c + 1 < layout.countAcross) {
      EXPECT_GE(lines_between(left + width, left + pitch), layout.minCellsBetween - 1) << c;
    }
  }

  // Adiabatic walls: the packages' 17 W leave through the outlet with the air of both fans.
  EXPECT_NEAR(fan_box::PairValue(plot, "Outlet", 4), fan_box::kTotalPower, 0.01 * fan_box::kTotalPower);
}

}  // namespace
}  // namespace modeller
