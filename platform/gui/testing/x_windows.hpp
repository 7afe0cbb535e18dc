#pragma once
// Test support: another program's top-level window on the test's display, found in the X
// server's window tree by its title and closed as a window manager's close box would. No X
// header here: its macros clash with the toolkit's and the test framework's names.
#include <string>

namespace gui::testing {

// Sends WM_DELETE_WINDOW to the first window whose title starts with `title` and, when `owner`
// is not 0, that process `owner` made (window tests beside this one share the display); false
// when no such window shows within `timeout_ms`.
bool CloseWindowTitled(const std::string& title, long owner, int timeout_ms);
// Whether such a window shows within `timeout_ms`, left as it is.
bool WindowTitledShows(const std::string& title, long owner, int timeout_ms);
// Moves such a window's top-left corner to (x, y) of the screen, as a window manager would.
bool MoveWindowTitled(const std::string& title, long owner, int x, int y, int timeout_ms);
// Where such a window's top-left corner is on the screen.
bool WindowPositionTitled(const std::string& title, long owner, int timeout_ms, int& x, int& y);
// Whether such a window is maximised both ways (its _NET_WM_STATE, which a window manager keeps)
// within the time.
bool WindowTitledIsMaximized(const std::string& title, long owner, int timeout_ms);
// Whether a window manager runs on the display within the time (the root's
// _NET_SUPPORTING_WM_CHECK names a window that is there).
bool WindowManagerRuns(int timeout_ms);

}  // namespace gui::testing

namespace gui::testing {

// Whether within `timeout_ms` a shown window titled exactly `upper` stands above every one titled
// exactly `lower` on the screen (the window manager's frames around them compared; of several of
// a title the highest counts), all made by `owner` (0: anyone's).
bool WindowTitledAbove(const std::string& upper, const std::string& lower, long owner, int timeout_ms);

}  // namespace gui::testing
