#include "common/ui/dialog_layout.hpp"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/panel.h>

#include "tests/ui_support.hpp"

namespace {

using common::testing::UiFixture;
using namespace common;

TEST_F(UiFixture, AnchoredControlsKeepTheirDistancesWhenTheParentGrows) {
  auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  struct Case {
    int id, flags;
    wxRect after;  // the panel grows by 100 x 50 from 300 x 200
  } cases[] = {
      {2001, kRightToRight | kLeftToRight | kTopToTop | kBottomToTop, wxRect(110, 10, 80, 20)},  // moves right
      {2002, kLeftToLeft | kRightToRight, wxRect(10, 40, 180, 20)},                              // stretches
      {2003, kTopToTop | kBottomToBottom, wxRect(10, 70, 80, 70)},                              // stretches down
      {2004, 0, wxRect(10, 100, 80, 20)},                                                        // stays
      {2005, kLeftToLeft | kLeftToRight | kRightToRight, wxRect(110, 130, 80, 20)},              // right governs
  };
  int y = 10;
  for (const Case& c : cases) {
    new wxButton(panel, c.id, "b", wxPoint(10, y), wxSize(80, 20));
    y += 30;
  }
  TDlgLayout layout;
  layout.Init();
  layout.AttachList(panel, {{2001, cases[0].flags}, {9999, kLeftToRight}, {2002, cases[1].flags},
                            {2003, cases[2].flags}, {2004, 0}, {2005, cases[4].flags}});
  panel->SetSize(400, 250);
  ASSERT_TRUE(layout.Apply());
  for (const Case& c : cases) EXPECT_EQ(panel->FindWindow(c.id)->GetRect(), c.after) << c.id;
  layout.SetDisplacement(0, 5);
  layout.Apply();
  EXPECT_EQ(panel->FindWindow(2004)->GetRect(), wxRect(10, 105, 80, 20));
  layout.Clear();
  EXPECT_FALSE(layout.Apply());
}

TEST_F(UiFixture, ARangeTakesTheControlAndTheSiblingsAfterIt) {
  auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  new wxButton(panel, 2101, "a", wxPoint(10, 10), wxSize(50, 20));
  new wxButton(panel, 2102, "b", wxPoint(10, 40), wxSize(50, 20));
  new wxButton(panel, 2103, "c", wxPoint(10, 70), wxSize(50, 20));
  TDlgLayout layout;
  ASSERT_TRUE(layout.AttachRange(panel, 2102, 1, kLeftToRight | kRightToRight));
  panel->SetSize(320, 200);
  layout.Apply();
  EXPECT_EQ(panel->FindWindow(2101)->GetPosition(), wxPoint(10, 10));
  EXPECT_EQ(panel->FindWindow(2102)->GetPosition(), wxPoint(30, 40));
  EXPECT_EQ(panel->FindWindow(2103)->GetPosition(), wxPoint(10, 70));
  EXPECT_FALSE(layout.AttachRange(panel, 4242, -1, 0));
}

}  // namespace
