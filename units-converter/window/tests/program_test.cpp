// The built program as its own process on the test display: its window is found in the X
// server's window tree, and the window manager's close message ends it with its settings saved.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/gui/testing/x_windows.hpp"
#include "window/tests/unitra_fixture.hpp"
#include "units-converter/window/tests/test_paths.hpp"

namespace unitra::window::testing {
namespace {

template <typename Done>
bool WaitFor(Done done, int max_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// How a start of the program ended: its window was found and closed, then it exited.
struct Ended {
  bool shown = false, ended = false;
  int status = -1;
};

// Starts the program with its configuration below `folder` (its error output into `told` when
// given), closes its window by the window manager's message and waits for its end.
Ended StartAndClose(const fs::path& folder, const fs::path& told = {}) {
  Ended e;
  const pid_t child = ::fork();
  if (child < 0) return e;
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that failed half-way
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    if (!told.empty() && !std::freopen(told.c_str(), "w", stderr)) ::_exit(126);
    ::execl(UNITRA, UNITRA, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Only its own window: the other window tests of the run share the display and show theirs.
  e.shown = gui::testing::CloseWindowTitled("Unitra", child, 15000);
  e.ended = WaitFor([&] { return ::waitpid(child, &e.status, WNOHANG) == child; }, 15000);
  if (!e.ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &e.status, 0);
  }
  return e;
}

TEST(UnitraProgram, ShowsItsWindowAndEndsOnTheCloseMessageWithItsProfileWritten) {
  const unitra::testing::TempFolder temp;
  const fs::path& folder = temp.path();
  fs::create_directories(folder / "config");
  const Ended e = StartAndClose(folder);
  EXPECT_TRUE(e.shown);
  EXPECT_TRUE(e.ended);
  EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 0) << e.status;
  const fs::path profile = folder / "config" / "Vornholt" / "Unitra.conf";
  EXPECT_TRUE(fs::exists(profile));
  const std::string text = ReadAll(profile);
  EXPECT_NE(text.find("[Layout]"), std::string::npos) << text;
  EXPECT_NE(text.find("HodeLogo"), std::string::npos) << text;
}

// A units file the program cannot use (a quantity count of 2.5, which once loaded as an empty
// converter) gives the built-in table, and the program says so in one line on its error output.
TEST(UnitraProgram, AUnitsFileItRefusesIsNamedInOneLineAndTheBuiltInTableServes) {
  const unitra::testing::TempFolder temp;
  const fs::path& folder = temp.path();
  const fs::path units = fs::path(UNITS_FILE_REPRO) / "units-count-2.5-empty-table.var";
  ASSERT_TRUE(fs::exists(units));
  fs::create_directories(folder / "config" / "Vornholt");
  WriteAll(folder / "config" / "Vornholt" / "Unitra.conf", "[Units]\nUnitsFile=text:" + units.string() + "\n");
  const fs::path told = folder / "stderr.txt";
  const Ended e = StartAndClose(folder, told);
  EXPECT_TRUE(e.shown);
  EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 0) << e.status;
  const std::string text = ReadAll(told);
  EXPECT_NE(text.find("The units file " + units.string() +
                      " was not loaded (the number of quantities \"2.5\" is not a whole number); the built-in "
                      "units table is used.\n"),
            std::string::npos)
      << text;
  // The next start keeps no path to the refused file.
  const std::string profile = ReadAll(folder / "config" / "Vornholt" / "Unitra.conf");
  EXPECT_EQ(profile.find(units.string()), std::string::npos) << profile;
}

}  // namespace
}  // namespace unitra::window::testing
