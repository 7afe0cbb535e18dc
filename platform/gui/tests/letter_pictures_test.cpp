#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "platform/gui/letter_pictures.hpp"
#include "platform/gui/testing/wx_session.hpp"

namespace {

using gui::testing::WxSession;

std::vector<unsigned char> Pixels(const wxBitmap& b) {
  const wxImage image = b.ConvertToImage();
  return {image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight()};
}

bool AllOf(const std::vector<unsigned char>& pixels, const wxColour& c) {
  for (std::size_t i = 0; i < pixels.size(); i += 3)
    if (pixels[i] != c.Red() || pixels[i + 1] != c.Green() || pixels[i + 2] != c.Blue()) return false;
  return true;
}

TEST(LetterPictures, EachMarkAndGroundHasItsOwnPictureWhichACallerDrawingOnItsCopyLeavesAlone) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  const wxColour grey(192, 192, 192), sand(212, 208, 200);
  struct Case {
    const char* mark;
    wxColour ground;
  };
  const Case cases[] = {{"Sv", grey}, {"Sv", sand}, {"OM", grey}, {"", grey}, {"", sand}};
  std::vector<std::vector<unsigned char>> first;
  for (const Case& c : cases) {
    const wxBitmap b = gui::LetterPicture(c.mark, c.ground);
    ASSERT_TRUE(b.IsOk());
    EXPECT_EQ(b.GetWidth(), 16);
    EXPECT_EQ(b.GetHeight(), 15);
    const std::vector<unsigned char> pixels = Pixels(b);
    EXPECT_EQ(pixels[0], c.ground.Red()) << c.mark;
    EXPECT_EQ(pixels[1], c.ground.Green()) << c.mark;
    EXPECT_EQ(pixels[2], c.ground.Blue()) << c.mark;
    // Letters leave dark pixels on the ground; no mark leaves the ground alone.
    EXPECT_EQ(AllOf(pixels, c.ground), std::string(c.mark).empty()) << c.mark;
    first.push_back(pixels);
  }
  EXPECT_NE(first[0], first[2]);  // another mark on the same ground

  // A caller that draws on the picture it was given changes its own copy only.
  wxBitmap mine = gui::LetterPicture("Sv", grey);
  {
    wxMemoryDC dc(mine);
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
  }
  EXPECT_TRUE(AllOf(Pixels(mine), *wxRED));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Pixels(gui::LetterPicture(cases[i].mark, cases[i].ground)), first[i]) << cases[i].mark;
}

}  // namespace
