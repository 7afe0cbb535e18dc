// Runs of the built solver on a copy of the minimal example in a temporary run folder.
#include "modeller/solver-run/control/solver_run.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/testing/temp_folder.hpp"
#include "modeller/solver-run/control/run_end.hpp"
#include "modeller/solver-run/control/run_messages.hpp"
#include "modeller/solver-run/control/tests/test_paths.hpp"
#include "numkit_testing/patterns.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"

namespace fs = std::filesystem;
using namespace modeller;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The document's writer, faked: the example's files, the task file changed line by line.
class ExampleInput : public ISolverInputWriter {
 public:
  std::vector<std::pair<std::string, std::string>> taskItems;  // item name -> value field
  bool fail = false;
  int calls = 0;
  bool WriteSolverInput(const SolverInputPaths& p) override {
    ++calls;
    if (fail) return false;
    const fs::path example(SUITE_EXAMPLES_MINIMAL);
    std::error_code ec;
    fs::copy_file(example / "grid.dat", p.grid, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    fs::copy_file(example / "elements.dat", p.elements, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    std::istringstream task(ReadAll(example / "task.dat"));
    std::ofstream out(p.task, std::ios::binary);
    for (std::string line; std::getline(task, line);) {
      for (const auto& [item, value] : taskItems)
        if (!numkit::testing::PatternSearch(line, "^\\s*\\S+\\s+" + item + "\\s*$").empty())
          line = numkit::testing::PatternReplace(line, "^\\s*\\S+", value);
      out << line << '\n';
    }
    return true;
  }
};

class RecordedEvents : public IRunEvents {
 public:
  void RecordsRead(const std::vector<MonitorRecord>& records) override {
    std::lock_guard<std::mutex> hold(m);
    if (ended) recordsAfterEnd = true;
    for (const auto& r : records)
      if (iterations.empty() || iterations.back() != r.iteration) iterations.push_back(r.iteration);
    changed.notify_all();
  }
  void RunEnded() override {
    std::lock_guard<std::mutex> hold(m);
    ++ended;
    changed.notify_all();
  }
  // Waits until `count` iterations of the run itself (not set-up) have arrived.
  bool WaitForIterations(std::size_t count) {
    std::unique_lock<std::mutex> hold(m);
    return changed.wait_for(hold, std::chrono::seconds(60), [&] {
      std::size_t n = 0;
      for (int i : iterations) n += i >= 0;
      return n >= count || ended;
    });
  }
  std::mutex m;
  std::condition_variable changed;
  std::vector<int> iterations;
  int ended = 0;
  bool recordsAfterEnd = false;
};

std::string ProcLink(pid_t pid, const std::string& what) {
  std::error_code ec;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/" + what, ec).string();
}

std::string ProcFile(pid_t pid, const std::string& what) { return ReadAll("/proc/" + std::to_string(pid) + "/" + what); }

struct SolverRunFixture : ::testing::Test {
  common::testing::TempFolder folder;
  fs::path dir{folder.path()};
  RecordedEvents events;
  ExampleInput input;
  SolverRunRequest request;
  void SetUp() override {
    const std::string f = dir.string() + "/";
    request.program = SUITE_SOLVER_PROGRAM;
    request.inputFields = f + "task.fld";
    request.outputFields = f + "task.fld";
    request.listing = f + "task.lst";
    request.plot = f + "task.plt";
  }
  void MakeTransient() { input.taskItems = {{"Steady", "F"}, {"TimeInterval", "1.0E+06"}}; }
  RunOutcome RunToEnd(SolverRun& run) {
    run.Join();
    auto o = run.Outcome(true, "");
    EXPECT_TRUE(o);
    return o.value_or(RunOutcome{});
  }
};

TEST_F(SolverRunFixture, TransientRunWatchedYieldedAndStopped) {
  MakeTransient();
  request.threads = 2;
  ::setenv("OMP_NUM_THREADS", "5", 1);
  SolverRun run(dir.string(), events);
  std::string message;
  ASSERT_TRUE(run.Start(request, input, message)) << message;
  const pid_t pid = run.Pid();
  ASSERT_TRUE(events.WaitForIterations(3));
  // The child's set-up as /proc shows it.
  EXPECT_EQ(fs::path(ProcLink(pid, "cwd")), fs::canonical(dir));
  EXPECT_EQ(fs::path(ProcLink(pid, "fd/0")), fs::canonical(dir / "batch.dat"));
  EXPECT_EQ(fs::path(ProcLink(pid, "fd/1")), fs::canonical(dir / "output.dat"));
  EXPECT_EQ(fs::path(ProcLink(pid, "fd/2")), fs::canonical(dir / "output.dat"));
  const std::string environ = ProcFile(pid, "environ");
  EXPECT_NE(environ.find(std::string("OMP_NUM_THREADS=2") + '\0'), std::string::npos);
  EXPECT_EQ(environ.find("OMP_NUM_THREADS=5"), std::string::npos);
  EXPECT_STREQ(std::getenv("OMP_NUM_THREADS"), "5");  // ours untouched
  ::unsetenv("OMP_NUM_THREADS");
  const std::string cmdline = ProcFile(pid, "cmdline");
  EXPECT_EQ(cmdline, std::string(SUITE_SOLVER_PROGRAM) + '\0' + "-p" + std::to_string(::getpid()) + '\0');
  const std::string stat = ProcFile(pid, "stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string state, ppid, pgrp, session, tty;
  fields >> state >> ppid >> pgrp >> session >> tty;
  EXPECT_EQ(session, std::to_string(pid));
  EXPECT_EQ(tty, "0");  // no controlling terminal

  // One run at a time: a second start changes nothing.
  std::string second;
  EXPECT_FALSE(run.Start(request, input, second));
  EXPECT_EQ(second, kMsgUnableToRunSolver);
  EXPECT_EQ(run.Pid(), pid);
  EXPECT_TRUE(fs::exists(dir / "batch.dat"));

  run.ToggleYield();
  EXPECT_TRUE(run.YieldShown());
  for (int v : platform::ThreadNiceValues(pid)) EXPECT_EQ(v, 19);
  run.ToggleYield();
  const bool privileged = ::geteuid() == 0;
  for (int v : platform::ThreadNiceValues(pid)) EXPECT_EQ(v, privileged ? 0 : 19);
  EXPECT_EQ(run.YieldShown(), !privileged);

  ASSERT_TRUE(run.Stop());
  const RunOutcome o = RunToEnd(run);
  EXPECT_EQ(o.lastLine, ">>>>>  Terminated by user");
  ASSERT_TRUE(run.ExitStatus());
  EXPECT_TRUE(run.ExitStatus()->Success());
  EXPECT_EQ(o.end, RunEnd::kTerminated);
  EXPECT_FALSE(run.IsRunning());
  std::lock_guard<std::mutex> hold(events.m);
  EXPECT_EQ(events.ended, 1);
  EXPECT_FALSE(events.recordsAfterEnd);
  std::vector<int> steps;
  for (int i : events.iterations)
    if (i >= 0) steps.push_back(i);
  EXPECT_GE(steps.size(), 3u);
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  EXPECT_FALSE(run.Abort());  // ended: nothing to kill
}

TEST_F(SolverRunFixture, AbortedRunEndsWithItsLastLine) {
  MakeTransient();
  request.minObjectSize = 1e-5;
  SolverRun run(dir.string(), events);
  std::string message;
  ASSERT_TRUE(run.Start(request, input, message)) << message;
  ASSERT_TRUE(events.WaitForIterations(1));
  ASSERT_TRUE(run.Abort());
  const RunOutcome o = RunToEnd(run);
  EXPECT_TRUE(run.ExitStatus()->signalled);
  EXPECT_EQ(o.end, RunEnd::kOther);
  EXPECT_FALSE(o.lastLine.empty());
  EXPECT_EQ(o.message, "Solver Terminated:\n" + o.lastLine);
  // The warning heads the output, the solver's own lines follow it.
  const std::string output = ReadAll(dir / "output.dat");
  EXPECT_EQ(output.rfind(" >>> Warning! Minimum Allowed Object Size has non-default value (1e-05).\n\n", 0), 0u);
  EXPECT_GT(output.size(), 100u);
  EXPECT_EQ(events.ended, 1);
}

TEST_F(SolverRunFixture, SteadyEndings) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> items;
    std::int64_t launcher;
    RunEnd end;
    int status;
  } cases[] = {{{}, -1, RunEnd::kConverged, 0}, {{{"MIter", "1"}}, -1, RunEnd::kIterations, 0}};
  for (const Case& c : cases) {
    input.taskItems = c.items;
    // An earlier run's instructions and records must not reach this one.
    std::ofstream(dir / "stop.dat") << "TFF";
    std::ofstream(dir / "residuals.dat") << "old records";
    SolverRun run(dir.string(), events);
    std::string message;
    ASSERT_TRUE(run.Start(request, input, message)) << message;
    const RunOutcome o = RunToEnd(run);
    EXPECT_EQ(o.end, c.end) << o.lastLine;
    EXPECT_EQ(run.ExitStatus()->code, c.status);
    EXPECT_EQ(ReadAll(dir / "output.dat").find("Minimum Allowed Object Size"), std::string::npos);  // 1e-6: no warning
  }
  // A launcher that has gone: the solver stops with its error 65.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  request.launcherId = gone;
  SolverRun run(dir.string(), events);
  std::string message;
  ASSERT_TRUE(run.Start(request, input, message)) << message;
  const RunOutcome o = RunToEnd(run);
  EXPECT_EQ(run.ExitStatus()->code, 65) << o.lastLine;
  EXPECT_EQ(o.end, RunEnd::kOther);
}

TEST_F(SolverRunFixture, RefusedStartsLeaveNothingBehind) {
  std::ofstream(dir / "plain") << "#!/bin/sh\n";
  struct Case {
    std::string program, folder;
    bool inputFails;
    const char* message;
  } cases[] = {{(dir / "missing").string(), dir.string(), false, kMsgUnableToRunSolver},
               {(dir / "plain").string(), dir.string(), false, kMsgUnableToRunSolver},
               {"", dir.string(), false, kMsgUnableToRunSolver},
               {SUITE_SOLVER_PROGRAM, (dir / "no-folder").string(), false, kMsgUnableToInitSolver},
               {SUITE_SOLVER_PROGRAM, dir.string(), true, kMsgUnableToInitSolver}};
  for (const Case& c : cases) {
    // A previous run's files must not survive a refused start.
    std::ofstream(dir / "residuals.dat") << "old";
    request.program = c.program;
    input.fail = c.inputFails;
    SolverRun run(c.folder, events);
    std::string message;
    EXPECT_FALSE(run.Start(request, input, message)) << c.program;
    EXPECT_EQ(message, c.message);
    EXPECT_FALSE(run.IsRunning());
    if (c.folder != dir.string()) fs::remove(dir / "residuals.dat");  // not that run's folder
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "plain") << c.program;
  }
  EXPECT_EQ(events.ended, 0);
}

