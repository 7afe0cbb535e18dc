#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/window_picture.hpp"

namespace window_picture_test {

using gui::testing::WxSession;

// The picture once the display has settled on it: two reads 20 ms apart agree.
wxImage SettledPicture(wxWindow& window) {
  wxImage last;
  for (int i = 0; i < 50; ++i) {
    WxSession::Pump();
    wxMilliSleep(20);
    wxImage now = gui::ClientAreaPicture(window);
    if (now.IsOk() && last.IsOk() && now.GetSize() == last.GetSize() &&
        std::equal(now.GetData(), now.GetData() + 3 * now.GetWidth() * now.GetHeight(), last.GetData()))
      return now;
    last = std::move(now);
  }
  return last;
}

wxColour Middle(const wxImage& picture) {
  const int x = picture.GetWidth() / 2, y = picture.GetHeight() / 2;
  return {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
}

// Every read shows the window as it is now: the second colour after the first, not the first
// read's screen again.
TEST(WindowPicture, EachReadShowsTheWindowAsItIsNow) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "picture", wxPoint(20, 20), wxSize(160, 120));
  auto* panel = new wxPanel(frame);
  panel->SetBackgroundColour(wxColour(200, 30, 30));
  frame->Show();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return panel->IsShownOnScreen() && panel->GetClientSize().x > 20; }));
  const wxImage red = SettledPicture(*panel);
  ASSERT_TRUE(red.IsOk());
  EXPECT_EQ(red.GetSize(), panel->GetClientSize());
  EXPECT_EQ(Middle(red), wxColour(200, 30, 30));
  panel->SetBackgroundColour(wxColour(30, 30, 200));
  panel->Refresh();
  EXPECT_EQ(Middle(SettledPicture(*panel)), wxColour(30, 30, 200));
  frame->Destroy();
  WxSession::Pump();
}

}  // namespace window_picture_test
