#pragma once
// Test support: a virtual screen of its own with a window manager (openbox) on it, for what only
// a window manager does (maximising a window, placing a new one); the test's own display stays
// as it was.
#include <sys/types.h>

#include <string>

namespace gui::testing {

class ManagedDisplay {
 public:
  ManagedDisplay();
  ~ManagedDisplay();
  ManagedDisplay(const ManagedDisplay&) = delete;
  ManagedDisplay& operator=(const ManagedDisplay&) = delete;
  const std::string& name() const { return name_; }
  // The display's window manager runs (DISPLAY names it for the calls and programs after this).
  bool Ready();
  // DISPLAY back as it was.
  void Leave();

 private:
  std::string name_, kept_;
  bool entered_ = false;
  pid_t xvfb_ = -1, wm_ = -1;
};

// A window manager (openbox) on the display the test runs on, for the life of this object: for a
// program whose display is a server of its own (the screen-size tests), where windows must be
// placed and stacked as on a desktop.
class WindowManagerHere {
 public:
  WindowManagerHere();
  ~WindowManagerHere();
  WindowManagerHere(const WindowManagerHere&) = delete;
  WindowManagerHere& operator=(const WindowManagerHere&) = delete;
  // It runs and has taken the display.
  bool Ready() const { return ready_; }

 private:
  pid_t wm_ = -1;
  bool ready_ = false;
};

}  // namespace gui::testing
