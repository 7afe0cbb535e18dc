// The built program as its own process on the test display: its window is found in the X
// server's window tree, and the window manager's close message ends it with its settings saved.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "window/tests/unitra_fixture.hpp"

namespace unitra::window::testing {
namespace {

// The process that made the window (its _NET_WM_PID), or 0.
long WindowProcess(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom pid = XInternAtom(display, "_NET_WM_PID", False);
  long process = 0;
  if (XGetWindowProperty(display, window, pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1) process = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return process;
}

// The window named `name` that process `owner` made, in the tree under `window`, or 0 (the
// other window tests of the run share the display and show their own "Unitra").
Window FindNamed(Display* display, Window window, const std::string& name, pid_t owner) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) != 0 && title != nullptr) {
    const bool match = name == title && WindowProcess(display, window) == owner;
    XFree(title);
    if (match) return window;
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) found = FindNamed(display, children[i], name, owner);
  if (children) XFree(children);
  return found;
}

// Windows of the other tests on the display come and go while the tree is walked; a window
// gone between listing and asking is passed over instead of ending the test (Xlib's default
// handler exits the process, which left the child holding the test's output open).
int IgnoreVanishedWindow(Display*, XErrorEvent*) { return 0; }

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
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XSetErrorHandler(IgnoreVanishedWindow);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that failed half-way
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    ::execl(UNITRA, UNITRA, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  Window window = 0;
  const bool shown = WaitFor([&] { return (window = FindNamed(display, DefaultRootWindow(display), "Unitra", child)) != 0; }, 15000);
  int status = -1;
  if (shown) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
  }
  const bool ended = WaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 15000);
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  XCloseDisplay(display);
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
