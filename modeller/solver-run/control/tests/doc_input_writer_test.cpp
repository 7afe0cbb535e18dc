// A run started on the document's writer: the input set lands in the run folder and the solver's
// own task reader takes the task file.
#include "modeller/solver-run/control/doc_input_writer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/solver-input/jex-file/solver_input_parts.hpp"
#include "modeller/solver-input/task-file/tests/task_reading.hpp"

namespace modeller {
namespace {

std::string FileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct QuietRunEvents : IRunEvents {
  void RecordsRead(const std::vector<MonitorRecord>&) override {}
  void RunEnded() override {}
};

struct DocInputRun : ::testing::Test {
  DocInputRun() {
    fixture.doc.InitNewDocument();
    const double size[3] = {0.2, 0.1, 0.1};
    fixture.doc.ResizeModel(size, nullptr, false);
    fixture.doc.SetPathName("/projects/box.prj");
    elements.write = [this](const std::string& path, const SolverObjectIds&, SolverRunStamp&, std::string&) {
      ++elementWrites;
      std::ofstream(path) << "elements\n";
      return true;
    };
    request.program = "/bin/true";  // the run's end is not under test here
    const std::string f = folder.path().string() + "/";
    request.inputFields = request.outputFields = f + "task.fld";
    request.listing = f + "task.lst";
    request.plot = f + "task.plt";
  }
  std::filesystem::path In(const char* name) const { return folder.path() / name; }
  doc_testing::DocFixture fixture;
  CDocGrid grid{fixture.doc};
  ElementsFileWriter elements;
  int elementWrites = 0;
  solver::testing::RunFolder folder;
  SolverRunRequest request;
  QuietRunEvents events;
};

TEST_F(DocInputRun, StartWritesTheDocumentsInputSetIntoTheRunFolder) {
  CDocSolverInputParts parts(grid, elements);
  DocSolverInputWriter writer(grid, parts, SolverInputOptions{"/nonexistent-programs", false});
  SolverRun run(folder.path().string() + "/", events);
  std::string message;
  fixture.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  ASSERT_TRUE(run.Start(request, writer, message)) << message << writer.Message();
  run.Join();
  EXPECT_EQ(elementWrites, 1);
  for (const char* name : {"task.dat", "amg.in", "grid.dat", "jex.dat", "elements.dat", "batch.dat"})
    EXPECT_TRUE(std::filesystem::exists(In(name))) << name;
  EXPECT_FALSE(std::filesystem::exists(In("sbdstub.dat")));  // no sub-model in the tree
  EXPECT_EQ(FileText(In("elements.dat")), "elements\n");
  EXPECT_GT(std::filesystem::file_size(In("jex.dat")), 0u);
  ASSERT_FALSE(writer.Stamp().run_time.empty());

  solver::testing::RunFolder readBack;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = FileText(In("grid.dat"));
  desc.task.raw = FileText(In("task.dat"));
  const auto read = solver::testing::run_input(readBack, desc, solver::testing::Stage::kTask);
  ASSERT_FALSE(read.stopped) << solver::testing::console_tail(read.out);
  EXPECT_EQ(solver::task().ProjectFileName, "box.prj");
  EXPECT_EQ(solver::task().SaveDateText, writer.Stamp().run_time);
}

// A part that cannot be written: the run does not start, nothing of it is left, and the
// writer's message says which file.
TEST_F(DocInputRun, AFailedPartStartsNothingAndLeavesNothing) {
  elements.write = [](const std::string&, const SolverObjectIds&, SolverRunStamp&, std::string& text) {
    text = "Unable to write the elements file";
    return false;
  };
  CDocSolverInputParts parts(grid, elements);
  DocSolverInputWriter writer(grid, parts, SolverInputOptions{"/nonexistent-programs", false});
  SolverRun run(folder.path().string() + "/", events);
  std::string message;
  fixture.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  EXPECT_FALSE(run.Start(request, writer, message));
  EXPECT_FALSE(message.empty());
  EXPECT_NE(writer.Message().find("elements"), std::string::npos) << writer.Message();
  EXPECT_FALSE(run.IsRunning());
  for (const char* name : {"task.dat", "grid.dat", "jex.dat", "elements.dat", "batch.dat"})
    EXPECT_FALSE(std::filesystem::exists(In(name))) << name;
}

}  // namespace
}  // namespace modeller
