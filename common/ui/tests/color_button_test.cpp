#include "common/ui/color_button.hpp"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "tests/ui_support.hpp"

namespace {

using common::testing::UiFixture;

struct Clicks {
  int count = 0;
};

wxColour Swatch(const common::CColorButton& button, bool focused = false) {
  wxBitmap bitmap(80, 26, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  button.Draw(dc, wxRect(0, 0, 80, 26), focused, false);
  dc.SelectObject(wxNullBitmap);
  wxImage image = bitmap.ConvertToImage();
  // The middle of the swatch, left of the "..." part.
  return wxColour(image.GetRed(15, 13), image.GetGreen(15, 13), image.GetBlue(15, 13));
}

TEST_F(UiFixture, ChoosingAColourRepaintsTheSwatchAndTellsTheParent) {
  auto* button = new common::CColorButton(frame, 1500);
  Clicks clicks;
  frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { clicks.count += e.GetId() == 1500; });
  button->SetColor(0x0000FF);  // red as 0x00BBGGRR
  EXPECT_EQ(Swatch(*button), wxColour(255, 0, 0));
  prompt->colours = {0x00FF00u};  // green
  button->Click();
  EXPECT_EQ(prompt->last_initial_colour, 0x0000FFu);
  EXPECT_EQ(button->GetColor(), 0x00FF00u);
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(Swatch(*button), wxColour(0, 255, 0));
  // Cancel keeps the colour and the parent hears nothing.
  button->Click();
  EXPECT_EQ(button->GetColor(), 0x00FF00u);
  EXPECT_EQ(clicks.count, 1);
  // A display-only button passes the click on without asking.
  button->editable = false;
  std::size_t asked = prompt->colours.size();
  button->Click();
  EXPECT_EQ(clicks.count, 2);
  EXPECT_EQ(prompt->colours.size(), asked);
  common::DefaultCustomColors()[0] = 0x606060u;  // the scripted dialog kept green there
}

TEST_F(UiFixture, ADisabledButtonShowsAnEmptySwatch) {
  auto* button = new common::CColorButton(frame, 1501);
  button->SetColor(0xFF0000);  // blue
  EXPECT_EQ(Swatch(*button), wxColour(0, 0, 255));
  button->Disable();
  wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  EXPECT_EQ(Swatch(*button), wxColour(face.Red(), face.Green(), face.Blue()));
}

TEST_F(UiFixture, ButtonsShareTheDefaultCustomColoursUnlessGivenTheirOwn) {
  auto* first = new common::CColorButton(frame, 1502);
  auto* second = new common::CColorButton(frame, 1503);
  EXPECT_EQ(common::DefaultCustomColors()[0], 0x606060u);
  EXPECT_EQ(common::DefaultCustomColors()[4], 0xE9C227u);  // (39, 194, 233)
  prompt->colours = {0x123456u};  // the scripted dialog also keeps it as custom colour 0
  first->Click();
  prompt->colours = {std::nullopt};
  second->Click();
  ASSERT_NE(prompt->last_custom_colours, nullptr);
  EXPECT_EQ((*prompt->last_custom_colours)[0], 0x123456u);
  common::CustomColors own{};
  second->SetCustomColors(&own);
  prompt->colours = {std::nullopt};
  second->Click();
  EXPECT_EQ(prompt->last_custom_colours, &own);
  common::DefaultCustomColors()[0] = 0x606060u;
}

}  // namespace
