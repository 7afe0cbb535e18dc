// A run made from the document as the Solve menu's Start, Restart and Export make it: the checks
// in their order, the grid's real counts in the resource check, the recorded run project and
// time in the input headers, the report, picture and support package calls, the monitor log, and
// the end as the project sees it.
#include "modeller/solver-run/control/doc_run.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "common/testing/temp_folder.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/grid/elements/boundary_plates.hpp"
#include "modeller/grid/elements/rad_surfaces.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/project-io/run-files/run_files.hpp"
#include "modeller/solver-input/jex-file/elements_writer.hpp"
#include "modeller/solver-input/jex-file/solver_input_parts.hpp"
#include "modeller/solver-run/control/run_messages.hpp"
#include "modeller/solver-run/control/solve_menu.hpp"
#include "modeller/solver-run/control/tests/test_paths.hpp"
#include "numkit_testing/patterns.hpp"
#include "platform/process/child_process.hpp"
#include "testing/case_writer.hpp"
#include "testing/program_run.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

std::string TextOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The value field of a task item, by its name.
std::string TaskItem(const std::string& task, const std::string& item) {
  const std::vector<std::string> m = numkit::testing::PatternSearch(task, "\\n\\s*(\\S+)\\s+" + item + "\\n");
  return m.empty() ? std::string() : m[1];
}

// Every call the run makes into the windows' services, in order.
struct RecordingServices : IProjectReports, ISupportPackage, IModelRunCheck {
  bool WriteProjectReport(const std::string& path, int format, bool all) override {
    calls.push_back("report " + path + " " + std::to_string(format) + (all ? " all" : ""));
    std::ofstream(path) << "<html/>";
    return true;
  }
  bool SaveViewImage(const std::string& path) override {
    calls.push_back("picture " + path);
    return false;  // no view: nothing written, the run goes on
  }
  void PrepareSupportPackage(const std::string& file, bool keep) override {
    calls.push_back("support " + file + (keep ? " keep" : "") + (fs::exists(file) ? "" : " (missing)"));
    if (!package.empty()) fs::copy_file(file, package / fs::path(file).filename(), fs::copy_options::overwrite_existing);
  }
  fs::path package;  // where the packed files are kept, when set
  bool CheckModelForRun(bool quiet, int& refusal) override {
    calls.push_back(std::string("check") + (quiet ? " quiet" : ""));
    if (refuseWith) refusal = refuseWith;
    return refuseWith == 0;
  }
  int refuseWith = 0;
  std::vector<std::string> calls;
};

struct CountingEvents : IRunEvents {
  void RecordsRead(const std::vector<MonitorRecord>&) override {}
  void RunEnded() override {}
};

struct DocRunFixture : ::testing::Test {
  static fs::path MakeFolders(const common::testing::TempFolder& folder) {
    const fs::path made = folder.path();
    fs::create_directory(made / "run");
    fs::create_directory(made / "project");
    return made;
  }
  DocRunFixture() {
    block = grid_testing::AddBlock(fix.doc.GetRoot()->GetInterior(), grid_testing::Box(0.1, 0.1, 0.03, 0.2, 0.2, 0.07),
                                   "Hot");
    static_cast<CProps_SBL*>(block->GetProps())->extraSwitch = 1;  // monitored
    project = (dir / "project" / "box.hcb").string();
    fix.doc.SetPathName(project);
    fix.doc.GetSolverSettings()->maxIterations = 2;
    fix.app.SetPrompt(&prompt);
    host.solverPath = host.doubleSolverPath = SUITE_SOLVER_PROGRAM;
    host.programFolder = "/nonexistent-programs";
    host.machine = {[](const std::string&) { return std::optional<std::uint32_t>(1u << 30); }, 1 << 20};
    host.reports = &services;
    host.support = &services;
    host.check = &services;
    host.showMonitor = [this] { services.calls.push_back("monitor shown"); };
    fix.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  }
  ~DocRunFixture() override {
    run.Abort();
    run.Join();
  }
  std::string Run(const char* name) const { return (dir / "run" / name).string(); }

  common::testing::TempFolder folder;  // first: the run below lives in it, and it goes last
  fs::path dir = MakeFolders(folder);
  doc_testing::DocFixture fix;
  bool started = (fix.doc.InitNewDocument(), true);  // before the feed takes its monitor data
  common::ScriptedPrompt prompt;
  CCompObj* block = nullptr;
  std::string project;
  CDocGrid grid{fix.doc};
  CDocSolverInputParts parts{grid, MakeElementsFileWriter(grid)};
  MonitorFeed feed{*fix.doc.GetMonitorData(), nullptr, nullptr};
  SolverRun run{(dir / "run").string(), feed};
  RecordingServices services;
  RunHost host;
  DocumentRun docRun{grid, parts, run, host};
};

