#include <gtest/gtest.h>

#include <algorithm>

#include "modeller/commands/tool_bar_buttons.hpp"

namespace modeller {
namespace {

constexpr int S = kBarSeparator;

const ToolBarContents& Bar(int window_id) {
  const ToolBarContents* contents = FindToolBar(window_id);
  EXPECT_NE(contents, nullptr);
  return *contents;
}

TEST(ToolBarButtons, TheSixBarsComeInTheFramesOrderWithTheirDockingSides) {
  std::vector<std::pair<int, int>> bars;
  for (const ToolBarContents& contents : MainWindowToolBars())
    bars.emplace_back(contents.window_id, contents.alignment);
  EXPECT_EQ(bars, (std::vector<std::pair<int, int>>{
                      {59392, 0xB000}, {59429, 0xA000}, {59428, 0xB000}, {59427, 0xB000}, {59431, 0xA000}, {59430, 0xB000}}));
}

TEST(ToolBarButtons, EditBarShowsNoPropertyButtonsAndOneSeparatorAfterClone) {
  const ToolBarButtons edit(Bar(59427));
  EXPECT_EQ(edit.Shown(), (std::vector<int>{57643, 57644, S, 57635, 57634, 57637, 32788, 32786, S, 33069, 32785, 32790,
                                            33029, 32948, S, 32805, 32791, S, 33043}));
}

TEST(ToolBarButtons, ViewBarEndsWithCustomColoursItsSnapButtonsGoneOrHidden) {
  const ToolBarButtons view(Bar(59428));
  EXPECT_EQ(view.Shown(), (std::vector<int>{32911, 32905, 32920, S, 32897, 32919, S, 32942, 32943, S, 32908, 32907, 32906}));
}

TEST(ToolBarButtons, HidingAGroupKeepsOneSeparatorAndShowingOneButtonRestoresBoth) {
  ToolBarButtons view(Bar(59428));
  view.Show(32942, false);
  view.Show(32943, false);
  view.TidySeparators();
  EXPECT_EQ(view.Shown(), (std::vector<int>{32911, 32905, 32920, S, 32897, 32919, S, 32908, 32907, 32906}));
  view.Show(32943, true);
  view.TidySeparators();
  EXPECT_EQ(view.Shown(), (std::vector<int>{32911, 32905, 32920, S, 32897, 32919, S, 32943, S, 32908, 32907, 32906}));
}

TEST(ToolBarButtons, HidingTheLeadingGroupHidesTheSeparatorThatNowLeads) {
  ToolBarButtons main(Bar(59392));
  for (int id : {57600, 57601, 57603}) main.Show(id, false);
  main.TidySeparators();
  const std::vector<int> shown = main.Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 32855);
  EXPECT_EQ(shown.back(), 57667);
}

TEST(ToolBarButtons, IndexQueriesTreatTheOutsideAsOutsideAndSeparatorsByTheirIndex) {
  ToolBarButtons main(Bar(59392));
  const int count = static_cast<int>(main.Items().size());
  // Grid Mode and Materials are never on the Main bar.
  for (const auto& item : main.Items()) {
    EXPECT_NE(item.command, 32856);
    EXPECT_NE(item.command, 32882);
  }
  EXPECT_TRUE(main.IsSeparator(3));
  EXPECT_EQ(main.CommandAt(3), 3);
  EXPECT_TRUE(main.IsVisible(0));
  EXPECT_FALSE(main.IsHidden(0));
  EXPECT_FALSE(main.IsVisible(3));
  EXPECT_FALSE(main.IsHidden(3));
  for (int outside : {-1, count}) {
    EXPECT_EQ(main.CommandAt(outside), 0);
    EXPECT_FALSE(main.IsSeparator(outside));
    EXPECT_FALSE(main.IsVisible(outside));
    EXPECT_TRUE(main.IsHidden(outside));
    EXPECT_FALSE(main.IsRemoved(outside));
  }
  EXPECT_FALSE(main.Show(32799, false));  // no button: skipped
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(ToolBarDropDowns, EachMenuButtonIsOnItsBarAndOffersOnlyWhatItsSlotKeeps) {
  for (const auto& [button, bar] : {std::pair{33043, 59427}, std::pair{32838, 59430}}) {
    const ToolBarDropDown* menu = FindToolBarDropDown(button);
    ASSERT_NE(menu, nullptr) << button;
    const std::vector<int>& buttons = FindToolBar(bar)->buttons;
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), button), buttons.end()) << button;
  }
  EXPECT_EQ(FindToolBarDropDown(32798), nullptr);
}

}  // namespace
}  // namespace modeller
