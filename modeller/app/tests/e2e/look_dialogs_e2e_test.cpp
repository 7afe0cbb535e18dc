// Painting through the built `boardwise`, scripted: the visual properties dialog picks a colour
// from one block and paints it on a face of another, turned in the model; the saved project,
// read back by the project reader, holds the colour on the block's own face.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/appearance/texture_images.hpp"
#include "common/appearance/textures.hpp"
#include "common/appearance/visual_props.hpp"
#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "numkit_testing/program_runner.hpp"

namespace modeller {
namespace look_dialogs_e2e_test {

namespace fs = std::filesystem;

constexpr std::uint32_t kRed = 0x0000FF, kGrey = 0x808080;

struct LookDialogs : e2e::ProgramSession {
  LookDialogs() : ProgramSession("look-dialogs-e2e-") {}
};

void AddBlock(CKelviaDoc& doc, const char* name, std::uint32_t colour, const common::CTransform& at) {
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  block->SetName(name);
  const double size[3] = {0.02, 0.01, 0.03};
  block->SetSize(size);
  block->SetTransform(at);
  block->GetVisualProps()->SetColor(colour);
  doc.GetRoot()->GetInterior()->AddChild(block.get());
}

// Local x of "Turned" along world -y: the face clicked at the world's y minimum (2) is its own
// x maximum. Cancel of the first dialog keeps the picked colour in the paint list but stores
// nothing; the second's OK stores one face, and a later Cancel takes back what its Apply stored.
TEST_F(LookDialogs, APickedColourIsPaintedOnTheTurnedBlocksOwnFace) {
  {
    CAppContext app;
    CKelviaDoc doc(app);
    doc.InitNewDocument();
    AddBlock(doc, "Source", kRed, {});
    common::CTransform turned;
    turned.Rot.index = {1, 0, 2};
    turned.Rot.sign = {1, -1, 1};
    turned.Trans = {0.05, 0.05, 0};
    AddBlock(doc, "Turned", kGrey, turned);
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
  const auto run = Script(
      "open p.hcb\ncurrent Interior/Source\ncommand 32806\npress 32934\nchoose 10808 0\npress 2\n"
      "current Interior/Turned\ncommand 32806\npress 32931\nchoose 10808 2\npress 1\nsave painted.hcb\n"
      "command 32806\npress 32931\nchoose 10808 6\npress 10017\npress 2\nsave cancelled.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("Visual Properties"), std::string::npos) << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "cancelled.hcb"));
  const auto look = [&saved](const char* name) {
    auto* comp = saved.GetRoot()->GetInterior()->FindChildByName(name)->AsCompObj();
    return dynamic_cast<const common::CVisualPropsFaced*>(comp->GetVisualProps());
  };
  ASSERT_NE(look("Turned"), nullptr);
  ASSERT_TRUE(look("Turned")->IsPerFace());
  for (int n = 0; n < 6; ++n) EXPECT_EQ(look("Turned")->GetFace(n / 2, n % 2).colour, n == 1 ? kRed : kGrey) << n;
  ASSERT_NE(look("Source"), nullptr);
  EXPECT_FALSE(look("Source")->IsPerFace());
  EXPECT_EQ(look("Source")->GetColor(), kRed);
  EXPECT_TRUE(saved.GetRoot()->GetInterior()->FindChildByName("Turned")->HasFlags(0x40000));  // shown in its own colours

}

// Notes from Edit: the typed text is stored and the reopened project holds
// it; Cancel stores nothing; a text cleared removes the notes object.
TEST_F(LookDialogs, NotesAreStoredKeptOnCancelAndGoWhenCleared) {
  {
    CAppContext app;
    CKelviaDoc doc(app);
    doc.InitNewDocument();
    AddBlock(doc, "Block", kGrey, {});
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
  const auto run = Script(
      "open p.hcb\ncurrent Interior/Block\ncommand 32793\nfield 10274 \"Fan side, keep clear\"\npress 1\nsave noted.hcb\n"
      "command 32793\nfield 10274 other\npress 2\nsave kept.hcb\n"
      "command 32793\nfield 10274 \"\"\npress 1\nsave cleared.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  const auto notes_of = [this](const char* file) -> std::optional<std::string> {
    CAppContext app;
    CKelviaDoc saved(app);
    EXPECT_TRUE(saved.OpenProject((work / file).string())) << saved.OpenRefusal();
    if (saved.GetRoot() == nullptr) return std::nullopt;
    const CNodeNotes* notes = saved.GetRoot()->GetInterior()->FindChildByName("Block")->GetNotes();
    if (notes == nullptr) return std::nullopt;
    return notes->GetText();
  };
  EXPECT_EQ(notes_of("noted.hcb"), std::optional<std::string>("Fan side, keep clear"));
  EXPECT_EQ(notes_of("kept.hcb"), std::optional<std::string>("Fan side, keep clear"));
  EXPECT_EQ(notes_of("cleared.hcb"), std::nullopt);
}

// File → Properties on a project: the five texts typed are in the saved project; Cancel keeps
// what was there.
TEST_F(LookDialogs, ProjectPropertiesAreStoredInTheSavedProject) {
  {
    CAppContext app;
    CKelviaDoc doc(app);
    doc.InitNewDocument();
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
  const auto run = Script(
      "open p.hcb\ncommand 32814\nfield 10073 \"Board A\"\nfield 10072 Cooling\nfield 10069 Kim\nfield 10071 \"Acme Ltd\"\n"
      "field 10070 \"First pass\"\npress 1\ncommand 32814\nfield 10073 Other\npress 2\nsave props.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "props.hcb"));
  const CDocProperties* p = saved.GetDocProperties();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ((std::vector<std::string>{p->title, p->subject, p->author, p->company, p->comments}),
            (std::vector<std::string>{"Board A", "Cooling", "Kim", "Acme Ltd", "First pass"}));
}

// Select texture by its command: a picture imported into a new library, the library saved, and
// Select puts the texture first among the recent paintings, so that painting the whole block
// gives it the texture; the saved project names it. A line without a selection is refused.
TEST_F(LookDialogs, ASelectedTextureIsWhatTheNextPaintingPaints) {
  {
    CAppContext app;
    CKelviaDoc doc(app);
    doc.InitNewDocument();
    AddBlock(doc, "Block", kGrey, {});
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
  common::RgbImage picture{8, 4, std::vector<std::uint8_t>(8 * 4 * 3, 0)};
  for (std::size_t i = 1; i < picture.pixels.size(); i += 3) picture.pixels[i] = 200;
  const std::vector<std::uint8_t> bmp = common::EncodeBmp(picture);
  std::ofstream(work / "green.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                             static_cast<std::streamsize>(bmp.size()));
  const auto run = Script(
      "open p.hcb\ncurrent Interior/Block\ncommand 32937\ntextures new\ntextures import green.bmp missing.bmp\n"
      "textures saveas walls.txl\ntextures select 0\ntextures ok\ncommand 32806\npress 32931\nchoose 10808 6\npress 1\nsave painted.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("1 textures, 1 selected"), std::string::npos) << Log();  // the unreadable file adds nothing
  EXPECT_TRUE(fs::exists(work / "walls.txl"));
  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "painted.hcb"));
  const common::CVisualProps* look = saved.GetRoot()->GetInterior()->FindChildByName("Block")->AsCompObj()->GetVisualProps();
  const auto* solid = dynamic_cast<const common::CVisualPropsSolid*>(look);
  ASSERT_NE(solid, nullptr);
  ASSERT_NE(solid->GetTexture(), nullptr);
  EXPECT_EQ(solid->GetTexture()->name(), "green");

  const auto refused = Script("open p.hcb\ncommand 32937\ntextures ok\n");
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(Log().find("no texture selected"), std::string::npos) << Log();
}

// Internal Settings by its command: OK and Cancel leave the project as it was, to the last byte
// of its JSON form.
TEST_F(LookDialogs, InternalSettingsChangeNothing) {
  {
    CAppContext app;
    CKelviaDoc doc(app);
    doc.InitNewDocument();
    AddBlock(doc, "Block", kRed, {});
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
  const auto run = Script("open p.hcb\njson before.json\ncommand 32849\npress 1\ncommand 32849\npress 2\njson after.json\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("Internal Settings"), std::string::npos) << Log();
  const std::string before = common::testing::ReadAll((work / "before.json").string());
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(common::testing::ReadAll((work / "after.json").string()), before);
}

// Selection → Painting...: the two selected blocks take the one look; the block left out keeps its.
TEST_F(LookDialogs, SelectionPaintingGivesTheSelectionOneLook) {
  {
    CAppContext app;
    CKelviaDoc doc(app);
    doc.InitNewDocument();
    common::CTransform at;
    AddBlock(doc, "Source", kRed, at);
    at.Trans = {0.05, 0, 0};
    AddBlock(doc, "A", kGrey, at);
    at.Trans = {0.1, 0, 0};
    AddBlock(doc, "B", kGrey, at);
    at.Trans = {0.15, 0, 0};
    AddBlock(doc, "Left", kGrey, at);
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
  const auto run = Script(
      "open p.hcb\ncurrent Interior/Source\ncommand 32806\npress 32934\nchoose 10808 0\npress 2\n"
      "select Interior/A\nselect Interior/B\ncommand 32804\npress 32931\nchoose 10808 6\npress 1\nsave selection.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "selection.hcb"));
  const auto colour = [&saved](const char* name) {
    return saved.GetRoot()->GetInterior()->FindChildByName(name)->AsCompObj()->GetVisualProps()->GetColor();
  };
  EXPECT_EQ(colour("A"), kRed);
  EXPECT_EQ(colour("B"), kRed);
  EXPECT_EQ(colour("Left"), kGrey);
}

}  // namespace look_dialogs_e2e_test
}  // namespace modeller
