#include <gtest/gtest.h>

#include <wx/image.h>

#include "platform/gui/button_pictures.hpp"
#include "platform/gui/testing/wx_session.hpp"

namespace {

using gui::testing::WxSession;

// Pixels the picture covers (not transparent).
int CoveredPixels(const wxImage& image) {
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) n += !image.HasAlpha() || image.GetAlpha(x, y) > 128 ? 1 : 0;
  return n;
}

// Every standard action has the theme's picture at both sizes, and the pictures differ.
TEST(ButtonPictures, StandardActionsFromTheIconTheme) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  using gui::StandardPicture;
  const StandardPicture all[] = {StandardPicture::kNew,   StandardPicture::kOpen,   StandardPicture::kSave,
                                 StandardPicture::kCut,   StandardPicture::kCopy,   StandardPicture::kPaste,
                                 StandardPicture::kDelete, StandardPicture::kUndo,  StandardPicture::kRedo,
                                 StandardPicture::kPrint, StandardPicture::kHelp};
  for (int size : {16, 24}) {
    std::vector<wxImage> seen;
    for (StandardPicture p : all) {
      const wxBitmap b = gui::PictureAt(gui::StandardButtonPicture(p, wxSize(size, size)), wxSize(size, size));
      ASSERT_TRUE(b.IsOk()) << static_cast<int>(p) << " at " << size;
      EXPECT_EQ(b.GetWidth(), size);
      const wxImage image = b.ConvertToImage();
      EXPECT_GT(CoveredPixels(image), size * size / 10) << static_cast<int>(p) << " at " << size;  // not blank
      for (const wxImage& other : seen)
        EXPECT_FALSE(other.GetWidth() == image.GetWidth() &&
                     std::equal(other.GetData(), other.GetData() + 3 * size * size, image.GetData()))
            << static_cast<int>(p) << " at " << size;
      seen.push_back(image);
    }
  }
}

// An SVG picture is drawn at the size asked for: a red square in the middle of a 16 by 16 box.
TEST(ButtonPictures, SvgTextAtEachSize) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
                    R"(<rect x="4" y="4" width="8" height="8" fill="#ff0000"/></svg>)";
  for (int size : {16, 24}) {
    const wxBitmap b = gui::PictureAt(gui::SvgButtonPicture(svg, wxSize(size, size)), wxSize(size, size));
    ASSERT_TRUE(b.IsOk());
    ASSERT_EQ(b.GetWidth(), size);
    const wxImage image = b.ConvertToImage();
    const int mid = size / 2;
    EXPECT_EQ(image.GetRed(mid, mid), 255);
    EXPECT_EQ(image.GetGreen(mid, mid), 0);
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(1, 1), 0);  // outside the square: transparent
    EXPECT_EQ(image.GetAlpha(mid, mid), 255);
  }
  EXPECT_FALSE(gui::SvgButtonPicture("not a picture", wxSize(16, 16)).IsOk());
}

}  // namespace
