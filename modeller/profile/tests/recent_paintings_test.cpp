#include "modeller/profile/recent_paintings.hpp"

#include <gtest/gtest.h>

namespace modeller {
namespace {

// Counts the lists' broadcasts.
struct Hints : IUpdateListener {
  void OnUpdate(const void*, std::uint64_t hint, CNodeObj*) override {
    if (hint & kRecentPaintingsHint) ++saved;
  }
  int saved = 0;
};

struct RecentPaintingsTest : ::testing::Test {
  RecentPaintingsTest() { app.Listeners().Add(&hints); }
  ~RecentPaintingsTest() override { app.Listeners().Remove(&hints); }
  std::vector<std::uint32_t> Colours() const {
    std::vector<std::uint32_t> c;
    for (std::size_t i = 0; i < list.Count(); ++i) c.push_back(list.IsTexture(i) ? 0xFFFFFFFF : list.GetColor(i));
    return c;
  }
  CAppContext app;
  CAppProfile profile;
  Hints hints;
  CMruPainting list{app, profile};
};

TEST_F(RecentPaintingsTest, NewestFirstWithoutTwinsAndAtMostTen) {
  for (std::uint32_t c : {1u, 2u, 3u, 4u}) list.AddColor(c);
  EXPECT_EQ(Colours(), (std::vector<std::uint32_t>{4, 3, 2, 1}));
  EXPECT_EQ(hints.saved, 4);
  // The first again: nothing, nothing written.
  list.AddColor(4);
  EXPECT_EQ(hints.saved, 4);
  // The fourth again moves to the front; the length stays.
  list.AddColor(1);
  EXPECT_EQ(Colours(), (std::vector<std::uint32_t>{1, 4, 3, 2}));
  // Black is a colour like any other.
  list.AddColor(0);
  EXPECT_EQ(Colours().front(), 0u);
  for (std::uint32_t c = 10; c < 20; ++c) list.AddColor(c);
  EXPECT_EQ(list.Count(), CMruPainting::kMaxEntries);
  EXPECT_EQ(Colours().front(), 19u);
  EXPECT_EQ(Colours().back(), 10u);
  // The profile holds what the list holds, colour entries with empty paths.
  EXPECT_EQ(profile.paintingColours.size(), 10u);
  EXPECT_EQ(profile.paintingColours.front(), 19);
  EXPECT_EQ(profile.paintingTextures, std::vector<std::string>(10));
}

TEST_F(RecentPaintingsTest, PickingAnEntryMakesItTheNewest) {
  for (std::uint32_t c : {1u, 2u, 3u, 4u, 5u}) list.AddColor(c);
  const int saved = hints.saved;
  list.MoveToFront(3);
  EXPECT_EQ(Colours(), (std::vector<std::uint32_t>{2, 5, 4, 3, 1}));
  EXPECT_EQ(hints.saved, saved + 1);
  list.MoveToFront(0);
  list.MoveToFront(5);
  EXPECT_EQ(hints.saved, saved + 1);
}

TEST_F(RecentPaintingsTest, LoadKeepsTheStoredOrderAndDropsTexturesNotOpen) {
  profile.paintingTextures = {"", "/libraries/gone.txl/Wood", "", ""};
  profile.paintingColours = {0x0000FF, 0, 0x00FF00, 0xFF0000, 0x123456};  // one more colour than paths
  list.Load();
  EXPECT_EQ(Colours(), (std::vector<std::uint32_t>{0x0000FF, 0x00FF00, 0xFF0000}));
  EXPECT_EQ(profile.paintingTextures, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(profile.paintingColours, (std::vector<std::int32_t>{0x0000FF, 0x00FF00, 0xFF0000}));
}

}  // namespace
}  // namespace modeller
