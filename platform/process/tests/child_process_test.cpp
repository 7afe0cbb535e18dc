#include "platform/process/child_process.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "platform/process/run_wait.hpp"

namespace fs = std::filesystem;
using namespace platform;

namespace {

struct ProcessFolder : ::testing::Test {
  common::testing::TempFolder folder;
  fs::path dir{folder.path()};
  void SetUp() override { std::ofstream(dir / "in.txt") << "from stdin\n"; }
  LaunchOptions Shell(const std::string& script) {
    LaunchOptions s;
    s.program = "/bin/sh";
    s.arguments = {"-c", script, "name"};
    s.workingFolder = dir.string();
    s.stdinPath = (dir / "in.txt").string();
    s.outputPath = (dir / "out.txt").string();
    return s;
  }
  std::string Output() {
    std::ifstream in(dir / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(ProcessFolder, ArgumentsAsGivenHandlesFolderEnvironmentAndOwnSession) {
  ::setenv("PROC_TEST_ONLY_CHILD", "ours", 1);
  LaunchOptions s = Shell(
      "printf '%s|' \"$0\" \"$1\"; cat; pwd; echo \"$PROC_TEST_ONLY_CHILD\"; echo err >&2; "
      "cut -d' ' -f6 /proc/$$/stat; cut -d' ' -f7 /proc/$$/stat; echo $$");
  s.arguments.push_back("two words; rm -rf x `y`");
  s.environment = {{"PROC_TEST_ONLY_CHILD", "theirs"}};
  ChildProcess child;
  std::string error;
  ASSERT_TRUE(child.Launch(s, error)) << error;
  const auto status = child.Reap();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->Success());
  std::istringstream lines(Output());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "name|two words; rm -rf x `y`|from stdin");
  std::getline(lines, line);
  EXPECT_EQ(fs::path(line), fs::canonical(dir));
  std::getline(lines, line);
  EXPECT_EQ(line, "theirs");
  EXPECT_STREQ(std::getenv("PROC_TEST_ONLY_CHILD"), "ours");
  std::getline(lines, line);
  EXPECT_EQ(line, "err");
  std::string sid, tty, pid;
  std::getline(lines, sid);
  std::getline(lines, tty);
  std::getline(lines, pid);
  EXPECT_EQ(sid, pid);  // a session leader
  EXPECT_EQ(tty, "0");  // without a controlling terminal
  EXPECT_EQ(pid, std::to_string(child.Pid()));
}

// The child changes into its folder first: relative paths still name the caller's files.
TEST_F(ProcessFolder, RelativePathsAreTheCallersAndNotTheChildsFolders) {
  fs::create_directories(dir / "sub");
  const fs::path was = fs::current_path();
  fs::current_path(dir);
  std::ofstream("here.sh") << "#!/bin/sh\ncat; pwd\n";
  fs::permissions("here.sh", fs::perms::owner_all);
  LaunchOptions s;
  s.program = "./here.sh";
  s.workingFolder = "sub";
  s.stdinPath = "in.txt";
  s.outputPath = "out.txt";
  ChildProcess child;
  std::string error;
  const bool launched = child.Launch(s, error);
  fs::current_path(was);
  ASSERT_TRUE(launched) << error;
  const auto status = child.Reap();
  ASSERT_TRUE(status && status->Success());
  EXPECT_EQ(Output(), "from stdin\n" + fs::canonical(dir / "sub").string() + "\n");
  EXPECT_FALSE(fs::exists(dir / "sub" / "out.txt"));
}

TEST_F(ProcessFolder, ChildHasOnlyItsThreeStandardHandles) {
  // A descriptor opened the ordinary way (no close-on-exec), as a step file is, must not reach it.
  const int held = ::open((dir / "in.txt").c_str(), O_RDONLY);
  ASSERT_GE(held, 3);
  ChildProcess child;
  std::string error;
  ASSERT_TRUE(child.Launch(Shell("ls /proc/$$/fd; true"), error)) << error;
  const auto status = child.Reap();
  ::close(held);
  ASSERT_TRUE(status && status->Success());
  // ls lists the shell's handles (the trailing command keeps the shell from becoming ls).
  std::istringstream lines(Output());
  std::vector<int> fds;
  for (int fd; lines >> fd;) fds.push_back(fd);
  EXPECT_EQ(fds, (std::vector<int>{0, 1, 2})) << Output();
}

TEST_F(ProcessFolder, ExitCodeSignalAndKill) {
  struct Case {
    const char* script;
    bool signalled;
    int code;
  } cases[] = {{"exit 0", false, 0}, {"exit 65", false, 65}, {"kill -TERM $$", true, 15}};
  for (const Case& c : cases) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Launch(Shell(c.script), error)) << error;
    const auto status = child.Reap();
    ASSERT_TRUE(status) << c.script;
    EXPECT_EQ(status->signalled, c.signalled) << c.script;
    EXPECT_EQ(status->code, c.code) << c.script;
    EXPECT_FALSE(child.Kill());  // reaped: nothing to kill
  }
  ChildProcess sleeper;
  std::string error;
  ASSERT_TRUE(sleeper.Launch(Shell("sleep 30"), error)) << error;
  EXPECT_FALSE(sleeper.TryReap());
  EXPECT_TRUE(sleeper.Kill());
  const auto status = sleeper.Reap();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->signalled);
  EXPECT_EQ(status->code, 9);
}

