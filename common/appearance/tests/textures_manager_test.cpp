// The texture chooser's rules without a window: thumbnail and preview sizes, the scale's check,
// the tree of libraries and folders with its state kept between openings, imports selecting
// what they added, and what a read-only library leaves enabled.
#include "common/appearance/textures_manager.hpp"

#include <gtest/gtest.h>

#include "common/appearance/tests/texture_fixtures.hpp"

namespace common {
namespace textures_manager_test {

namespace tc = textures_controls;
using testing::TextureWorld;
using testing::WritePicture;

TEST(TexturesManager, ThumbnailsKeepSmallPicturesAndShrinkLargeOnesCentred) {
  struct Case {
    int w, h;
    PictureFit fit;
  } cases[] = {
      {40, 30, {40, 30, 12, 17}}, {200, 100, {64, 32, 0, 16}}, {100, 200, {32, 64, 16, 0}},
      {64, 64, {64, 64, 0, 0}},   {65, 64, {64, 63, 0, 0}},    {300, 2, {64, 0, 0, 32}},
  };
  for (const Case& c : cases) {
    const PictureFit fit = FitThumbnail(c.w, c.h);
    EXPECT_EQ((std::array<int, 4>{fit.width, fit.height, fit.left, fit.top}),
              (std::array<int, 4>{c.fit.width, c.fit.height, c.fit.left, c.fit.top}))
        << c.w << " x " << c.h;
  }
  // The preview grows small pictures too.
  const PictureFit preview = FitPreview(100, 50);
  EXPECT_EQ(preview.width, 367);
  EXPECT_EQ(preview.height, 183);
}

TEST(TexturesManager, TheScaleIsCheckedOnlyWhileTheTextureIsNotStretched) {
  struct Case {
    bool stretch;
    const char* text;
    const char* refusal;  // none: taken
  } cases[] = {
      {false, "0", "Please enter a number greater than or equal to 0.01."},
      {false, "150", "Please enter a number less than or equal to 100."},
      {false, "0.01", nullptr},
      {false, "100", nullptr},
      {false, "2 m", "Please enter a number"},
      {true, "0", nullptr},
      {true, "not a number", nullptr},
  };
  for (const Case& c : cases) {
    double tile = -1;
    const auto refused = CheckTextureMapping(c.stretch, c.text, tile);
    EXPECT_EQ(refused.value_or(""), c.refusal != nullptr ? c.refusal : "") << c.text;
    if (c.refusal == nullptr && !c.stretch) EXPECT_DOUBLE_EQ(tile, std::stod(c.text));
  }
}

// A new library, a folder in it, three files imported (one unreadable): the two textures are
// selected; the buttons follow the selection; the state comes back at the next opening.
TEST(TexturesManager, ImportsSelectWhatTheyAddedAndTheTreeStateComesBack) {
  TextureWorld w;
  TexturesTreeState state;
  CTexturesFolder* folder = nullptr;
  {
    CTexturesManager m(w.c(), state);
    ASSERT_TRUE(m.NewLibrary());
    ASSERT_NE(m.CurrentLibrary(), nullptr);
    EXPECT_EQ(m.Tree().size(), 1u);
    EXPECT_TRUE(m.Tree()[0].expanded);
    EXPECT_FALSE(m.IsEnabled(tc::kDelete));  // a library's top folder is no folder to delete
    ASSERT_TRUE(m.NewFolder());
    folder = m.CurrentFolder();
    ASSERT_NE(folder, m.CurrentLibrary());
    EXPECT_EQ(m.Tree().size(), 2u);
    EXPECT_EQ(m.Tree()[1].depth, 1);
    WriteAll(w.tmp / "broken.png", "not a picture");
    const auto added = m.Import({WritePicture(w.tmp, "wood.bmp", 200, 100), w.tmp / "broken.png",
                                 WritePicture(w.tmp, "stone.bmp", 40, 30, 1)});
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(m.List().size(), 2u);
    EXPECT_EQ(m.Selection(), added);
    m.SetFocus(CTexturesManager::Focus::kList);
    EXPECT_TRUE(m.IsEnabled(tc::kSelect));
    EXPECT_TRUE(m.IsEnabled(tc::kDelete));
    EXPECT_FALSE(m.IsEnabled(tc::kPreview));  // one at a time
    EXPECT_FALSE(m.IsEnabled(tc::kProperties));
    m.SelectRows({1});
    EXPECT_TRUE(m.IsEnabled(tc::kPreview));
    ASSERT_TRUE(m.SetMapping(false, 2.5));
    EXPECT_EQ(m.Selection(), std::vector<CTexture*>{m.List()[1]});  // still chosen
    EXPECT_FALSE(m.List()[1]->stretch());
    EXPECT_DOUBLE_EQ(m.List()[1]->tileSize(), 2.5);
    EXPECT_TRUE(m.RenameRow(0, "oak"));
    EXPECT_EQ(m.List()[0]->name(), "oak");
    m.SetExpanded(m.TreeIndexOf(folder), true);
    m.RememberTreeState();
  }
  CTexturesManager again(w.c(), state);
  EXPECT_EQ(again.CurrentFolder(), folder);
  ASSERT_EQ(again.Tree().size(), 2u);
  EXPECT_TRUE(again.Tree()[0].expanded);
  EXPECT_TRUE(again.Tree()[1].expanded);
  EXPECT_EQ(again.List().size(), 2u);
  EXPECT_TRUE(again.Selection().empty());
  // The folder deleted from the tree: its parent is selected.
  ASSERT_TRUE(again.Delete());
  EXPECT_EQ(again.CurrentFolder(), again.CurrentLibrary());
  EXPECT_EQ(again.Tree().size(), 1u);
}

// A library opened read-only: no folder, import, delete or rename; Select still works.
TEST(TexturesManager, AReadOnlyLibraryOnlyLetsTexturesBeChosen) {
  TextureWorld maker;
  CTexturesLib* made = maker.c().CreateLibrary();
  ASSERT_NE(maker.c().AddTextureFromFile(*made, WritePicture(maker.tmp, "wood.bmp", 8, 8)), nullptr);
  ASSERT_TRUE(maker.c().SaveLibraryAs(made, maker.tmp / "Lib.txl"));
  TextureWorld w;
  TexturesTreeState state;
  CTexturesManager m(w.c(), state);
  ASSERT_TRUE(m.OpenLibrary(maker.tmp / "Lib.txl", true));
  EXPECT_EQ(m.Tree()[0].text, "Lib - [" + std::string(maker.tmp / "Lib.txl") + "]");
  ASSERT_EQ(m.List().size(), 1u);
  m.SetFocus(CTexturesManager::Focus::kList);
  m.SelectRows({0});
  for (int id : {tc::kNewFolder, tc::kImport, tc::kDelete, tc::kProperties, tc::kMenuRename, tc::kSaveLibrary})
    EXPECT_FALSE(m.IsEnabled(id)) << id;
  for (int id : {tc::kSelect, tc::kPreview, tc::kCloseLibrary}) EXPECT_TRUE(m.IsEnabled(id)) << id;
  EXPECT_FALSE(m.CanRenameRow(0));
  EXPECT_FALSE(m.RenameRow(0, "oak"));
  EXPECT_TRUE(m.Import({WritePicture(w.tmp, "stone.bmp", 8, 8)}).empty());
  EXPECT_EQ(m.List().size(), 1u);
  ASSERT_TRUE(m.CloseLibrary());
  EXPECT_TRUE(m.Tree().empty());
  EXPECT_EQ(m.CurrentFolder(), nullptr);
}

}  // namespace textures_manager_test
}  // namespace common
