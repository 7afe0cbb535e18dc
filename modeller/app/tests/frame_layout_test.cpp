#include <gtest/gtest.h>

#include "modeller/app/frame_layout.hpp"

namespace modeller {
namespace {

constexpr std::array<int, 2> kScreen{1920, 1080};

struct FrameLayoutTest : ::testing::Test {
  void Put(const std::string& suffix, const std::string& text) { store.WriteText("Layout", "Layout" + suffix, text); }
  FrameLayoutSettings Loaded(std::array<int, 2> screen = kScreen) {
    FrameLayoutSettings layout;
    layout.Load(store, "Layout", "Layout", screen);
    return layout;
  }
  MemoryProfileStore store;
};

TEST_F(FrameLayoutTest, SavedLayoutComesBackOnTheSameScreenWithoutTheMonitor) {
  FrameLayoutSettings saved;
  saved.frame = {44, 0, 1, -1, -1, -1, -1, 10, 20, 810, 620};
  saved.objects_manager_shown = 0;
  saved.monitor_shown = 1;
  saved.splitter_position = 250;
  saved.panel_types = {6, 5, 1, 3};
  saved.panel_layout = 2;
  saved.control_bar_shown = 0;
  saved.tool_bars = "Main 1 57603:0;Painting 0";
  saved.Save(store, "Layout", "Layout", kScreen);
  EXPECT_EQ(*store.ReadText("Layout", "Layout-Frame"), "44 0 1 -1 -1 -1 -1 10 20 810 620");
  const FrameLayoutSettings back = Loaded();
  EXPECT_TRUE(back.frame.IsSet());
  EXPECT_EQ(back.frame.right, 810);
  EXPECT_EQ(back.objects_manager_shown, 0);
  EXPECT_EQ(back.monitor_shown, 0);  // never opens by itself
  EXPECT_EQ(back.splitter_position, 250);
  EXPECT_EQ(back.panel_types, (std::array<std::int32_t, 4>{6, 5, 1, 3}));
  EXPECT_EQ(back.panel_layout, 2);
  EXPECT_EQ(back.control_bar_shown, 0);
  EXPECT_EQ(back.tool_bars, "Main 1 57603:0;Painting 0");
}

TEST_F(FrameLayoutTest, AnotherScreenSizeDropsThePlacementsAndShowsTheObjectsManager) {
  FrameLayoutSettings saved;
  saved.frame = {44, 0, 1, 0, 0, 0, 0, 10, 20, 810, 620};
  saved.objects_manager_shown = 0;
  saved.tool_bars = "Align 0";
  saved.Save(store, "Layout", "Layout", {1280, 1024});
  const FrameLayoutSettings back = Loaded();
  EXPECT_FALSE(back.frame.IsSet());
  EXPECT_EQ(back.objects_manager_shown, 1);
  EXPECT_EQ(back.tool_bars, "Align 0");  // the bars do not depend on the screen
}

TEST_F(FrameLayoutTest, DamagedEntriesTakeTheirDefaults) {
  Put("-ScreenSize", "1920 1080");
  Put("-Frame", "44 0 1 0 0 0 0 10 20 810");          // ten numbers
  Put("-ObjMgr", "44 0 1 0 0 0 0 10 20 810 620 7");   // twelve
  Put("-Monitor", "44 0 1 x 0 0 0 10 20 810 620");    // not a number
  Put("-PanelTypes", "3 5");                           // the first two panels only
  Put("-DefaultPanelTypes", "9 -1 2 6");               // no such views
  Put("-PanelLayoutIds", "7 0");                       // no such layout
  Put("-ControlBar", "");
  const FrameLayoutSettings back = Loaded();
  EXPECT_FALSE(back.frame.IsSet());
  EXPECT_FALSE(back.objects_manager.IsSet());
  EXPECT_FALSE(back.monitor.IsSet());
  EXPECT_EQ(back.panel_types, (std::array<std::int32_t, 4>{3, 5, 2, 6}));
  EXPECT_EQ(back.default_panel_types, (std::array<std::int32_t, 4>{0, 4, 2, 6}));
  EXPECT_EQ(back.panel_layout, 0);
  EXPECT_EQ(back.control_bar_shown, 1);
}

}  // namespace
}  // namespace modeller
