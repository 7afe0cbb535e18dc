#include "common/ui/sketch_picture.hpp"

#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include "tests/ui_support.hpp"

namespace sketch_picture_test {

using common::SketchMark;
using common::testing::UiFixture;
using Kind = SketchMark::Kind;

// 120 x 120 pixels: one sketch unit a pixel, from (10, 10).
wxImage Draw(const common::Sketch& sketch) {
  wxBitmap bitmap(120, 120, 24);
  {
    wxMemoryDC memory(bitmap);
    wxGCDC dc(memory);
    common::PaintSketch(dc, sketch, {120, 120});
  }
  return bitmap.ConvertToImage();
}

// Whether a pixel of `c` lies within one pixel of (x, y): the pens are two pixels wide.
bool Near(const wxImage& image, int x, int y, const wxColour& c) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (image.GetRed(x + dx, y + dy) == c.Red() && image.GetGreen(x + dx, y + dy) == c.Green() &&
          image.GetBlue(x + dx, y + dy) == c.Blue())
        return true;
  return false;
}

TEST_F(UiFixture, ASketchDrawsItsOutlinesOpeningsAndDimensionsWhereItsUnitsPutThem) {
  const wxImage image = Draw({{Kind::kOpening, 60, 20, 90, 40},
                              {Kind::kOutline, 10, 10, 90, 90},
                              {Kind::kDimension, 10, 95, 90, 95, ""}});
  EXPECT_TRUE(Near(image, 3, 3, common::kSketchBackground)) << "outside the margin";
  EXPECT_TRUE(Near(image, 20, 60, common::kSketchOutline)) << "the outline's left side at x = 10";
  EXPECT_TRUE(Near(image, 60, 100, common::kSketchOutline)) << "its bottom at y = 90";
  EXPECT_TRUE(Near(image, 85, 40, common::kSketchOpening)) << "inside the opening";
  EXPECT_TRUE(Near(image, 60, 105, common::kSketchDimension)) << "the dimension line at y = 95";
  EXPECT_TRUE(Near(image, 50, 70, common::kSketchBackground)) << "inside the outline, no opening";
}

}  // namespace sketch_picture_test
