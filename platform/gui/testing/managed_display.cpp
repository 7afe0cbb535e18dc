#include "platform/gui/testing/managed_display.hpp"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/gui/testing/x_windows.hpp"

namespace gui::testing {
namespace {

pid_t Spawn(std::vector<std::string> args, const std::string& display) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return child;
}

void Stop(pid_t& child) {
  if (child <= 0) return;
  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);
  child = -1;
}

}  // namespace

ManagedDisplay::ManagedDisplay() {
  namespace fs = std::filesystem;
  // Displays above the test fixture's (90 to 189), so the two never meet.
  for (int n = 190; n < 290 && xvfb_ <= 0; ++n) {
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock", socket = "/tmp/.X11-unix/X" + std::to_string(n);
    if (fs::exists(lock) || fs::exists(socket)) continue;
    name_ = ":" + std::to_string(n);
    xvfb_ = Spawn({"Xvfb", name_, "-screen", "0", "1280x1024x24", "+extension", "GLX", "-nolisten", "tcp"}, {});
    for (int waited = 0; waited < 5000 && !fs::exists(socket); waited += 20) usleep(20000);
    if (!fs::exists(socket)) Stop(xvfb_);
  }
  if (xvfb_ > 0) wm_ = Spawn({"openbox", "--sm-disable"}, name_);
}

ManagedDisplay::~ManagedDisplay() {
  Leave();
  Stop(wm_);
  Stop(xvfb_);
}

bool ManagedDisplay::Ready() {
  if (wm_ <= 0) return false;
  const char* was = std::getenv("DISPLAY");
  kept_ = was != nullptr ? was : "";
  entered_ = true;
  setenv("DISPLAY", name_.c_str(), 1);
  return WindowManagerRuns(10000);
}

void ManagedDisplay::Leave() {
  if (entered_) setenv("DISPLAY", kept_.c_str(), 1);
  entered_ = false;
}

WindowManagerHere::WindowManagerHere() {
  wm_ = Spawn({"openbox", "--sm-disable"}, {});
  ready_ = wm_ > 0 && WindowManagerRuns(10000);
}

WindowManagerHere::~WindowManagerHere() { Stop(wm_); }

}  // namespace gui::testing
