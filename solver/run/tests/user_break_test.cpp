#include "run/user_break.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "binio/console_key.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "testing/capture.hpp"
#include "state/file_table.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

using namespace solver;
namespace fs = std::filesystem;

namespace {

class InstructionsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_task();
    reset_run_state();
    reset_file_table();
    path_ = folder_.file("stop.dat");
    files().names[kInstructionsFile] = path_.string();
    set_console_key_source([] { return 0; });
  }
  void TearDown() override {
    set_console_key_source({});
    set_instructions_taken_hook({});
    fs::remove(path_);
  }
  void write(const std::string& text) { std::ofstream(path_) << text; }
  numkit::testing::TempFolder folder_{"user-break"};
  fs::path path_;
};

TEST_F(InstructionsFile, FlagsAreServedOnceAndTheFileDeleted) {
  struct Case {
    const char* text;
    bool steady, only_dyn;
    bool stop;
    int save, state;
  };
  const std::string save = " stop.dat: save now: fields, results and listing at the end of this pass\n";
  const std::string off = " stop.dat: heat equation off (flow alone)\n", on = " stop.dat: heat equation on\n";
  const std::string refused = " stop.dat: not three flags T or F; deleted, nothing done\n";
  const Case cases[] = {
      {"FTF", true, false, false, 1, 2},   // save now, heat off
      {"fft\n", true, false, false, 0, 3},  // heat on; lower case reads too
      {"FTF", false, false, false, 1, 9},  // transient: heat flag ignored
      {"FTT", true, true, false, 1, 9},    // flow only: heat flag ignored
      {"TFF", true, false, true, 0, 2},
      {"", true, false, false, 0, 9},      // unreadable: deleted, nothing served
      {"TX", true, false, false, 0, 9},
      {"T F", true, false, false, 0, 9},
      {"FTT\r\nTTT\n", true, false, false, 1, 3},  // only the first record counts
      {"TF\r\n", true, false, false, 0, 9},        // short record: the blank is no value
  };
  const std::string expected_console[] = {
      save + off, on, save, save + " stop.dat: heat flag ignored (only steady runs that solve heat switch it)\n",
      " stop.dat: stop at the end of this pass\n" + off, refused, refused, refused, save + on, refused};
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SetUp();
    task().steady = c.steady;
    task().Only_Dyn = c.only_dyn;
    task().SolState = 9;
    run_state().SaveNowRequest = 5;
    write(c.text);
    SCOPED_TRACE(c.text);
    const auto served = solver::testing::capture([&] { EXPECT_EQ(UserBreak(), c.stop); });
    // No acknowledgement has the form of a closing line: the launcher reads the last line as the outcome.
    EXPECT_EQ(served.out, expected_console[n]);
    EXPECT_EQ(served.out.find(">>>>>"), std::string::npos);
    EXPECT_EQ(run_state().SaveNowRequest, c.save);
    EXPECT_EQ(task().SolState, c.state);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_FALSE(UserBreak());  // served once
  }
}

// The launcher puts its next instructions in place (by a rename) while the solver reads the
// ones before: they are served at the next pass, not deleted unread with the file read.
TEST_F(InstructionsFile, InstructionsPutInPlaceDuringTheReadAreServedNext) {
  task().steady = true;
  task().SolState = 9;
  write("TFF");
  set_instructions_taken_hook([&] {
    const fs::path next = folder_.file("stop.dat.tmp");
    std::ofstream(next) << "FTF";
    fs::rename(next, path_);
  });
  bool stop = false;
  solver::testing::capture([&] { stop = UserBreak(); });
  EXPECT_TRUE(stop);
  EXPECT_EQ(run_state().SaveNowRequest, 0);
  set_instructions_taken_hook({});
  ASSERT_TRUE(fs::exists(path_));
  solver::testing::capture([&] { stop = UserBreak(); });
  EXPECT_FALSE(stop);
  EXPECT_EQ(run_state().SaveNowRequest, 1);
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_FALSE(fs::exists(folder_.file("stop.dat.taken")));
}

TEST_F(InstructionsFile, NoFileNoRequest) {
  run_state().SaveNowRequest = 1;
  EXPECT_FALSE(UserBreak());
  EXPECT_EQ(run_state().SaveNowRequest, 0);
}

TEST(Launcher, DeadNegativeAndLivingProcesses) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int ignored = 0;
  waitpid(child, &ignored, 0);
  struct Case {
    std::int64_t pid;
    bool alive;
  };
  const Case cases[] = {{0, true}, {getpid(), true}, {child, false}, {-1, false}, {-getpgrp(), false}};
  for (const auto& c : cases) {
    reset_task();
    reset_launcher_watch();
    task().cmd.launcher_pid = c.pid;
    EXPECT_EQ(Check_Launcher(), c.alive) << c.pid;
  }
  reset_launcher_watch();
}

TEST(Launcher, EndOfAWatchedProcessIsSeen) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    char c;
    close(pipe_fds[1]);
    while (read(pipe_fds[0], &c, 1) > 0) {
    }
    _exit(0);
  }
  close(pipe_fds[0]);
  reset_task();
  reset_launcher_watch();
  task().cmd.launcher_pid = child;
  Start_LauncherWatch();
  EXPECT_TRUE(Check_Launcher());
  close(pipe_fds[1]);  // lets the child end
  int ignored = 0;
  waitpid(child, &ignored, 0);
  EXPECT_FALSE(Check_Launcher());
  reset_launcher_watch();
}

}  // namespace
