#include "platform/gui/work_area.hpp"

#include <gtest/gtest.h>

namespace {

// A 1600 x 1000 screen with a 30-pixel panel at its top, the main frame under the panel.
const wxRect kArea(0, 30, 1600, 970);
const wxRect kMain(1, 31, 1097, 157);

TEST(WorkArea, AWindowIsMovedInsideTheAreaAndOffTheMainFrameAndShrunkOnlyWhenResizable) {
  struct Case {
    const char* what;
    wxRect window;
    bool resizable;
    wxRect fitted;
  } cases[] = {
      {"inside already", {200, 300, 400, 300}, true, {200, 300, 400, 300}},
      {"right of the main frame, at the top", {1200, 40, 300, 200}, false, {1200, 40, 300, 200}},
      {"past the right edge", {1500, 300, 206, 120}, false, {1394, 300, 206, 120}},
      {"past the bottom", {1300, 950, 200, 82}, false, {1300, 918, 200, 82}},
      {"over the main frame's bar", {400, 100, 300, 200}, false, {400, 188, 300, 200}},
      {"over the panel", {1200, 0, 300, 200}, false, {1200, 30, 300, 200}},
      {"left of the screen", {-50, 500, 300, 200}, false, {0, 500, 300, 200}},
      {"taller than the room under the main frame", {300, 100, 600, 900}, true, {300, 188, 600, 812}},
      {"wider than the screen", {100, 300, 1700, 400}, true, {0, 300, 1600, 400}},
      {"a fixed bar taller than the room", {300, 100, 200, 900}, false, {300, 188, 200, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const wxRect fitted = gui::FitInside(c.window, kArea, kMain, c.resizable);
    EXPECT_EQ(fitted, c.fitted) << fitted.x << "," << fitted.y << " " << fitted.width << "x" << fitted.height;
  }
  // Nothing to keep clear: only the area counts.
  EXPECT_EQ(gui::FitInside({400, 0, 300, 200}, kArea, wxRect(), false), wxRect(400, 30, 300, 200));
}

}  // namespace
