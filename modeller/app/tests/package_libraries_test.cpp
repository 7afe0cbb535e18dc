// The application's IC package libraries: made at start-up with the built-in packages, the
// libraries the profile lists reopened in their order (one that does not open is told and
// dropped), and the list kept for the next start when the program ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "modeller/app/app_obj.hpp"
#include "modeller/profile/profile_store.hpp"
#include "modeller/model/libraries/materials_lib.hpp"
#include "modeller/objects/boards/pcb_lib.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "common/testing/temp_folder.hpp"
#include <fstream>

namespace modeller {
namespace {

namespace fs = std::filesystem;

TEST(PackageLibraries, TheProfileListReopensAtStartAndIsKeptAtTheEnd) {
  const common::testing::TempFolder temp("app-libs-");
  const fs::path folder = temp.path();
  const std::string first = (folder / "first.ipk").string(), second = (folder / "second.ipk").string(),
                    missing = (folder / "missing.ipk").string();
  MemoryProfileStore store;
  {
    CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"), &store);
    EXPECT_EQ(app.ChipsLibraries().GetCount(), 1);
    EXPECT_EQ(app.ChipsLibraries().BuiltIn()->GetFolder(2)->GetItemCount(), 185);
    for (const std::string& path : {first, second}) {
      app.ChipsLibraries().NewLibrary(path);
      app.Prompt().QueueFile(path);
      ASSERT_TRUE(app.ChipsLibraries().SaveLibraryAs(path));
      app.Prompt().ClearQueued();
    }
    ASSERT_TRUE(app.SaveModifiedLibraries());
    EXPECT_EQ(app.Profile().icPackageLibraries, (std::vector<std::string>{second, first}));
    app.Profile().icPackageLibraries.insert(app.Profile().icPackageLibraries.begin() + 1, missing);
    app.SaveProfile();
  }
  CAppObj again(ProgramPaths::Find("/nonexistent/boardwise"), &store);
  ASSERT_EQ(again.ChipsLibraries().GetCount(), 3);
  EXPECT_EQ(again.ChipsLibraries().GetLibrary(1)->path, first);
  EXPECT_EQ(again.ChipsLibraries().GetLibrary(2)->path, second);
  EXPECT_NE(again.Context().Log().find("Unable to open IC Packages library " + missing), std::string::npos)
      << again.Context().Log();
}

// The data-centre libraries likewise: the built-in catalogue at start-up, the profile's list
// reopened, the list kept at the end.
TEST(DataCentreLibraries, TheProfileListReopensAtStartAndIsKeptAtTheEnd) {
  const common::testing::TempFolder temp("app-dclibs-");
  const fs::path folder = temp.path();
  const std::string first = (folder / "first.dcl").string(), missing = (folder / "missing.dcl").string();
  MemoryProfileStore store;
  {
    CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"), &store);
    ASSERT_EQ(app.DCLibraries().GetCount(), 1);
    EXPECT_EQ(app.DCLibraries().BuiltIn()->CountItemsOfKind(3), 21);
    app.DCLibraries().NewLibrary(first);
    app.Prompt().QueueFile(first);
    ASSERT_TRUE(app.DCLibraries().SaveLibraryAs(first));
    app.Prompt().ClearQueued();
    ASSERT_TRUE(app.SaveModifiedLibraries());
    EXPECT_EQ(app.Profile().dcLibraries, std::vector<std::string>{first});
    app.Profile().dcLibraries.push_back(missing);
    app.SaveProfile();
  }
  CAppObj again(ProgramPaths::Find("/nonexistent/boardwise"), &store);
  ASSERT_EQ(again.DCLibraries().GetCount(), 2);
  EXPECT_EQ(again.DCLibraries().GetLibrary(1)->path, first);
  EXPECT_NE(again.Context().Log().find("The data-centre library " + missing + " could not be opened."),
            std::string::npos)
      << again.Context().Log();
}

// The board components library's manager: New, Save (as Save As while untitled), Open of a good
// and of a damaged file, Close (a new untitled library after it), the question at the end and
// the reopening at start, each with its message and the hints the windows hear.
TEST(PcbComponentsLibrary, FileCommandsKeepOneLibraryAndTellEveryFailure) {
  RegisterBoardKinds();  // what the program does at start: the library's content is a board kind
  const common::testing::TempFolder temp("app-pcblib-");
  const fs::path folder = temp.path();
  const std::string saved = (folder / "parts.pcblib").string(), damaged = (folder / "damaged.pcblib").string(),
                    unwritable = (folder / "no-such-folder" / "parts.pcblib").string();
  std::ofstream(damaged) << "not a library";
  common::ScriptedPrompt prompt;
  std::string stored;
  std::vector<std::uint64_t> hints;
  CKelviaLibUi ui(PcbComponentsLibraryKind(), stored, [&]() -> common::IUserPrompt& { return prompt; },
                  [&](std::uint64_t h) { hints.push_back(h); });
  EXPECT_FALSE(ui.IsOpen());
  ui.OnSaveLibrary();  // nothing open: nothing asked
  EXPECT_TRUE(ui.QuerySaveLibrary());
  EXPECT_TRUE(prompt.shown().empty());

  ui.OnNewLibrary();
  ASSERT_TRUE(ui.IsOpen());
  EXPECT_EQ(ui.Library()->untitled, 1);
  EXPECT_EQ(hints, (std::vector<std::uint64_t>{0x4000000}));
  ui.OnSaveLibrary();  // not modified: no file asked for
  EXPECT_EQ(prompt.unusedAnswers(), 0u);

  ui.Library()->modified = 1;  // as the board dialog marks it
  prompt.ThenFile(saved);
  ui.OnSaveLibrary();  // untitled: Save As
  EXPECT_EQ(ui.PathName(), saved);
  EXPECT_FALSE(ui.IsModified());
  CPcbLib reread;
  EXPECT_TRUE(reread.Load(saved));

  prompt.ThenFile(damaged);
  ui.OnOpenLibrary();
  EXPECT_EQ(prompt.last(), "Unable to open PCB components library file");
  EXPECT_FALSE(ui.IsOpen());
  EXPECT_EQ(ui.PathName(), "");

  EXPECT_EQ(CKelviaLibUi::ExtensionOf(PcbComponentsLibraryKind().filter), "pcblib");
  prompt.ThenFile(saved);
  ui.OnOpenLibrary();
  ASSERT_TRUE(ui.IsOpen());
  EXPECT_EQ(ui.PathName(), saved);
  EXPECT_EQ(ui.Library()->untitled, 0);

  // Close asks for a modified one (No keeps the file as it was) and leaves a new untitled one.
  ui.Library()->modified = 1;
  hints.clear();
  prompt.clear();
  prompt.Then(common::PromptAnswer::No);
  ui.OnCloseLibrary();
  EXPECT_EQ(prompt.last(), "PCB Components Library is not saved. Would you like to save it?");
  EXPECT_EQ(hints, (std::vector<std::uint64_t>{0x8000000, 0x4000000, 0x4000000}));
  ASSERT_TRUE(ui.IsOpen());
  EXPECT_EQ(ui.Library()->untitled, 1);
  EXPECT_EQ(ui.PathName(), "");

  // At the end: Cancel stays; No goes; Yes that cannot save stays too (the changes would be lost).
  ui.Library()->modified = 1;
  prompt.Then(common::PromptAnswer::Cancel);
  EXPECT_FALSE(ui.QuerySaveLibrary());
  prompt.Then(common::PromptAnswer::No);
  EXPECT_TRUE(ui.QuerySaveLibrary());
  prompt.Then(common::PromptAnswer::Yes).ThenFile(unwritable);
  EXPECT_FALSE(ui.QuerySaveLibrary());
  EXPECT_EQ(prompt.last(), "Unable to save PCB components library file");
  prompt.Then(common::PromptAnswer::Yes).ThenFile(std::nullopt);  // no name given
  EXPECT_FALSE(ui.QuerySaveLibrary());

  // At start: the stored file opens; a damaged one is told and forgotten.
  std::string reopen = saved;
  CKelviaLibUi again(PcbComponentsLibraryKind(), reopen, [&]() -> common::IUserPrompt& { return prompt; },
                     [](std::uint64_t) {});
  again.ReopenLibrary();
  EXPECT_TRUE(again.IsOpen());
  reopen = damaged;
  CKelviaLibUi broken(PcbComponentsLibraryKind(), reopen, [&]() -> common::IUserPrompt& { return prompt; },
                      [](std::uint64_t) {});
  prompt.clear();
  broken.ReopenLibrary();
  EXPECT_FALSE(broken.IsOpen());
  EXPECT_EQ(reopen, "");
  EXPECT_EQ(prompt.last(), "Unable to open PCB components library file");
}

// The program keeps each library's path in its profile and opens it again at the next start; the
// objects and materials libraries start new and empty when there is none, the board components
// one may stay without.
TEST(UserLibraries, TheProfileReopensThemAtTheNextStart) {
  const common::testing::TempFolder temp("app-userlibs-");
  const fs::path folder = temp.path();
  struct Case {
    CKelviaLibUi& (CAppObj::*manager)();
    const char* file;
    bool openAtFirst;
  };
  const Case cases[] = {{&CAppObj::ObjectsLibrary, "objects.hdp", true},
                        {&CAppObj::PcbComponentsLibrary, "parts.pcblib", false},
                        {&CAppObj::MaterialsLibrary, "materials.mtq", true}};
  MemoryProfileStore store;
  {
    CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"), &store);
    for (const Case& c : cases) {
      CKelviaLibUi& library = (app.*c.manager)();
      EXPECT_EQ(library.IsOpen(), c.openAtFirst) << c.file;
      if (!library.IsOpen()) library.OnNewLibrary();
      EXPECT_EQ(library.Library()->untitled, 1) << c.file;
      app.Prompt().QueueFile((folder / c.file).string());
      library.OnSaveLibraryAs();
    }
    EXPECT_TRUE(app.SaveModifiedLibraries());
    app.SaveProfile();
  }
  CAppObj again(ProgramPaths::Find("/nonexistent/boardwise"), &store);
  for (const Case& c : cases) {
    CKelviaLibUi& library = (again.*c.manager)();
    EXPECT_TRUE(library.IsOpen()) << c.file;
    EXPECT_EQ(library.PathName(), (folder / c.file).string());
    EXPECT_EQ(library.Library()->untitled, 0) << c.file;
  }
  EXPECT_EQ(again.Profile().pcbComponentsLibrary, (folder / "parts.pcblib").string());
}

// A materials library holding a value out of its range (a negative conductivity) is refused at
// its opening, and the message says which material and which value.
TEST(MaterialsLibrary, OneHoldingAValueOutOfRangeIsRefusedNamingTheMaterial) {
  const common::testing::TempFolder temp("app-matlib-");
  const std::string path = (fs::path(temp.path()) / "bad.mtq").string();
  {
    CMaterialsLib lib;
    lib.New();
    auto* solid = new CMaterialSolid;
    solid->Init("Copper, damaged", -1, 390, 390, 8900, 385, kSolidMetals);
    lib.GetContent()->Add(solid);
    ASSERT_TRUE(lib.Save(path));
  }
  common::ScriptedPrompt prompt;
  std::string stored;
  CKelviaLibUi ui(MaterialsLibraryKind(), stored, [&]() -> common::IUserPrompt& { return prompt; },
                  [](std::uint64_t) {});
  prompt.ThenFile(path);
  ui.OnOpenLibrary();
  EXPECT_FALSE(ui.IsOpen());
  EXPECT_EQ(prompt.last(),
            "Unable to open materials library file\nObject \"Copper, damaged\": Conductivity X -1 is outside 0 .. 1e+07");
}

}  // namespace
}  // namespace modeller
