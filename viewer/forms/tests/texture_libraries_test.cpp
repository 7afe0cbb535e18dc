// The texture libraries dialog's rows and rules.
#include "forms/texture_libraries.hpp"

#include <gtest/gtest.h>

#include "common/appearance/textures_container.hpp"
#include "common/testing/temp_folder.hpp"

namespace viewer::forms {
namespace {

TEST(TextureLibraries, LoadedThenMissedAndTheStandardLibraryStaysOpen) {
  const common::testing::TempFolder tmp;
  common::CTexturesLibsContainer textures(nullptr, nullptr, nullptr, tmp.path());
  common::CTexturesLib* made = textures.CreateLibrary();
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(textures.SaveLibraryAs(made, tmp / "Standard.txl"));
  ASSERT_TRUE(textures.CloseLibrary(made));
  common::CTexturesLib* standard = textures.OpenLibrary(tmp / "Standard.txl", true, true, false);
  ASSERT_NE(standard, nullptr);
  common::CTexturesLib* other = textures.CreateLibrary();
  // An object names a library that is not open (as an appearance holds it).
  const common::Ref<common::CTexture> named(textures.FindTexture("Gone/wood"));
  const std::vector<TextureLibraryRow> rows = TextureLibraryRows(textures);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].status, "Loaded");
  EXPECT_EQ(rows[1].library, other);
  EXPECT_EQ(rows[2].name, "Gone");
  EXPECT_EQ(rows[2].status, "Missed");
  EXPECT_FALSE(CanCloseLibrary(&rows[0]));  // the standard library
  EXPECT_TRUE(CanCloseLibrary(&rows[1]));
  EXPECT_FALSE(CanCloseLibrary(&rows[2]));
  EXPECT_FALSE(CanCloseLibrary(nullptr));
  EXPECT_EQ(ProposedLibraryFile(&rows[2]), "Gone.txl");
  EXPECT_EQ(ProposedLibraryFile(&rows[1]), "");
}

}  // namespace
}  // namespace viewer::forms
