#pragma once
// Test support: closes another program's top-level window as a window manager would (the
// close box), by its title, on the test's display.
#include <string>

namespace viewer::shell::testing {

// Sends WM_DELETE_WINDOW to the first window whose title starts with `title`; false when no
// such window shows within `timeout_ms`.
bool CloseWindowTitled(const std::string& title, int timeout_ms);

}  // namespace viewer::shell::testing