// The built solver on the new project with a block: the calls in their order, the copy recorded
// in the headers and packed away at the end, the run's history in the project's monitor data.
TEST_F(DocRunFixture, StartRunsTheProjectAndTheEndPacksItsFiles) {
  ASSERT_EQ(docRun.StartSolver(false), 1) << prompt.last() << fix.app.Log();
  run.Join();
  const std::string copy = (dir / "project" / "box.Solver.hcb").string();
  EXPECT_EQ(services.calls,
            (std::vector<std::string>{"check", "support " + copy, "report " + Run("rep.dat") + " 0 all",
                                      "picture " + Run("picture.dat"), "monitor shown"}));
  EXPECT_EQ(docRun.RefusalCode(), kRefusalNone);
  EXPECT_EQ(docRun.RunStamp().on_go_save, copy);
  ASSERT_FALSE(docRun.RunStamp().run_time.empty());
  const std::string task = TextOf(Run("task.dat"));
  EXPECT_NE(task.find("# OnGoSave: \"" + copy + "\"\n"), std::string::npos);
  EXPECT_NE(task.find("; " + docRun.RunStamp().run_time + "\n"), std::string::npos);
  EXPECT_EQ(TaskItem(task, "Full_History"), "F");
  EXPECT_EQ(TextOf(Run("rep.dat")), "<html/>");
  // The copy is a project of its own.
  CAppContext other_app;
  CKelviaDoc reread(other_app);
  EXPECT_TRUE(LoadDocumentFromFile(reread, copy));

  services.calls.clear();
  services.package = dir / "package";
  fs::create_directory(services.package);
  int opened = 0;
  const auto outcome = docRun.OnSolverFinished(nullptr, [&] { ++opened; });
  ASSERT_TRUE(outcome) << TextOf(Run("output.dat"));
  EXPECT_EQ(outcome->end, RunEnd::kIterations) << outcome->lastLine;
  EXPECT_EQ(services.calls, (std::vector<std::string>{"support " + copy, "support " + Run("output.dat")}));
  EXPECT_FALSE(fs::exists(copy));
  // The run left its fields: Continue is offered first; No to it offers the result file alone.
  ASSERT_TRUE(fs::is_regular_file(GetOutputFieldsPath(*fix.doc.GetSolverSettings(), fix.doc.GetPathName())));
  ASSERT_GE(prompt.shown().size(), 2u);
  EXPECT_EQ(prompt.shown()[prompt.shown().size() - 2], std::string(kMsgIterations) + kMsgOfferContinue);
  EXPECT_EQ(prompt.last(), kMsgOfferToView + 1);
  EXPECT_FALSE(outcome->continueChosen);
  EXPECT_EQ(opened, 0);  // the scripted answers are No
  EXPECT_TRUE(fix.doc.IsModified());

  CMonitorData& data = *fix.doc.GetMonitorData();
  ASSERT_EQ(data.logs.size(), 1u);
  const auto& log = dynamic_cast<const CIterationLogSteady&>(*data.logs.back());
  ASSERT_FALSE(log.records.empty());
  EXPECT_EQ(log.maxIterations, 2);
  EXPECT_FALSE(data.initialising);
  ASSERT_EQ(data.probes.size(), 3u);  // the block, Min, Max
  EXPECT_EQ(data.probes[0], block);
  // The solver's records end with the domain's Min and Max temperatures: the block heats the air.
  float low = 0, high = 0;
  ASSERT_TRUE(GetProbeValue(data, data.minProbe.get(), 0, low));
  ASSERT_TRUE(GetProbeValue(data, data.maxProbe.get(), 0, high));
  const double ambient = fix.doc.GetGlobalSettings()->fTemperature;
  EXPECT_NEAR(low, ambient, 1.0);
  EXPECT_GE(high, low);
  EXPECT_LT(high, ambient + 500.0);
  EXPECT_EQ(block->GetFlags() & kMonitoredFlags, 0u);

  // The packed copy carries the run's history, its entries on the copy's own objects.
  CAppContext package_app;
  CKelviaDoc packed(package_app);
  ASSERT_TRUE(LoadDocumentFromFile(packed, (services.package / "box.Solver.hcb").string()));
  const CMonitorData& history = *packed.GetMonitorData();
  ASSERT_EQ(history.logs.size(), 1u);
  const auto& packed_records = dynamic_cast<const CIterationLogSteady&>(*history.logs[0]).records;
  ASSERT_EQ(packed_records.size(), log.records.size());
  for (std::size_t k = 0; k < log.records.size(); ++k) {
    EXPECT_EQ(packed_records[k].iteration, log.records[k].iteration);
    // Bit for bit: an object the solver gave no value carries NaN.
    const auto& a = packed_records[k].probeValues;
    const auto& b = log.records[k].probeValues;
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  }
  ASSERT_EQ(history.probes.size(), 3u);
  ASSERT_NE(history.probes[0], nullptr);
  EXPECT_NE(history.probes[0], block);
  EXPECT_EQ(history.probes[0]->GetName(), "Hot");
  EXPECT_EQ(history.probes[0]->GetRoot(), packed.GetRoot());
  EXPECT_EQ(history.probes[2], history.maxProbe.get());
  EXPECT_EQ(history.probeNames, data.probeNames);

  // Yes to Continue: the outcome says so and nothing more is asked; without the fields file a
  // run stopped at its limit is told as before, with the result file offered.
  prompt.clear();
  prompt.Then(common::PromptAnswer::Yes);
  const auto continued = docRun.OnSolverFinished(nullptr, [&] { ++opened; });
  ASSERT_TRUE(continued);
  EXPECT_TRUE(continued->continueChosen);
  EXPECT_EQ(prompt.shown(), (std::vector<std::string>{std::string(kMsgIterations) + kMsgOfferContinue}));
  fs::remove(GetOutputFieldsPath(*fix.doc.GetSolverSettings(), fix.doc.GetPathName()));
  prompt.clear();
  prompt.Then(common::PromptAnswer::Yes);
  const auto told = docRun.OnSolverFinished(nullptr, [&] { ++opened; });
  ASSERT_TRUE(told);
  EXPECT_FALSE(told->continueChosen);
  EXPECT_EQ(prompt.shown(), (std::vector<std::string>{std::string(kMsgIterations) + kMsgOfferToView}));
  EXPECT_EQ(opened, 1);
}

