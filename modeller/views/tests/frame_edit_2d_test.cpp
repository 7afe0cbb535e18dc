#include <gtest/gtest.h>

#include "modeller/views/frame_edit_2d.hpp"
#include "modeller/views/projections_2d.hpp"

namespace modeller {
namespace {

common::TAxisRotation ViewRotation(int kind) {
  common::CTransform view;
  MakeProjectionTransform(kind, view);
  return view.Rot;
}

TEST(SelectionFrame2D, HandlesFollowTheLocksTheKindAndTheAxesOnScreen) {
  struct Case {
    const char* what;
    FrameHandleRules rules;
    bool shown, handles;
    std::uint32_t mask;
  };
  FrameHandleRules box, locked, both, planar_left, container_front, container_rear, no_x, fixed_kind, sized_zone;
  locked.position_locked = true;
  both.position_locked = both.size_locked = true;
  planar_left.planar = true;
  planar_left.rotation = ViewRotation(4);  // its own z across the screen
  container_front.container = true;
  container_rear.container = true;
  container_rear.rotation = ViewRotation(1);
  no_x.can_resize[0] = false;
  fixed_kind.resizable = false;
  sized_zone.size_locked = sized_zone.grid_zone = true;
  const Case cases[] = {
      {"a box, front view", box, true, true, 0xFF},
      {"Lock Position", locked, true, false, 0x32},
      {"both locks", both, false, false, 0},
      {"a plate seen edge-on", planar_left, true, true, 0x50},
      {"the container, front view", container_front, true, true, 0x32},
      {"the container, rear view (x to the left)", container_rear, true, true, 0x91},
      {"a kind refusing x", no_x, true, true, 0x50},
      {"a parametric kind without resizing", fixed_kind, true, true, 0},
      {"a size-locked group's grid zone", sized_zone, true, true, 0xFF},
  };
  for (const Case& c : cases) {
    const FrameLook look = SelectionFrameLook(c.rules);
    EXPECT_EQ(look.shown, c.shown) << c.what;
    EXPECT_EQ(look.handles, c.handles) << c.what;
    if (c.shown) {
      EXPECT_EQ(look.mask, c.mask) << c.what;
    }
  }
  EXPECT_EQ(SelectionFrameLook(sized_zone).style, 1);
  FrameHandleRules sized;
  sized.size_locked = true;
  EXPECT_EQ(SelectionFrameLook(sized).mask, 0u);
}

TEST(SelectionFrame2D, AHandleDragMovesOnlyItsEdgesSnappedAndNeverPastTheOppositeOne) {
  const common::TBox3D box{0.02, 0.02, 0.03, 0.05, 0.04, 0.06};
  const double none[2] = {0, 0}, mm[2] = {0.001, 0.001};
  // The right edge's handle: x alone, whatever the vertical travel.
  common::TBox3D r = ResizedViewBox(box, 5, 0.0103, 0.02, mm);
  EXPECT_NEAR(r.xmax, 0.06, 1e-12);
  EXPECT_EQ(r.xmin, box.xmin);
  EXPECT_EQ(r.ymin, box.ymin);
  EXPECT_EQ(r.ymax, box.ymax);
  EXPECT_EQ(r.zmin, box.zmin);
  // The bottom-left corner: the left and the bottom edge, unsnapped.
  r = ResizedViewBox(box, 3, -0.004, 0.005, none);
  EXPECT_DOUBLE_EQ(r.xmin, 0.016);
  EXPECT_DOUBLE_EQ(r.ymin, 0.025);
  EXPECT_EQ(r.xmax, box.xmax);
  EXPECT_EQ(r.ymax, box.ymax);
  // The bottom edge dragged above the top one stops there.
  r = ResizedViewBox(box, 6, 0, 0.5, mm);
  EXPECT_EQ(r.ymin, box.ymax);
  // Not a handle: nothing changes.
  r = ResizedViewBox(box, 9, 0.01, 0.01, mm);
  EXPECT_EQ(r.xmin, box.xmin);
  EXPECT_EQ(r.xmax, box.xmax);
  EXPECT_EQ(HandleDirection(5).x, 1);
  EXPECT_EQ(HandleDirection(5).y, 0);
}

}  // namespace
}  // namespace modeller
