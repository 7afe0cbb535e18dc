#include <gtest/gtest.h>

#include "modeller/commands/panel_layouts.hpp"

namespace modeller {
namespace {

TEST(PanelLayouts, FourPanelsMeetAtTheCentreCell) {
  const PanelRects p = LayOutPanels(0, {0, 0, 801, 601}, {});
  EXPECT_EQ(p, (PanelRects{PanelRect{0, 0, 400, 300}, {401, 0, 801, 300}, {0, 301, 400, 601}, {401, 301, 801, 601}}));
}

TEST(PanelLayouts, RightLargeStacksTheSmallPanelsOnTheLeft) {
  const PanelRects p = LayOutPanels(1, {0, 0, 900, 600}, {});
  EXPECT_EQ(p, (PanelRects{PanelRect{301, 0, 900, 600}, {0, 0, 300, 200}, {0, 201, 300, 400}, {0, 401, 300, 600}}));
}

TEST(PanelLayouts, BottomLargeAndTheTwoPanelLayoutsKeepTheUnusedPanels) {
  const PanelRects bottom = LayOutPanels(2, {0, 0, 900, 600}, {});
  EXPECT_EQ(bottom, (PanelRects{PanelRect{0, 201, 900, 600}, {0, 0, 300, 200}, {301, 0, 600, 200}, {601, 0, 900, 200}}));
  const PanelRects columns = LayOutPanels(3, {10, 20, 810, 620}, bottom);
  EXPECT_EQ(columns[0], (PanelRect{10, 20, 410, 620}));
  EXPECT_EQ(columns[1], (PanelRect{411, 20, 810, 620}));
  EXPECT_EQ(columns[2], bottom[2]);
  const PanelRects rows = LayOutPanels(4, {0, 0, 800, 600}, {});
  EXPECT_EQ(rows[1], (PanelRect{0, 301, 800, 600}));
  // A layout the window does not have moves nothing.
  EXPECT_EQ(LayOutPanels(7, {0, 0, 800, 600}, bottom), bottom);
  EXPECT_EQ(LayOutMaximised({0, 0, 800, 600}, 16)[3], (PanelRect{0, 16, 800, 600}));
}

TEST(PanelLayouts, CtrlTabGoesRoundThePanelsOfTheLayout) {
  struct Case {
    int layout, active;
    bool backward;
    int next;
  };
  for (const Case& c : {Case{3, 1, false, 0}, Case{3, 1, true, 0}, Case{0, 0, true, 3}, Case{0, 3, false, 0},
                        Case{0, 1, false, 2}, Case{9, 0, false, 0}})
    EXPECT_EQ(NextPanel(c.active, PanelCount(c.layout), c.backward), c.next) << c.layout << " " << c.active;
  EXPECT_EQ(PanelViewTypeName(6), "Perspective");
  EXPECT_EQ(PanelViewTypeName(7), "");
}

TEST(PanelLayouts, SwitchBarHasAButtonPerPanelAndIgnoresClicksItCannotPlace) {
  EXPECT_EQ(SwitchBarCaptions(2), (std::vector<std::string>{"Panel 1", "Panel 2"}));
  EXPECT_EQ(SwitchBarCaptions(4).back(), "Panel 4");
  EXPECT_EQ(SwitchButtonAt(0, 50, 2), 0);
  EXPECT_EQ(SwitchButtonAt(99, 50, 2), 1);
  EXPECT_EQ(SwitchButtonAt(100, 50, 2), -1);  // right of the last button
  EXPECT_EQ(SwitchButtonAt(10, 0, 4), -1);    // before the first size
}

}  // namespace
}  // namespace modeller
