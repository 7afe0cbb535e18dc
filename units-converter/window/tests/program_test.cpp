// The built program as its own process on the test display: its window is found in the X
// server's window tree, and the window manager's close message ends it with its settings saved.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

TEST(UnitraProgram, ShowsItsWindowAndEndsOnTheCloseMessageWithItsProfileWritten) {
  const unitra::testing::TempFolder temp;
  const fs::path& folder = temp.path();
  fs::create_directories(folder / "config");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that failed half-way
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    ::execl(UNITRA, UNITRA, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = -1;
  // Only its own window: the other window tests of the run share the display and show theirs.
  const bool shown = gui::testing::CloseWindowTitled("Unitra", child, 15000);
  const bool ended = WaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 15000);
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const fs::path profile = folder / "config" / "Vornholt" / "Unitra.conf";
  EXPECT_TRUE(fs::exists(profile));
  const std::string text = ReadAll(profile);
  EXPECT_NE(text.find("[Layout]"), std::string::npos) << text;
  EXPECT_NE(text.find("HodeLogo"), std::string::npos) << text;
}

}  // namespace
}  // namespace unitra::window::testing
