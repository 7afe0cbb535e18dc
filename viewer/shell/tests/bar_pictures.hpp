// The check of a bar button's picture, shared by the window tests of the viewer's bars.
#pragma once

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>

#include "platform/gui/button_pictures.hpp"
#include "shell/button_pictures.hpp"

namespace viewer::shell::testing {

// What a button shows: no letters and no blank (a drawing of some size, in more than one colour),
// and exactly its picture: the icon theme's for a standard action, else its SVG's rendering.
inline void ExpectShowsItsPicture(const wxBitmap& shown, int id, const char* bar) {
  ASSERT_TRUE(shown.IsOk()) << bar << " " << id;
  const wxImage image = shown.ConvertToImage();
  ASSERT_EQ(image.GetSize(), kBarButtonSize) << bar << " " << id;
  int covered = 0;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (!image.HasAlpha() || image.GetAlpha(x, y) >= 128) {
        ++covered;
        colours.insert(image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y));
      }
  EXPECT_GT(covered, 16) << bar << " " << id;
  EXPECT_GT(colours.size(), 1u) << bar << " " << id;
  const std::string_view svg = BarButtonPictureSvg(id);
  const wxImage expected = (svg.empty() ? BarButtonPicture(id) : gui::PictureAt(gui::SvgButtonPicture(svg, kBarButtonSize), kBarButtonSize))
                               .ConvertToImage();
  ASSERT_TRUE(expected.IsOk()) << bar << " " << id;
  ASSERT_EQ(expected.GetSize(), image.GetSize()) << bar << " " << id;
  const int bytes = 3 * image.GetWidth() * image.GetHeight();
  EXPECT_TRUE(std::equal(expected.GetData(), expected.GetData() + bytes, image.GetData())) << bar << " " << id;
}

}  // namespace viewer::shell::testing
