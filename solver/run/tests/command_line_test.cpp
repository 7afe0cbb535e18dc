#include "run/command_line.hpp"

#include <gtest/gtest.h>

#include "errors/error_codes.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"

using namespace solver;

namespace {

struct Expect {
  bool cputime = false, outgauge = false, outprobe = false, verbose = false, hist = false, prof = false,
       noressb = false;
  std::string inp, hist_file;
  std::int64_t pid = 0;
};

TEST(CommandLine, OptionsSetTheirSwitches) {
  auto with = [](auto set) {
    Expect e;
    set(e);
    return e;
  };
  const std::vector<std::pair<std::vector<std::string>, Expect>> cases = {
      {{"solver"}, {}},
      {{"solver", "-cputime", "-outgauge", "-outprobe", "-v"},
       with([](Expect& e) { e.cputime = e.outgauge = e.outprobe = e.verbose = true; })},
      {{"solver", "-inp:C:\\run\\batch.dat"}, with([](Expect& e) { e.inp = "C:\\run\\batch.dat"; })},
      {{"solver", "-inp:"}, {}},
      {{"solver", "-hist"}, with([](Expect& e) { e.hist = true, e.hist_file = "hist.dat"; })},
      {{"solver", "-hist:steps.txt"}, with([](Expect& e) { e.hist = true, e.hist_file = "steps.txt"; })},
      {{"solver", "-hist:a", "-hist:b", "-inp:x", "-inp:y"},
       with([](Expect& e) { e.hist = true, e.inp = "y", e.hist_file = "b"; })},
      {{"solver", "-prof"}, with([](Expect& e) { e.prof = true; })},
      {{"solver", "-profile"}, with([](Expect& e) { e.prof = true; })},  // a prefix test, before the process id
      {{"solver", "-p4711"}, with([](Expect& e) { e.pid = 4711; })},
      {{"solver", "-p0"}, {}},
      {{"solver", "-noressb"}, with([](Expect& e) { e.noressb = true; })},
      {{"solver", "-V", "-Hist", "-CPUTIME", "--v", "x"}, {}},  // other cases match nothing
      {{"solver", "-cputime   "}, with([](Expect& e) { e.cputime = true; })},  // trailing blanks do not count
  };
  for (const auto& [arguments, e] : cases) {
    reset_task();
    Parse_CmdLine(arguments);
    const CommandLineSwitches& c = task().cmd;
    SCOPED_TRACE(arguments.back());
    EXPECT_EQ(c.cputime, e.cputime);
    EXPECT_EQ(c.outgauge, e.outgauge);
    EXPECT_EQ(c.outprobe, e.outprobe);
    EXPECT_EQ(c.verbose, e.verbose);
    EXPECT_EQ(c.hist, e.hist);
    EXPECT_EQ(c.prof, e.prof);
    EXPECT_EQ(c.noressb, e.noressb);
    EXPECT_EQ(c.inp_file, e.inp);
    EXPECT_EQ(c.hist_file, e.hist_file);
    EXPECT_EQ(c.launcher_pid, e.pid);
  }
}

TEST(CommandLine, ProcessIdMustBeANumber) {
  for (const char* bad : {"-pxyz", "-p"}) {
    reset_task();
    const auto run = solver::testing::capture([&] { Parse_CmdLine({"solver", bad}); });
    EXPECT_TRUE(run.stopped) << bad;
    EXPECT_EQ(run.status, solver::kExitCommandLine);
  }
}

TEST(CommandLine, LaterCallsKeepProfilingAndTheLauncher) {
  reset_task();
  Parse_CmdLine({"solver", "-prof", "-p12", "-hist"});
  Parse_CmdLine({"solver"});
  EXPECT_TRUE(task().cmd.prof);
  EXPECT_EQ(task().cmd.launcher_pid, 12);
  EXPECT_FALSE(task().cmd.hist);
}

}  // namespace
