#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "platform/gui/testing/wx_session.hpp"
#include "views/palette/palette_legend.hpp"

namespace viewer {
namespace {

struct LegendPicture {
  wxImage image;
  int dark_rows_left = 0;  // rows left of the strip holding a dark (text or tick) pixel
};

LegendPicture DrawLegend(double min, double max) {
  wxBitmap bitmap(100, 200, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    DrawPaletteLegend(dc, wxRect(0, 0, 100, 200), CPalette::BuiltIn(0), min, max);
  }
  LegendPicture p{bitmap.ConvertToImage()};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 100 - kLegendStripWidth; ++x)
      if (p.image.GetRed(x, y) < 128) {
        ++p.dark_rows_left;
        break;
      }
  return p;
}

TEST(PaletteLegend, TheStripRunsFromTheFirstEntryAtTheBottomToTheLastAtTheTopBesideARuler) {
  gui::testing::WxSession session;
  ASSERT_TRUE(session.Started());
  const CPalette& p = CPalette::BuiltIn(0);
  const LegendPicture ranged = DrawLegend(0, 10);
  const auto at = [&](int y) {
    return PaletteColour{ranged.image.GetRed(90, y), ranged.image.GetGreen(90, y), ranged.image.GetBlue(90, y)};
  };
  EXPECT_EQ(at(199), p[0]);
  EXPECT_EQ(at(0), p[255]);
  EXPECT_EQ(at(199 - 100), p[static_cast<int>(255.0 * 100 / 199)]);
  EXPECT_GT(ranged.dark_rows_left, 20);  // labels and ticks

  // A zero-width range: one label in the middle rows, nothing near the ends.
  const LegendPicture flat = DrawLegend(5, 5);
  EXPECT_GT(flat.dark_rows_left, 3);
  EXPECT_LT(flat.dark_rows_left, 30);
  for (int y : {0, 10, 189, 199})
    for (int x = 0; x < 80; ++x) ASSERT_GE(flat.image.GetRed(x, y), 128) << x << "," << y;
}

}  // namespace
}  // namespace viewer
