#include "modeller/solver-run/control/pre_run_checks.hpp"

#include "common/testing/temp_folder.hpp"
#include "modeller/project-io/run-files/run_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace modeller;

namespace {

RunResourceEstimate BigPlot() {
  RunResourceEstimate e;
  e.nodes = 100'000'000;  // 7000 MB of plot file
  e.savePlot = true;
  e.plotPath = "/tmp/case.plt";
  e.elementMemoryMB = 1000;
  return e;
}

TEST(PreRunChecks, DiskRequirementsPerFileSystem) {
  std::vector<DiskRequirement> list;
  AddDiskRequirement(list, "/tmp/a.fld", 5);
  AddDiskRequirement(list, "/tmp/Sub/Folder/B.plt", 7);  // not there yet: its file system counts
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].mb, 12);
  // A fourth file system is ignored.
  std::set<dev_t> seen;
  std::vector<DiskRequirement> four;
  int added = 0;
  for (const char* p : {"/tmp/x", "/proc/x", "/sys/x", "/dev/x", "/dev/shm/x", "/run/x", "/etc/x"}) {
    struct stat st {};
    if (::stat(fs::path(p).parent_path().c_str(), &st) != 0 || !seen.insert(st.st_dev).second) continue;
    AddDiskRequirement(four, p, 1);
    ++added;
  }
  if (added < 4) GTEST_SKIP() << "fewer than four file systems here";
  EXPECT_EQ(four.size(), 3u);
}

TEST(PreRunChecks, QuietModeRefusesOnDiskNotOnMemory) {
  struct Case {
    bool quiet;
    std::uint32_t freeKB;
    std::int64_t memoryMB;
    std::vector<common::PromptAnswer> answers;
    bool go;
    int refusal;
    std::size_t questions;
  } cases[] = {
      {true, 1024, 1'000'000, {}, false, kRefusalDisk, 0},
      {true, 100'000'000, 10, {}, true, kRefusalNone, 0},
      {false, 1024, 1'000'000, {common::PromptAnswer::Cancel}, false, kRefusalDisk, 1},
      {false, 1024, 1'000'000, {common::PromptAnswer::Ok}, true, kRefusalDisk, 1},
      {false, 100'000'000, 10, {common::PromptAnswer::No}, false, kRefusalMemory, 1},
      {false, 100'000'000, 10, {common::PromptAnswer::Yes}, true, kRefusalMemory, 1},
      {false, 100'000'000, 1'000'000, {}, true, kRefusalNone, 0},
  };
  for (const Case& c : cases) {
    common::ScriptedPrompt prompt;
    for (auto a : c.answers) prompt.Then(a);
    MachineResources machine{[&](const std::string&) { return std::optional<std::uint32_t>(c.freeKB); }, c.memoryMB};
    int refusal = 0;
    EXPECT_EQ(CheckResourcesForRun(BigPlot(), c.quiet, machine, prompt, refusal), c.go);
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_EQ(prompt.shown().size(), c.questions);
  }
  common::ScriptedPrompt prompt;
  prompt.Then(common::PromptAnswer::Cancel);
  int refusal = 0;
  CheckResourcesForRun(BigPlot(), false, {[](const std::string&) { return std::optional<std::uint32_t>(2048); }, 1 << 20},
                       prompt, refusal);
  std::vector<DiskRequirement> tmp;
  AddDiskRequirement(tmp, "/tmp/case.plt", 0);
  ASSERT_EQ(tmp.size(), 1u);
  // Sizes are truncated to whole MB (1e8 x 7e-5 is just under 7000 in doubles).
  EXPECT_EQ(prompt.last(), "Disk space may be insufficient to write result files.\nDisk '" + tmp[0].root +
                               "' :\tRequired (estimate): 6999 Mb\tAvailable: 2 Mb");
  // A listing of planes needs no room; unknown free space asks nothing.
  RunResourceEstimate planes;
  planes.cells = 1'000'000'000;
  planes.saveListing = true;
  planes.listingPath = "/tmp/case.lst";
  EXPECT_TRUE(CheckResourcesForRun(planes, true, {[](const std::string&) { return std::optional<std::uint32_t>(0); }, 0},
                                   prompt, refusal));
  EXPECT_TRUE(CheckResourcesForRun(BigPlot(), true, {[](const std::string&) { return std::nullopt; }, 0}, prompt,
                                   refusal));
}

TEST(PreRunChecks, MemoryFactorsAndRefusalTexts) {
  RunResourceEstimate e;
  e.radiationSurfaces = 1000;  // 15 MB of view factors
  e.elementMemoryMB = 85;
  EXPECT_EQ(RequiredMemoryMB(e), 100);
  e.doublePrecision = true;
  EXPECT_EQ(RequiredMemoryMB(e), 187);
  e.amgPressure = e.amgTemperature = true;
  EXPECT_EQ(RequiredMemoryMB(e), 454);
  EXPECT_EQ(RunRefusalText(kRefusalDisk), "Insufficient amount of disk space.");
  EXPECT_EQ(RunRefusalText(kRefusalWarnings), "Project has warnings.");
  EXPECT_FALSE(RunRefusalText(0));
  EXPECT_FALSE(RunRefusalText(6));
}

class FilesWriter : public ISolverInputWriter {
 public:
  bool WriteSolverInput(const SolverInputPaths& p) override {
    for (const std::string* f : {&p.task, &p.elements, &p.grid, &p.jex, &p.stub, &p.block})
      std::ofstream(*f) << "x";
    std::ofstream(fs::path(p.task).parent_path() / "amg.in") << "x";
    return true;
  }
};

TEST(PreRunChecks, ExportUnderTheChosenBase) {
  const common::testing::TempFolder folder;
  const fs::path dir = folder.path();
  FilesWriter writer;
  common::ScriptedPrompt cancelled;
  cancelled.ThenFile(std::nullopt);
  EXPECT_FALSE(ExportSolverInput(writer, cancelled));
  EXPECT_TRUE(fs::is_empty(dir));
  common::ScriptedPrompt chosen;
  chosen.ThenFile((dir / "box.case.hcb").string());
  ASSERT_TRUE(ExportSolverInput(writer, chosen));
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"box.case.tsk", "box.case.elm", "box.case.grd", "box.case.jex",
                                          "box.case.cvs", "box.case.cvd", "amg.in"}));
}

TEST(PreRunChecks, RestartNeedsAnExistingFieldsFile) {
  const common::testing::TempFolder folder;
  const fs::path dir = folder.path();
  const std::string project = (dir / "box.hcb").string();
  CSolverSettings settings;
  settings.restartFromFile = 0;
  EXPECT_FALSE(PrepareRestart(settings, (dir / "missing.fld").string(), project));
  EXPECT_FALSE(PrepareRestart(settings, dir.string(), project));  // a folder is no fields file
  EXPECT_EQ(settings.restartFromFile, 0);
  std::ofstream(dir / "old.fld") << "x";
  ASSERT_TRUE(PrepareRestart(settings, (dir / "old.fld").string(), project));
  EXPECT_EQ(settings.restartFromFile, 1);
  EXPECT_EQ(GetRestartFieldsPath(settings, project), (dir / "old.fld").string());
}

}  // namespace