TEST_F(SolverRunFixture, ConvergedRunFillsTheMonitorAndOffersTheResult) {
  for (bool batch : {false, true}) {
    CMonitorData data;
    RunLogSetup setup;
    setup.maxIterations = 20;
    StartMonitorRun(data, setup);
    int ended = 0;
    MonitorFeed feed(data, nullptr, [&] { ++ended; });
    SolverRun run(dir.string(), feed);
    std::string message;
    ASSERT_TRUE(run.Start(request, input, message)) << message;
    run.Join();
    EXPECT_EQ(ended, 1);
    const auto& log = dynamic_cast<CIterationLogSteady&>(*data.logs.back());
    // The file holds only the latest record, so a short run may be caught only a few times; the
    // read after the end always takes the last one.
    ASSERT_GE(log.records.size(), 1u);
    for (std::size_t k = 1; k < log.records.size(); ++k)
      EXPECT_LT(log.records[k - 1].iteration, log.records[k].iteration);
    EXPECT_EQ(log.records.back().probeValues.size(), 6u);  // Min and Max
    common::ScriptedPrompt prompt;
    prompt.Then(common::PromptAnswer::Yes);
    int opened = 0;
    std::optional<std::pair<bool, std::string>> handed;
    RunEndContext ctx;
    ctx.batch = batch;
    ctx.savesPlot = true;
    ctx.handOver = [&](bool c, const std::string& l) { handed = {c, l}; };
    ctx.openResult = [&] { ++opened; };
    const auto o = FinishLocalRun(run, &data, ctx, prompt);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->end, RunEnd::kConverged);
    EXPECT_FALSE(data.initialising);
    if (batch) {
      EXPECT_TRUE(prompt.shown().empty());
      ASSERT_TRUE(handed);
      EXPECT_EQ(*handed, std::make_pair(true, std::string(">>>>>  Case converged")));
      EXPECT_EQ(opened, 0);
    } else {
      EXPECT_EQ(prompt.last(), "Solution converged.\nDo you wish to view computed results?");
      EXPECT_EQ(opened, 1);
      EXPECT_FALSE(handed);
    }
  }
}

}  // namespace

namespace {

// The document's monitor data may go while the solver still writes (a project closed after its
// run was asked to stop): once detached, the feed touches it no more.
TEST_F(SolverRunFixture, DetachedFeedOutlivesItsMonitorData) {
  MakeTransient();
  auto data = std::make_unique<CMonitorData>();
  RunLogSetup setup;
  setup.transient = true;
  StartMonitorRun(*data, setup);
  std::mutex m;
  std::condition_variable arrived;
  int changes = 0, ended = 0;
  MonitorFeed feed(
      *data,
      [&] {
        std::lock_guard<std::mutex> hold(m);
        ++changes;
        arrived.notify_all();
      },
      [&] { ++ended; });
  SolverRun run(dir.string(), feed);
  std::string message;
  ASSERT_TRUE(run.Start(request, input, message)) << message;
  {
    std::unique_lock<std::mutex> hold(m);
    ASSERT_TRUE(arrived.wait_for(hold, std::chrono::seconds(60), [&] { return changes >= 2; }));
  }
  feed.Detach();
  data.reset();
  const int before = changes;
  // A few more passes: their records are read and dropped.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(run.Stop());
  run.Join();
  EXPECT_EQ(changes, before);
  EXPECT_EQ(ended, 1);
}

}  // namespace
