#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "modeller/views/paint_box_model.hpp"

namespace modeller {
namespace paint_box_model_test {

// A box 2 x 1 x 1 in a 100 x 100 window, seen along -z.
PaintBoxView View(const BoxRotation& r = {}) {
  PaintBoxView view;
  view.SetBox({0, 0, 0, 2, 1, 1});
  view.SetClientSize(100, 100);
  view.SetRotation(r);
  return view;
}

TEST(PaintBoxModelTest, APixelPicksTheFaceUnderItAndTheEdgesWinAtTheRim) {
  struct Case {
    const char* name;
    int x, y;
    bool per_face;
    std::optional<int> face;
  };
  // The half diagonal is sqrt(6)/2 = 1.2247: the view spans 2.449 units, 40.8 pixels a unit; the
  // box's front face covers x 9..91 and y 29..71.
  const Case cases[] = {
      {"centre: z max", 50, 50, true, 5},
      {"centre, the object as a whole", 50, 50, false, -1},
      {"beside the box", 3, 50, true, std::nullopt},
      {"on the rim of the front face", 50, 30, true, -1},
      {"just inside the rim", 50, 34, true, 5},
  };
  const PaintBoxView view = View();
  for (const Case& k : cases) EXPECT_EQ(view.Pick(k.x, k.y, k.per_face), k.face) << k.name;
  // Turned a quarter about y one way the x max face looks at the viewer, the other way x min.
  EXPECT_EQ(View({-std::numbers::pi / 2, {0, 1, 0}}).Pick(50, 50, true), 1);
  EXPECT_EQ(View({std::numbers::pi / 2, {0, 1, 0}}).Pick(50, 50, true), 0);
  // The first look turns the box a little: the front face still faces the viewer.
  EXPECT_EQ(View(StartingBoxRotation()).Pick(50, 50, true), 5);
}

// A drag turns the box only past 2 pixels; 300 pixels across turn it by half a turn about the
// screen's vertical axis, so the back face shows; Esc puts the rotation it started from back,
// releasing keeps the turn.
TEST(PaintBoxModelTest, DragsTurnTheBoxAndEscPutsItBack) {
  PaintBoxDrag drag;
  const BoxRotation start{};
  drag.Press({50, 50}, false, start);
  EXPECT_FALSE(drag.Move({52, 52}, true));
  EXPECT_FALSE(drag.Turning());
  ASSERT_TRUE(drag.Move({53, 50}, true));
  EXPECT_TRUE(drag.Turning());
  const std::optional<BoxRotation> half = drag.Move({350, 50}, true);
  ASSERT_TRUE(half);
  EXPECT_NEAR(std::fabs(half->angle), std::numbers::pi, 1e-12);
  EXPECT_EQ(View(*half).Pick(50, 50, true), 4);
  // The x max face, right of the centre before, is on the left after the half turn.
  EXPECT_EQ(View(start).Pick(85, 50, true), 5);
  const common::TPoint3D right = Rotate(*half, {1, 0, 0});
  EXPECT_NEAR(right.x, -1, 1e-12);
  const std::optional<BoxRotation> back = drag.Cancel();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->angle, start.angle);
  EXPECT_FALSE(drag.Tracking());

  drag.Press({50, 50}, false, start);
  drag.Move({200, 50}, true);
  const std::optional<BoxRotation> kept = drag.Release({350, 50}, true);
  ASSERT_TRUE(kept);
  EXPECT_EQ(View(*kept).Pick(50, 50, true), 4);
  EXPECT_FALSE(drag.Cancel());  // released: nothing to put back

  // Painting mode: a left drag stops tracking and turns nothing; the middle button turns.
  drag.Press({50, 50}, false, start);
  EXPECT_FALSE(drag.Move({80, 50}, false));
  EXPECT_FALSE(drag.Tracking());
  drag.Press({50, 50}, true, start);
  EXPECT_TRUE(drag.Move({80, 50}, false));
}

}  // namespace paint_box_model_test
}  // namespace modeller