// The monitor file a server's run brings back goes into the project's history as a local run's
// records do. The solver rewrites the file at every pass, so it holds the last pass: the local
// run's last record on the same entries, the log ended and the objects no longer marked, so that
// a study judges the case by its own last residual. A fresh run's file replaces the history; a
// missing or empty one leaves it as it was.
TEST_F(DocRunFixture, ARemoteRunsMonitorFileIsTheLastPassItsLocalRunRecorded) {
  fix.doc.GetSolverSettings()->maxIterations = 5;
  ASSERT_EQ(docRun.StartSolver(false), 1) << prompt.last() << fix.app.Log();
  run.Join();
  const fs::path brought = dir / "brought-residuals.dat";
  fs::copy_file(Run("residuals.dat"), brought);
  ASSERT_TRUE(docRun.OnSolverFinished(nullptr, nullptr));
  CMonitorData& data = *fix.doc.GetMonitorData();
  ASSERT_EQ(data.logs.size(), 1u);
  const CIterationLogSteady local = dynamic_cast<const CIterationLogSteady&>(*data.logs.back());
  ASSERT_GE(local.records.size(), 2u);
  const double local_residual = GetLastMaxResidual(data);
  ASSERT_GT(local_residual, 0.0);

  data.Clear();
  EXPECT_FALSE(docRun.TakeRemoteMonitorFile((dir / "none.dat").string(), false));
  std::ofstream(dir / "empty.dat").flush();
  EXPECT_FALSE(docRun.TakeRemoteMonitorFile((dir / "empty.dat").string(), false));
  EXPECT_TRUE(data.logs.empty());
  for (int take = 0; take < 2; ++take) {
    ASSERT_TRUE(docRun.TakeRemoteMonitorFile(brought.string(), false)) << take;
    ASSERT_EQ(data.logs.size(), 1u) << take;
    const auto& remote = dynamic_cast<const CIterationLogSteady&>(*data.logs.back());
    ASSERT_EQ(remote.records.size(), 1u);
    const SteadyIterationRecord& got = remote.records.back();
    const SteadyIterationRecord& want = local.records.back();
    EXPECT_EQ(got.iteration, want.iteration);
    EXPECT_EQ(std::memcmp(got.residuals, want.residuals, sizeof got.residuals), 0);
    ASSERT_EQ(got.probeValues.size(), want.probeValues.size());
    EXPECT_EQ(std::memcmp(got.probeValues.data(), want.probeValues.data(), got.probeValues.size() * sizeof(float)), 0);
    EXPECT_EQ(remote.maxIterations, 5);
    EXPECT_EQ(GetLastMaxResidual(data), local_residual);
    EXPECT_EQ(data.probes, (std::vector<CNodeObj*>{block, data.minProbe.get(), data.maxProbe.get()}));
    EXPECT_FALSE(data.initialising);
    EXPECT_EQ(block->GetFlags() & kMonitoredFlags, 0u);
  }
}

// A remote run's folder asks the solver for every pass's record in its monitor file, which comes
// back once at the end: run there as a server runs it, its history is the local run's, every
// record the local watcher saw among them bit for bit, and no pass missing.
TEST_F(DocRunFixture, ARemoteRunsHistoryIsItsLocalRunsEveryPass) {
  fix.doc.GetSolverSettings()->maxIterations = 6;
  ASSERT_EQ(docRun.StartSolver(false), 1) << prompt.last() << fix.app.Log();
  run.Join();
  ASSERT_TRUE(docRun.OnSolverFinished(nullptr, nullptr));
  CMonitorData& data = *fix.doc.GetMonitorData();
  const CIterationLogSteady local = dynamic_cast<const CIterationLogSteady&>(*data.logs.back());
  ASSERT_GE(local.records.size(), 1u);

  RemoteRunFolder target;
  target.folder = (dir / "remote").string() + "/";
  fs::create_directories(target.folder);
  ASSERT_EQ(docRun.PrepareRemoteRun(false, "", target), 1) << fix.app.Log();
  EXPECT_EQ(TaskItem(TextOf(target.folder + "task.dat"), "Full_History"), "T");
  platform::ChildProcess solver;
  platform::LaunchOptions launch;
  launch.program = SUITE_SOLVER_PROGRAM;
  launch.workingFolder = target.folder;
  launch.stdinPath = target.folder + "batch.dat";
  launch.outputPath = target.folder + "output.dat";
  launch.environment = {{"OMP_NUM_THREADS", "1"}};
  std::string error;
  ASSERT_TRUE(solver.Launch(launch, error)) << error;
  const auto status = solver.Reap();
  ASSERT_TRUE(status && status->Success()) << TextOf(target.folder + "output.dat");

  data.Clear();
  ASSERT_TRUE(docRun.TakeRemoteMonitorFile(target.folder + "residuals.dat", false));
  const auto& remote = dynamic_cast<const CIterationLogSteady&>(*data.logs.back());
  ASSERT_EQ(remote.records.size(), static_cast<std::size_t>(local.records.back().iteration));
  for (std::size_t k = 0; k < remote.records.size(); ++k)
    EXPECT_EQ(remote.records[k].iteration, static_cast<std::int32_t>(k + 1));
  for (const SteadyIterationRecord& want : local.records) {
    const SteadyIterationRecord& got = remote.records[static_cast<std::size_t>(want.iteration - 1)];
    EXPECT_EQ(std::memcmp(got.residuals, want.residuals, sizeof got.residuals), 0) << want.iteration;
    ASSERT_EQ(got.probeValues.size(), want.probeValues.size());
    EXPECT_EQ(std::memcmp(got.probeValues.data(), want.probeValues.data(), got.probeValues.size() * sizeof(float)), 0)
        << want.iteration;
  }
}

