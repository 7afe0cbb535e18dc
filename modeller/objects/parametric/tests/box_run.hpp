// The fan-cooled box with its parametric parts saved, opened again by the project reader and run
// by the built solver on the input set the modeller writes: what the tests read back of it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/objects/parametric/tests/box_with_parts.hpp"
#include "modeller/solver-run/testing/fan_box_run.hpp"

namespace modeller::parametric_testing {

struct BoxRun {
  bool opened = false;
  std::int32_t sink_generated = 0, fins = 0;
  double inner_fan_flow = 0.0;
  // The opened project's sink: fins, their width and spacing, the cells between them.
  std::int32_t count_across = 0, cells_between = 0;
  double fin_width = 0.0, pitch = 0.0;
  std::string elements;
  solver::testing::ProgramRun run;
  walker::PlotFile plot;
};

// Saves the box with its parts as a project of `passes` solver passes; false when not written.
inline bool SaveBox(const std::string& project, int passes, bool every_kind = false) {
  doc_testing::DocFixture f;
  fan_box::Build(f.doc, 0);
  AddParts(f.doc);
  if (every_kind) AddOtherKinds(f.doc);
  f.doc.GetSolverSettings()->maxIterations = passes;
  f.doc.GetSolverSettings()->savePlot = 1;
  return f.doc.SaveProject(project);
}

inline BoxRun SaveOpenAndRun(int passes) {
  BoxRun r;
  numkit::testing::TempFolder saved{"parametric-box"};
  const std::string project = (saved.path() / "box.hcb").string();
  if (!SaveBox(project, passes)) {
    ADD_FAILURE() << "not saved";
    return r;
  }
  doc_testing::DocFixture f;
  r.opened = f.doc.OpenProject(project);
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  auto* sink = dynamic_cast<CHeatSinkPinsObj*>(interior->FindChildByName("Sink"));
  auto* fan = dynamic_cast<CFanHubShroudObj*>(interior->FindChildByName("Axial"));
  if (sink == nullptr || fan == nullptr || sink->Layout() == nullptr || fan->FanProps() == nullptr) {
    ADD_FAILURE() << "the parametric parts did not come back";
    return r;
  }
  r.sink_generated = sink->GetGeneratedCount();
  r.fins = sink->GetChildCount() > 1 ? sink->GetChildAt(1)->AsGroupObj()->GetChildCount() : 0;
  r.inner_fan_flow = static_cast<CProps_FAN*>(fan->FanProps())->flowRate.GetIndependentValue();
  r.count_across = sink->Layout()->countAcross;
  r.cells_between = sink->Layout()->minCellsBetween;
  r.fin_width = sink->Layout()->finSize[0];
  r.pitch = sink->Layout()->ComputePitchAcross();

  CDocGrid grid(f.doc);
  grid.UpdateEmissivities();
  if (grid.Pipeline().GetGrid(true) == nullptr) {
    ADD_FAILURE() << "no grid";
    return r;
  }
  RunResourceEstimate estimate;
  EXPECT_TRUE(EstimateRunResources(grid, ElementPreparation{}, estimate));
  numkit::testing::TempFolder written{"parametric-box-set"};
  const SolverInputPaths paths = input_testing::InputPathsIn(written.path().string());
  CDocSolverInputParts parts(grid, MakeElementsFileWriter(grid));
  DocSolverInputWriter writer(grid, parts, SolverInputOptions{"/nonexistent-programs", false});
  if (!writer.WriteSolverInput(paths)) {
    ADD_FAILURE() << writer.Message();
    return r;
  }
  r.elements = common::testing::ReadAll(paths.elements);
  solver::testing::RunFolder folder;
  folder.write(run_testing::WrittenCase(paths));
  r.run = solver::testing::run_solver_program(folder, {}, "batch.dat");
  if (r.run.status == 0) r.plot = walker::Walk_File(folder.file("task.plt").string());
  return r;
}

// Lines of a grid axis strictly between two places, and whether one lies at a place.
inline std::ptrdiff_t LinesBetween(const std::vector<double>& axis, double lo, double hi) {
  return std::count_if(axis.begin(), axis.end(), [&](double x) { return x > lo + 1e-6 && x < hi - 1e-6; });
}
inline bool HasLine(const std::vector<double>& axis, double at) {
  return std::any_of(axis.begin(), axis.end(), [at](double x) { return std::abs(x - at) < 1e-6; });
}

}  // namespace modeller::parametric_testing