TEST_F(ProcessFolder, RefusedStartsLeaveNothingBehind) {
  std::ofstream(dir / "not-executable") << "#!/bin/sh\n";
  struct Case {
    std::string program, folder, input;
  } cases[] = {{(dir / "missing").string(), dir.string(), (dir / "in.txt").string()},
               {(dir / "not-executable").string(), dir.string(), (dir / "in.txt").string()},
               {dir.string(), dir.string(), (dir / "in.txt").string()},
               {"/bin/sh", (dir / "no-folder").string(), (dir / "in.txt").string()},
               {"/bin/sh", dir.string(), (dir / "no-input").string()}};
  for (const Case& c : cases) {
    LaunchOptions s = Shell("exit 0");
    s.program = c.program;
    s.workingFolder = c.folder;
    s.stdinPath = c.input;
    ChildProcess child;
    std::string error;
    EXPECT_FALSE(child.Launch(s, error)) << c.program;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(child.Started());
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
  }
}

TEST_F(ProcessFolder, NiceOnEveryThreadAndBack) {
  ChildProcess child;
  std::string error;
  ASSERT_TRUE(child.Launch(Shell("sleep 30"), error)) << error;
  ASSERT_TRUE(child.SetNice(19));
  for (int v : ThreadNiceValues(child.Pid())) EXPECT_EQ(v, 19);
  EXPECT_FALSE(ThreadNiceValues(child.Pid()).empty());
  // Back to 0 needs privileges; without them the child stays low.
  const bool back = child.SetNice(0);
  for (int v : ThreadNiceValues(child.Pid())) EXPECT_EQ(v, back ? 0 : 19);
  child.Kill();
  child.Reap();
  EXPECT_FALSE(child.SetNice(0));
}

TEST_F(ProcessFolder, WaitSeesChangesAndTheEnd) {
  ChildProcess child;
  std::string error;
  // The child writes only once the watch exists (a loaded machine may start the watch late): it
  // waits for a file in a folder of its own, which the watch of the run folder does not see.
  fs::create_directory(dir / "gate");
  ASSERT_TRUE(child.Launch(
      Shell("while [ ! -e gate/go ]; do sleep 0.01; done; echo a > f1; sleep 0.3; echo b > f2"), error))
      << error;
  RunWait wait(dir.string(), child.Descriptor());
  ASSERT_TRUE(wait.Notifying());
  std::ofstream(dir / "gate" / "go") << "go\n";
  int changes = 0;
  const auto start = std::chrono::steady_clock::now();
  while (wait.Wait(5000) != WaitResult::kChildEnded) {
    ++changes;
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
  EXPECT_GE(changes, 1);
  ASSERT_TRUE(child.Reap());
  EXPECT_TRUE(fs::exists(dir / "f2"));
  // Without notifications the wait is bounded by the poll period.
  RunWait polling((dir / "missing").string(), -1);
  EXPECT_FALSE(polling.Notifying());
  EXPECT_EQ(polling.Wait(-1), WaitResult::kTimedOut);
}

}  // namespace