// Each refusal starts nothing, asks in the order of the checks and leaves its reason.
TEST_F(DocRunFixture, RefusalsInTheOrderOfTheChecks) {
  struct Case {
    const char* name;
    int modelRefusal;
    bool batch;
    std::int64_t memoryMB;
    std::vector<std::string> calls;
    int code;
    std::size_t questions;
  } cases[] = {
      {"warnings", kRefusalWarnings, false, 1 << 20, {"check"}, kRefusalWarnings, 0},
      {"conflicts in a batch", kRefusalConflicts, true, 1 << 20, {"check quiet"}, kRefusalConflicts, 0},
      {"memory, the user does not go on", 0, false, 0, {"check"}, kRefusalMemory, 1},
      {"radiation model in a batch", kRefusalRadiation, true, 0, {"check quiet"}, kRefusalRadiation, 0},
  };
  for (const Case& c : cases) {
    services.calls.clear();
    services.refuseWith = c.modelRefusal;
    host.batchRunning = c.batch;
    host.machine.totalMemoryMB = c.memoryMB;
    prompt.clear();
    EXPECT_EQ(docRun.StartSolver(false), 0) << c.name;
    EXPECT_EQ(services.calls, c.calls) << c.name;
    EXPECT_EQ(docRun.RefusalCode(), c.code) << c.name;
    EXPECT_EQ(prompt.shown().size(), c.questions) << c.name;
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(fs::is_empty(dir / "run")) << c.name;
    EXPECT_FALSE(fs::exists(dir / "project" / "box.Solver.hcb")) << c.name;
  }
  EXPECT_EQ(docRun.GetRunRefusalText(), "Change radiation model to Advanced.");
  // The next start clears the reason.
  services.refuseWith = 0;
  host.batchRunning = false;
  host.solverPath = host.doubleSolverPath = "/bin/true";
  host.machine.totalMemoryMB = 1 << 20;
  ASSERT_EQ(docRun.StartSolver(false), 1);
  EXPECT_EQ(docRun.RefusalCode(), kRefusalNone);
  EXPECT_FALSE(docRun.GetRunRefusalText());
}

