#include <gtest/gtest.h>

#include "views/scene/label_overlay.hpp"

namespace viewer {
namespace {

// A line label from (x1, y1) to (x2, y2).
struct Line : CObjManLabel {
  Line(double ax, double ay, double bx, double by) : CObjManLabel(1) {
    kind = 1;
    x1 = ax, y1 = ay, x2 = bx, y2 = by;
  }
};

TEST(LabelOverlay, BoxesHandlesAndHitsFollowTheFractionsOfTheClientSize) {
  // A line from (0.6, 0.2) to (0.2, 0.6) of 200 x 100: box x 40..120, y 20..60.
  const Line l(0.6, 0.2, 0.2, 0.6);
  const LabelBox box = MeasureLabelBox(l, 200, 100);
  EXPECT_EQ(box.left, 40);
  EXPECT_EQ(box.top, 20);
  EXPECT_EQ(box.right, 120);
  EXPECT_EQ(box.bottom, 60);
  // Point 0 at (120, 20): left of x, below y (on the top edge); point 1 at (40, 60): right of x, above y.
  const LabelBox h0 = LabelHandleBox(l, box, 0, 200, 100), h1 = LabelHandleBox(l, box, 1, 200, 100);
  EXPECT_EQ(h0.left, 115);
  EXPECT_EQ(h0.top, 20);
  EXPECT_EQ(h1.left, 40);
  EXPECT_EQ(h1.top, 55);
  struct Case {
    int x, y, hit;
  };
  const Case cases[] = {{118, 22, 0}, {114, 21, 0}, {41, 58, 1}, {80, 40, 2}, {39, 40, -1}, {120, 40, -1}};
  for (const Case& c : cases) EXPECT_EQ(HitTestLabel(l, box, c.x, c.y, 200, 100), c.hit) << c.x << "," << c.y;
  // A level line's box is empty; it is still taken within 3 pixels.
  const Line level(0.2, 0.5, 0.8, 0.5);
  const LabelBox flat = MeasureLabelBox(level, 200, 100);
  EXPECT_EQ(flat.top, flat.bottom);
  EXPECT_EQ(HitTestLabel(level, flat, 100, 51, 200, 100), 2);
  EXPECT_EQ(HitTestLabel(level, flat, 100, 46, 200, 100), -1);
  // A text's box has the measured size from its first point.
  CObjManLabel text;
  text.x1 = 0.5, text.y1 = 0.5;
  const LabelBox t = MeasureLabelBox(text, 200, 100, 30, 12);
  EXPECT_EQ(t.left, 100);
  EXPECT_EQ(t.bottom, 62);
}

TEST(LabelOverlay, DraggingTheBodyMovesBothPointsAndAHandleOnlyItsOwn) {
  Line l(0.2, 0.2, 0.6, 0.6);
  CLabelDrag drag;
  EXPECT_FALSE(drag.Begin(l, MeasureLabelBox(l, 200, 100), 10, 10, 200, 100));
  ASSERT_TRUE(drag.Begin(l, MeasureLabelBox(l, 200, 100), 80, 40, 200, 100));
  EXPECT_EQ(drag.handle(), 2);
  drag.DragTo(100, 30);
  EXPECT_NEAR(l.x1, 0.3, 1e-12);
  EXPECT_NEAR(l.y1, 0.1, 1e-12);
  EXPECT_NEAR(l.x2, 0.7, 1e-12);
  EXPECT_NEAR(l.y2, 0.5, 1e-12);
  drag.End();
  drag.DragTo(0, 0);  // no drag: nothing moves
  EXPECT_NEAR(l.x1, 0.3, 1e-12);
  // The second point's handle (140, 50 after the move) moves only that point.
  ASSERT_TRUE(drag.Begin(l, MeasureLabelBox(l, 200, 100), 138, 48, 200, 100));
  EXPECT_EQ(drag.handle(), 1);
  drag.DragTo(158, 48);
  EXPECT_NEAR(l.x2, 0.8, 1e-12);
  EXPECT_NEAR(l.x1, 0.3, 1e-12);
}

}  // namespace
}  // namespace viewer
