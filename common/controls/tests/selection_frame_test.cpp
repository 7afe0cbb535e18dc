#include <gtest/gtest.h>

#include "common/controls/selection_frame.hpp"

using namespace common;

TEST(SelectionFrame, HitsAfterConstruction) {
  CSelectionFrame f;
  struct Case {
    int x, y, hit;
  };
  for (const Case& c : {Case{50, 50, -1}, Case{-3, 20, 8}, Case{-3, 50, 7}, Case{-3, 46, 8}, Case{-3, 52, 7}, Case{-3, 53, 8},
                        Case{-6, -6, 0}, Case{100, -1, 1}, Case{105, 105, 2}, Case{-1, 100, 3}, Case{50, -6, 4},
                        Case{100, 50, 5}, Case{50, 100, 6}, Case{-7, 50, -1}, Case{106, 50, -1}})
    EXPECT_EQ(f.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  EXPECT_EQ(f.handle(7), (PixelRect{-6, 47, 0, 53}));
  f.EnableInteriorDrag(true);
  EXPECT_EQ(f.HitTest(50, 50), 9);
  f.handle_mask &= ~(1u << 7);
  EXPECT_EQ(f.HitTest(-3, 50), 8) << "a disabled handle is not hit; the band under it is";
  f.visible = false;
  EXPECT_EQ(f.HitTest(-3, 20), -1);
  EXPECT_EQ(f.GetCursor(0), FrameCursor::SizeNWSE);
  EXPECT_EQ(f.GetCursor(5), FrameCursor::SizeWE);
  EXPECT_EQ(f.GetCursor(9), FrameCursor::SizeAll);
  EXPECT_EQ(f.GetCursor(-1), FrameCursor::None);
}

TEST(SelectionFrame, InnerModeAndBandFills) {
  CSelectionFrame f;
  f.SetStyle(CSelectionFrame::kBand | CSelectionFrame::kOutline | CSelectionFrame::kInner | CSelectionFrame::kFrameDrag, 5, 6);
  EXPECT_EQ(f.band(), (PixelRect{1, 1, 99, 99}));
  EXPECT_EQ(f.handle(0), (PixelRect{1, 1, 7, 7})) << "corner handles fill the band's corners";
  EXPECT_EQ(f.HitTest(50, 50), 8) << "inner mode: the whole outline drags the frame";
  EXPECT_EQ(f.BandFills().size(), 4u);
  EXPECT_TRUE(f.SetRect({0, 0, 10, 30}));
  EXPECT_FALSE(f.SetRect({0, 0, 10, 30})) << "the same rectangle is not laid out again";
  EXPECT_EQ(f.BandFills(), (std::vector<PixelRect>{{1, 1, 9, 29}})) << "too small for strips: one fill";
}