TEST_F(DocRunFixture, RestartNeedsItsFieldsFile) {
  host.solverPath = host.doubleSolverPath = "/bin/true";
  EXPECT_EQ(docRun.StartSolver(true, ""), 0);  // the user cancelled the open-file question
  ASSERT_EQ(prompt.openRequests().size(), 1u);
  EXPECT_EQ(prompt.openRequests()[0].filter, kFilterRestartFiles);
  EXPECT_EQ(prompt.openRequests()[0].extension, "fld");
  EXPECT_EQ(docRun.StartSolver(true, (dir / "none.fld").string()), 0);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_TRUE(prompt.shown().empty());
  const std::string fields = (dir / "project" / "earlier.fld").string();
  std::ofstream(fields) << "fields";
  prompt.ThenFile(fields);
  ASSERT_EQ(docRun.StartSolver(true, ""), 1) << "the chosen fields file is read";
  EXPECT_EQ(prompt.unusedAnswers(), 0u);
  run.Join();
  EXPECT_EQ(fix.doc.GetSolverSettings()->restartFromFile, 1);
  std::istringstream batch(TextOf(Run("batch.dat")));
  std::vector<std::string> lines;
  for (std::string l; std::getline(batch, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[kRoleInputFields], fields);
  EXPECT_EQ(TaskItem(TextOf(Run("task.dat")), "ReadFields"), "T");
  // The output of a continued run stays beside the earlier one in the support package.
  services.calls.clear();
  docRun.OnSolverFinished(nullptr, nullptr);
  ASSERT_FALSE(services.calls.empty());
  EXPECT_EQ(services.calls.back(), "support " + Run("output.dat") + " keep");
  // A plain start afterwards reads no fields.
  ASSERT_EQ(docRun.StartSolver(false), 1);
  run.Join();
  EXPECT_EQ(fix.doc.GetSolverSettings()->restartFromFile, 0);
}

// A start that fails leaves no project copy beside the project (it would stop every later run
// from making its own) and says why, unless a batch or study runs.
TEST_F(DocRunFixture, FailedStartLeavesNoCopy) {
  for (bool batch : {false, true}) {
    host.batchRunning = batch;
    host.solverPath = host.doubleSolverPath = (dir / "missing-solver").string();
    prompt.clear();
    EXPECT_EQ(docRun.StartSolver(false), 0);
    EXPECT_FALSE(fs::exists(dir / "project" / "box.Solver.hcb"));
    EXPECT_EQ(prompt.shown(), batch ? std::vector<std::string>{} : std::vector<std::string>{kMsgUnableToRunSolver});
  }
  host.batchRunning = false;
  host.solverPath = host.doubleSolverPath = "/bin/true";
  ASSERT_EQ(docRun.StartSolver(false), 1);
  EXPECT_EQ(docRun.RunStamp().on_go_save, (dir / "project" / "box.Solver.hcb").string());
  run.Join();
  // A project never saved has no file to copy: the run records its empty path.
  fix.doc.SetPathName("");
  ASSERT_EQ(docRun.StartSolver(false), 1);
  run.Join();
  EXPECT_EQ(docRun.RunStamp().on_go_save, "");
  EXPECT_FALSE(fs::exists(fs::current_path() / ".Solver"));
}

// The resource check takes the element tree's real counts: the memory question names the
// estimate, which grows with a finer grid and with double precision.
TEST_F(DocRunFixture, ResourceCheckUsesTheGridsCounts) {
  RunResourceEstimate coarse;
  ASSERT_TRUE(EstimateRunResources(grid, host.preparation, coarse));
  GridCellStats stats;
  CGridAndElements::CountCells(grid.Pipeline().GetRootGrid(), stats);
  EXPECT_GT(coarse.cells, 0);
  EXPECT_EQ(coarse.cells, stats.total);
  EXPECT_GT(coarse.nodes, coarse.cells);
  EXPECT_GT(coarse.elementMemoryMB, 0);
  EXPECT_TRUE(coarse.saveFields && coarse.savePlot);
  EXPECT_EQ(coarse.plotPath, (dir / "project" / "box.plt").string());

  host.machine.totalMemoryMB = 0;
  prompt.Then(common::PromptAnswer::No);
  EXPECT_FALSE(docRun.CheckResourcesForRun(false));
  EXPECT_EQ(docRun.RefusalCode(), kRefusalMemory);
  EXPECT_NE(prompt.last().find("Required RAM (estimate): " + std::to_string(coarse.elementMemoryMB) + " Mb"),
            std::string::npos)
      << prompt.last();
  fix.doc.GetSolverSettings()->doublePrecision = 1;
  prompt.Then(common::PromptAnswer::Yes);
  EXPECT_TRUE(docRun.CheckResourcesForRun(false));
  const auto expected = static_cast<std::int64_t>(static_cast<double>(coarse.elementMemoryMB) * 1.87);
  EXPECT_NE(prompt.last().find("Required RAM (estimate): " + std::to_string(expected) + " Mb"), std::string::npos)
      << prompt.last();
  // In a batch short memory does not refuse.
  host.batchRunning = true;
  prompt.clear();
  EXPECT_TRUE(docRun.CheckResourcesForRun(true));
  EXPECT_TRUE(prompt.shown().empty());

  // A finer grid: more cells, more memory.
  ASSERT_TRUE(SetGridPreset(fix.doc, 2));
  RunResourceEstimate fine;
  ASSERT_TRUE(EstimateRunResources(grid, host.preparation, fine));
  EXPECT_GT(fine.cells, coarse.cells);
  EXPECT_GE(fine.elementMemoryMB, coarse.elementMemoryMB);
}

// Export: the set under the chosen base, the report and picture beside it; the batch flags set
// the task's full-history item only for a batch on remote servers.
TEST_F(DocRunFixture, ExportWritesTheSetAndTheFullHistoryItem) {
  struct Case {
    bool batch, network;
    const char* full;
  } cases[] = {{false, false, "F"}, {true, false, "F"}, {true, true, "T"}};
  for (const Case& c : cases) {
    host.batchRunning = c.batch;
    host.networkBatch = c.network;
    services.calls.clear();
    prompt.ThenFile((dir / "export" / "case.hcb").string());
    fs::create_directories(dir / "export");
    ASSERT_EQ(docRun.ExportSolverInput(), 1) << prompt.last();
    for (const char* ext : {".tsk", ".elm", ".grd", ".jex"}) EXPECT_TRUE(fs::exists(dir / "export" / ("case" + std::string(ext)))) << ext;
    EXPECT_EQ(TaskItem(TextOf(dir / "export" / "case.tsk"), "Full_History"), c.full);
    EXPECT_EQ(services.calls.back(), "picture " + (dir / "export" / "case.pcx").string());
    EXPECT_TRUE(fs::is_empty(dir / "run"));
    fs::remove_all(dir / "export");
  }
  // The headers carry the recorded run project and time; with none recorded the first header's
  // time is kept for later writes.
  fs::create_directories(dir / "export");
  prompt.ThenFile((dir / "export" / "a.hcb").string());
  ASSERT_EQ(docRun.ExportSolverInput(), 1);
  const std::string first_time = docRun.RunStamp().run_time;
  ASSERT_FALSE(first_time.empty());
  EXPECT_NE(TextOf(dir / "export" / "a.tsk").find("# OnGoSave: \"\"\n"), std::string::npos);
  docRun.SetOnGoSave("/elsewhere/box.Solver.hcb");
  EXPECT_FALSE(docRun.RunStamp().run_time.empty());
  for (const char* name : {"b.hcb", "c.hcb"}) {
    prompt.ThenFile((dir / "export" / name).string());
    ASSERT_EQ(docRun.ExportSolverInput(), 1);
  }
  for (const char* name : {"b.tsk", "c.grd"}) {
    const std::string text = TextOf(dir / "export" / name);
    EXPECT_NE(text.find("# OnGoSave: \"/elsewhere/box.Solver.hcb\"\n"), std::string::npos) << name;
    EXPECT_NE(text.find("; " + docRun.RunStamp().run_time + "\n"), std::string::npos) << name;
  }
  fs::remove_all(dir / "export");
  // Cancelled: nothing.
  services.calls.clear();
  EXPECT_EQ(docRun.ExportSolverInput(), 0);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_FALSE(fs::exists(dir / "export"));
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// Start while a solver runs stops it (once the user agrees) and starts nothing.
TEST_F(DocRunFixture, StartWhileRunningStopsInstead) {
  const fs::path slow = dir / "slow-solver";
  std::ofstream(slow) << "#!/bin/sh\nexec sleep 30\n";
  fs::permissions(slow, fs::perms::owner_all);
  host.solverPath = host.doubleSolverPath = slow.string();
  ASSERT_EQ(docRun.OnStartCommand(false), 1);
  ASSERT_TRUE(docRun.IsSolverRunning());
  const pid_t pid = run.Pid();
  services.calls.clear();
  prompt.Then(common::PromptAnswer::No).Then(common::PromptAnswer::Yes);
  EXPECT_EQ(docRun.OnStartCommand(true, ""), 0);
  EXPECT_FALSE(fs::exists(Run("stop.dat")));
  EXPECT_EQ(docRun.OnStartCommand(false), 0);
  EXPECT_EQ(prompt.shown(), (std::vector<std::string>{kMsgTerminateQuestion, kMsgTerminateQuestion}));
  EXPECT_EQ(TextOf(Run("stop.dat")), "TFF");
  EXPECT_TRUE(services.calls.empty());  // no check, no second run
  EXPECT_EQ(run.Pid(), pid);
  // A run asked for directly (as a batch does) is refused and leaves the running one's copy.
  const fs::path copy = dir / "project" / "box.Solver.hcb";
  ASSERT_TRUE(fs::exists(copy));
  prompt.clear();
  EXPECT_FALSE(docRun.RunSolver());
  EXPECT_EQ(prompt.last(), kMsgUnableToRunSolver);
  EXPECT_EQ(docRun.RunStamp().on_go_save, copy.string());
  run.Abort();
  run.Join();
  EXPECT_FALSE(docRun.IsSolverRunning());
  docRun.OnSolverFinished(nullptr, nullptr);
  EXPECT_FALSE(fs::exists(copy));
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST_F(DocRunFixture, TransientEndTimeFromTheSettings) {
  CSolverSettings& ss = *fix.doc.GetSolverSettings();
  EXPECT_EQ(TransientEndTime(fix.doc), 0);  // steady
  ss.temporalBehaviour = 1;
  ss.timeInterval = 60;
  ss.timeStep.SetValue(0.5);
  EXPECT_EQ(TransientEndTime(fix.doc), 60);  // no record yet
  RunLogSetup setup;
  setup.transient = true;
  StartMonitorRun(*fix.doc.GetMonitorData(), setup);
  MonitorRecord first;
  first.iteration = 7;
  first.values[0] = 3.5f;  // a restart: the first record is at 3.5 s
  AddMonitorRecord(*fix.doc.GetMonitorData(), first, 0);
  EXPECT_DOUBLE_EQ(TransientEndTime(fix.doc), 63.0);
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST_F(DocRunFixture, SolveMenuSwitches) {
  for (std::int32_t preset : {0, 1, 2}) {
    ASSERT_TRUE(SetGridPreset(fix.doc, preset));
    for (std::int32_t other : {0, 1, 2}) EXPECT_EQ(IsGridPresetChecked(fix.doc, other), other == preset);
  }
  struct {
    std::int32_t before, after;
  } modes[] = {{0, 1}, {1, 0}, {2, 2}, {-1, -1}};
  for (const auto& m : modes) {
    fix.doc.GetSolverSettings()->temporalBehaviour = m.before;
    ToggleTransient(fix.doc);
    EXPECT_EQ(fix.doc.GetSolverSettings()->temporalBehaviour, m.after) << m.before;
  }
  CGlobalSettings& gs = *fix.doc.GetGlobalSettings();
  EXPECT_FALSE(IsNoFlowChecked(fix.doc));
  ToggleNoFlow(fix.doc);
  EXPECT_TRUE(IsNoFlowChecked(fix.doc));
  ToggleNoFlow(fix.doc);
  EXPECT_EQ(gs.bEnableFlow, 1);
  gs.nMediumType = 3;
  EXPECT_FALSE(CanToggleNoFlow(fix.doc));
  ToggleNoFlow(fix.doc);
  EXPECT_EQ(gs.bEnableFlow, 1);
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// Before the input set is written the emissivities are brought up to date: an object below the
// minimum radiating size goes to the solver without radiation, and the project knows it.
TEST_F(DocRunFixture, ExportUpdatesTheEmissivitiesFirst) {
  CCompObj* tiny = grid_testing::AddBlock(fix.doc.GetRoot()->GetInterior(),
                                          grid_testing::Box(0.01, 0.01, 0.01, 0.0105, 0.0105, 0.0105), "Tiny");
  fix.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  fix.doc.SetModifiedFlag(false);
  fs::create_directories(dir / "export");
  prompt.ThenFile((dir / "export" / "case.hcb").string());
  ASSERT_EQ(docRun.ExportSolverInput(), 1) << prompt.last();
  EXPECT_EQ(static_cast<CProps_SBL*>(tiny->GetProps())->radiationEnabled, 0);
  EXPECT_EQ(static_cast<CProps_SBL*>(block->GetProps())->radiationEnabled, 1);
  EXPECT_TRUE(fix.doc.IsModified());
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// A count line of every block of an elements file, summed ("Number of PLATEs" ...): a line of a
// whole number and the name. Read line by line: unoptimised under the sanitizers, a regular
// expression over the file took a second and a half.
std::int64_t CountLines(const std::string& text, const std::string& name) {
  std::int64_t total = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::int64_t count = 0;
    std::string rest;
    if (words >> count && std::getline(words >> std::ws, rest) && rest == name) total += count;
  }
  return total;
}

std::int64_t Occurrences(const std::string& text, const std::string& what) {
  std::int64_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Area of a face rectangle given in node indices of `grid` on the in-plane axes of `normal`.
double FaceArea(const CSolverGrid& grid, int normal, const std::int32_t r1[2], const std::int32_t r2[2]) {
  const int a = (normal + 1) % 3, b = (normal + 2) % 3;
  return (grid.Nodes(a).Coord(r1[1]) - grid.Nodes(a).Coord(r1[0])) *
         (grid.Nodes(b).Coord(r2[1]) - grid.Nodes(b).Coord(r2[0]));
}

// Radiation model 1 with the sun overhead, a porous volume with its flow along z beside the
// powered block: the run's checks make the side plates, the radiation surfaces and the sun's
// loads, and the exported elements file carries all three, which the solver reads.
TEST_F(DocRunFixture, ExportCarriesSidePlatesRadiationSurfacesAndSolarLoads) {
  CGlobalSettings* gs = fix.doc.GetGlobalSettings();
  gs->bEnableHeatTransfer = 1;
  gs->bEnableRadiation = 1;
  gs->nRadiationModel = 1;
  gs->bSolarEnabled = 1;
  gs->fSolarHeatFlux = 1000.0;
  gs->fGVector[0] = 0, gs->fGVector[1] = 0, gs->fGVector[2] = -9.81;
  gs->SolarAlpha = std::numbers::pi / 2;  // the sun straight up
  gs->UpdateSolarDirection();
  const auto sun = gs->GetSolarDirection();
  ASSERT_NEAR(sun[2], 1.0, 1e-9);
  CCompObj* porous = grid_testing::AddBlock(fix.doc.GetRoot()->GetInterior(),
                                            grid_testing::Box(0.02, 0.1, 0.02, 0.08, 0.2, 0.08), "Filter");
  auto* pvr = new CProps_PVR;
  pvr->objectType = CProps_PVR::kCustomFilter;
  pvr->flowDirection = 2;
  porous->SetProps(pvr);
  fix.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);

  fs::create_directories(dir / "export");
  prompt.ThenFile((dir / "export" / "case.hcb").string());
  ASSERT_EQ(docRun.ExportSolverInput(), 1) << prompt.last();
  const std::string elm = TextOf(dir / "export" / "case.elm");

  // What the checks made is still on the tree the file was written from.
  CSolvElemsContainer* root = grid.Pipeline().GetElements(false);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->Children().size(), 1u);
  const CSolvElemsContainer& main = *root->Children().front();
  const CSolverGrid& g = *main.GetGrid();

  // Side plates: the four faces along the flow, none across it.
  ASSERT_NE(main.BoundaryPlates(), nullptr);
  double plate_area = 0.0;
  for (const CBoundaryPlatePVR& p : main.BoundaryPlates()->Plates()) {
    EXPECT_NE(p.normal, 2);
    plate_area += FaceArea(g, p.normal, p.range1, p.range2);
  }
  EXPECT_NEAR(plate_area, 2 * 0.1 * 0.06 + 2 * 0.06 * 0.06, 1e-9);
  const auto plates = static_cast<std::int64_t>(main.BoundaryPlates()->Plates().size());
  EXPECT_GE(plates, 4);

  // Radiation surfaces: the block's six faces once each.
  ASSERT_NE(main.RadiationSurfaces(), nullptr);
  double hot_area = 0.0;
  for (const CRadSurface& r : main.RadiationSurfaces()->Surfaces())
    if (r.element != nullptr && r.element->Object() != nullptr && r.element->Object()->GetNode() == block)
      hot_area += FaceArea(g, r.Normal(), r.range1, r.range2);
  EXPECT_NEAR(hot_area, 2 * 0.1 * 0.1 + 4 * 0.1 * 0.04, 1e-9);
  const std::int64_t surfaces = root->CountRadiationSurfaces();
  EXPECT_GT(surfaces, 6);

  // The sun's loads: flux x top area x absorptivity on the block.
  double solar = 0.0, all_solar = 0.0;
  std::int64_t loads = 0;
  for (const auto& e : main.Elements()) {
    if (!e || e->remove_mark == 0 || e->PropsKind() != kPropsHS2) continue;
    CDependentPropImpl* p = nullptr;
    ASSERT_TRUE(e->props->GetPower(p));
    ++loads;
    all_solar += p->GetIndependentValue();
    if (e->Object() != nullptr && e->Object()->GetNode() == block) solar += p->GetIndependentValue();
  }
  const double absorptivity = static_cast<CProps_SBL*>(block->GetProps())->solarAbsorptivity;
  EXPECT_NEAR(solar, 1000.0 * 0.1 * 0.1 * absorptivity, 1e-9);

  // The file: every one of them, counted where the solver counts them.
  EXPECT_EQ(CountLines(elm, "Number of RADSRFs"), surfaces);
  EXPECT_EQ(Occurrences(elm, "\nRADSRF\n"), surfaces);
  EXPECT_EQ(Occurrences(elm, "PLATE\n-1\n/Interior/Filter\n"), plates);
  EXPECT_GE(CountLines(elm, "Number of PLATEs"), plates);
  EXPECT_GT(loads, 0);
  EXPECT_GE(CountLines(elm, "Number of HSRCs"), loads) << elm.substr(0, 3000);

  // A second export finds nothing stale: the same set, the sun's loads not doubled.
  prompt.ThenFile((dir / "export" / "again.hcb").string());
  ASSERT_EQ(docRun.ExportSolverInput(), 1) << prompt.last();
  EXPECT_EQ(TextOf(dir / "export" / "again.elm").size(), elm.size());

  // The solver reads the set (radiation model 1 is its model 2) without a stop.
  EXPECT_EQ(TaskItem(TextOf(dir / "export" / "case.tsk"), "Radiation"), "2");
  solver::testing::RunFolder folder;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = TextOf(dir / "export" / "case.grd");
  desc.elements.raw = elm;
  desc.task.Rad_Model = 2;
  desc.task.MIter = 2;
  folder.write(desc);
  const solver::testing::ProgramRun ran = solver::testing::run_solver_program(folder, {}, "batch.dat");
  const std::string& out = ran.out;
  ASSERT_EQ(ran.status, 0) << out;
  EXPECT_EQ(out.find("ERR"), std::string::npos) << out;
  EXPECT_EQ(ran.last_line(), " >>>>>  Not converged: Max iterations reached") << out;
  // Heat balance of the first pass: what enters is the sun's power alone (the block has none),
  // flux x the enclosure's projected area x absorptivity 0.9 of whatever each ray meets first
  // (the open top lets the sun onto the fan at the floor).
  const std::vector<std::string> q = numkit::testing::PatternSearch(out, "\\n  Q    :\\s*(\\S+),");
  ASSERT_FALSE(q.empty()) << out;
  const double projected = (g.Nodes(0).Coord(g.Nodes(0).Count() - 1) - g.Nodes(0).Coord(0)) *
                           (g.Nodes(1).Coord(g.Nodes(1).Count() - 1) - g.Nodes(1).Coord(0));
  EXPECT_NEAR(all_solar, 1000.0 * projected * 0.9, 1e-6);
  EXPECT_NEAR(std::stod(q[1]), all_solar, 0.02 * all_solar);

  // The memory estimate counts the surfaces; with the sun off and radiation model 0 the next
  // checks leave neither loads nor surfaces, and the plates stay.
  RunResourceEstimate estimate;
  ASSERT_TRUE(EstimateRunResources(grid, host.preparation, estimate));
  EXPECT_EQ(estimate.radiationSurfaces, surfaces);
  gs->bSolarEnabled = 0;
  gs->nRadiationModel = 0;
  ASSERT_TRUE(EstimateRunResources(grid, host.preparation, estimate));
  EXPECT_EQ(estimate.radiationSurfaces, 0);
  EXPECT_EQ(root->CountRadiationSurfaces(), 0);
  for (const auto& e : main.Elements()) EXPECT_FALSE(e && e->remove_mark != 0 && e->PropsKind() == kPropsHS2);
  ASSERT_NE(main.BoundaryPlates(), nullptr);
  EXPECT_EQ(static_cast<std::int64_t>(main.BoundaryPlates()->Plates().size()), plates);
}

}  // namespace
}  // namespace modeller
