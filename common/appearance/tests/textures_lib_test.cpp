#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "common/appearance/texture_messages.hpp"
#include "common/appearance/tests/texture_fixtures.hpp"
#include "common/testing/bytes.hpp"

using namespace common;
using namespace common::testing;

namespace {
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  const std::string s = ReadAll(path);
  return {s.begin(), s.end()};
}

// A library "Lib" with a folder "Electronic Components" holding "PCB 1" (40 x 30) and a tiled
// "wood" (16 x 8) on top, saved to Lib.txl.
CTexturesLib* MakeSavedLibrary(TextureWorld& w, const std::string& file = "Lib.txl") {
  CTexturesLib* lib = w.c().CreateLibrary();
  CTexturesFolder* folder = w.c().CreateFolder(*lib);
  EXPECT_TRUE(w.c().RenameFolder(folder, "Electronic Components"));
  EXPECT_NE(w.c().AddTextureFromFile(*folder, WritePicture(w.tmp, "PCB 1.bmp", 40, 30, 1)), nullptr);
  CTexture* wood = w.c().AddTextureFromFile(*lib, WritePicture(w.tmp, "wood.bmp", 16, 8, 2));
  EXPECT_TRUE(w.c().SetTextureMapping(wood, false, 2.5));
  w.prompt.ThenFile(w.tmp / file);
  EXPECT_TRUE(w.c().SaveLibrary(lib));
  return lib;
}
}  // namespace

TEST(TexturesLib, SavedLibraryReopensIdentically) {
  TextureWorld w;
  CTexturesLib* lib = MakeSavedLibrary(w);
  EXPECT_EQ(lib->name(), "Lib");
  EXPECT_FALSE(lib->modified());
  const std::string path = w.tmp / "Lib.txl";
  const auto file = FileBytes(path);
  const auto head = Hex("FF FF 00 00 0C 00") + Text("CTexturesLib") + Hex("01 00");
  ASSERT_GT(file.size(), head.size());
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<long>(head.size())), head);

  ASSERT_TRUE(w.c().CloseLibrary(lib));  // gives up its hold on the file
  TextureWorld other;
  CTexturesLib* back = other.c().OpenLibrary(path, false, false, true);
  ASSERT_NE(back, nullptr) << other.prompt.last();
  EXPECT_EQ(back->name(), "Lib");
  CTexture* pcb = other.c().FindLibraryTexture("Lib/Electronic Components/PCB 1");
  CTexture* wood = other.c().FindLibraryTexture("Lib/wood");
  ASSERT_TRUE(pcb && wood);
  EXPECT_TRUE(pcb->stretch());
  EXPECT_FALSE(wood->stretch());
  EXPECT_EQ(wood->tileSize(), 2.5);
  // The first image begins right after the archive part and the images fill the rest.
  EXPECT_EQ(std::min(pcb->imageStart(), wood->imageStart()), back->imageBase());
  EXPECT_EQ(file.size(), static_cast<std::size_t>(back->imageBase()) + (pcb->imageEnd() - pcb->imageStart()) +
                             (wood->imageEnd() - wood->imageStart()));
  EXPECT_EQ(pcb->GetBitmap()->pixels, Picture(40, 30, 1).pixels);
  EXPECT_EQ(wood->GetBitmap()->pixels, Picture(16, 8, 2).pixels);
  EXPECT_EQ(other.storage.list, (std::vector<TextureLibraryEntry>{{path, 0}}));

  // Written again, the file is the same byte for byte.
  back->setModified(true);
  ASSERT_TRUE(back->SaveAs(w.tmp / "Again.txl"));
  EXPECT_EQ(FileBytes(w.tmp / "Again.txl"), file);
}

TEST(TexturesLib, AddedImagesGetFreeNamesAndAreShrunk) {
  TextureWorld w;
  CTexturesLib* lib = w.c().CreateLibrary();
  const std::string big = WritePicture(w.tmp, "big.bmp", 1000, 500);
  const std::string small = WritePicture(w.tmp, "small.bmp", 300, 200);
  CTexture* a = w.c().AddTextureFromFile(*lib, big);
  CTexture* b = w.c().AddTextureFromFile(*lib, big);
  CTexture* c = w.c().AddTextureFromFile(*lib, small);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(b->name(), "big2");
  EXPECT_EQ(w.c().AddTextureFromFile(*lib, big)->name(), "big3");
  EXPECT_EQ(a->GetImageWidth(), 400);
  EXPECT_EQ(a->GetImageHeight(), 200);
  EXPECT_EQ(c->GetImageWidth(), 300);
  EXPECT_EQ(c->GetImageHeight(), 200);
  EXPECT_EQ(c->GetBitmap()->pixels, Picture(300, 200).pixels) << "an image within 400 pixels is kept as it is";
  WriteAll(w.tmp / "junk.png", "not a picture");
  EXPECT_EQ(w.c().AddTextureFromFile(*lib, w.tmp / "junk.png"), nullptr);
  EXPECT_EQ(w.c().AddTextureFromFile(*lib, w.tmp / "absent.bmp"), nullptr);
}

TEST(TexturesLib, DeletingCompactsAndSaveKeepsOnlyUsedImages) {
  TextureWorld w;
  CTexturesLib* lib = w.c().CreateLibrary();
  const std::string pic = WritePicture(w.tmp, "t.bmp", 20, 20);
  std::vector<CTexture*> textures;
  for (int i = 0; i < 10; ++i) textures.push_back(w.c().AddTextureFromFile(*lib, pic));
  const std::uint64_t one = static_cast<std::uint64_t>(textures[0]->imageEnd() - textures[0]->imageStart());
  w.prompt.ThenFile(w.tmp / "Lib.txl");
  ASSERT_TRUE(w.c().SaveLibrary(lib));

  EXPECT_TRUE(w.c().DeleteTexture(textures[1]));
  EXPECT_TRUE(w.c().DeleteTexture(textures[4]));
  EXPECT_EQ(lib->storeLength() - static_cast<std::uint64_t>(lib->imageBase()), 10 * one) << "80 % used: kept";
  EXPECT_TRUE(w.c().DeleteTexture(textures[7]));
  EXPECT_EQ(lib->imageBase(), 0);
  EXPECT_EQ(lib->storeLength(), 7 * one) << "70 % used: rewritten";
  EXPECT_TRUE(w.prompt.shown().empty()) << "textures nobody shows go without a question";

  ASSERT_TRUE(w.c().SaveLibrary(lib));
  EXPECT_EQ(GetFileSize64(w.tmp / "Lib.txl"), static_cast<std::uint64_t>(lib->archiveLength()) + 7 * one);
  TextureWorld other;
  CTexturesLib* back = other.c().OpenLibrary(w.tmp / "Lib.txl", true, false, false);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->textureCount(), 7u);
  for (CTexture* t : back->textures()) EXPECT_EQ(t->GetBitmap()->pixels, Picture(20, 20).pixels) << t->name();
}

TEST(TexturesLib, FailureMidSaveLeavesOldFile) {
  TextureWorld w;
  CTexturesLib* lib = MakeSavedLibrary(w);
  const auto before = FileBytes(w.tmp / "Lib.txl");
  ASSERT_NE(w.c().AddTextureFromFile(*lib, WritePicture(w.tmp, "more.bmp", 50, 50, 3)), nullptr);
  // The image store fails: half of it is gone when the images are copied.
  ASSERT_EQ(::ftruncate(::fileno(lib->imageFile()), static_cast<off_t>(lib->storeLength() / 2)), 0);
  EXPECT_FALSE(w.c().SaveLibrary(lib));
  EXPECT_EQ(w.prompt.last(), kMsgUnableToSave);
  EXPECT_TRUE(lib->modified());
  EXPECT_EQ(FileBytes(w.tmp / "Lib.txl"), before);
  auto entries = FolderEntries(w.tmp.path());
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](auto& n) { return n.find(".~") == 0; }), 0)
      << "no half-written file left";
}

TEST(TexturesLib, MissingTexturesResolveAndDetach) {
  TextureWorld maker;
  CTexturesLib* made = maker.c().CreateLibrary();
  CTexturesFolder* folder = maker.c().CreateFolder(*made);
  maker.c().RenameFolder(folder, "Electronic Components");
  maker.c().AddTextureFromFile(*folder, WritePicture(maker.tmp, "PCB 1.bmp", 12, 10));
  ASSERT_TRUE(maker.c().SaveLibraryAs(made, maker.tmp / "Standard.txl"));

  TextureWorld w;
  Ref<CTexture> shown(w.c().FindTexture("Standard/Electronic Components/PCB 1"));
  EXPECT_TRUE(shown->missing());
  EXPECT_EQ(shown->GetImageWidth(), 8) << "drawn as the missing-texture placeholder";
  EXPECT_EQ(w.c().OpenLibrary(maker.tmp / "Standard.txl", false, false, true), nullptr);
  EXPECT_EQ(w.prompt.last(), kMsgStandardManually);

  CTexturesLib* lib = w.c().OpenLibrary(maker.tmp / "Standard.txl", true, true, true);
  ASSERT_NE(lib, nullptr);
  EXPECT_FALSE(shown->missing()) << "the component shows the real texture";
  EXPECT_EQ(shown->GetPath(), "Standard/Electronic Components/PCB 1");
  EXPECT_EQ(shown->GetImageWidth(), 12);
  EXPECT_EQ(w.c().FindLibraryTexture("Standard/Electronic Components/PCB 1"), shown.get());
  EXPECT_EQ(w.c().missingTree().folderCount(), 0u);
  EXPECT_EQ(w.listener.resolved, 1);
  EXPECT_TRUE(w.storage.list.empty()) << "the standard library is not listed";
  EXPECT_EQ(w.c().OpenLibrary(maker.tmp / "Standard.txl", true, true, false), nullptr);
  EXPECT_EQ(w.prompt.last(), kMsgSameNameOpen);

  w.prompt.Then(PromptAnswer::No);
  EXPECT_FALSE(w.c().CloseLibrary(lib));
  w.prompt.Then(PromptAnswer::Yes);
  EXPECT_TRUE(w.c().CloseLibrary(lib));
  EXPECT_EQ(w.prompt.last(), FormatMessage(kMsgLibraryInUse, "Standard"));
  EXPECT_TRUE(shown->missing());
  EXPECT_EQ(shown->GetPath(), "Standard/Electronic Components/PCB 1");
  EXPECT_EQ(w.listener.detached, 1);
  shown.reset();
  EXPECT_EQ(w.c().missingTree().folderCount(), 0u) << "the last user gone, the chain is pruned";
}

TEST(TexturesLib, DeletingTexturesAndFoldersInUse) {
  TextureWorld w;
  CTexturesLib* lib = MakeSavedLibrary(w);
  Ref<CTexture> pcb(w.c().FindLibraryTexture("Lib/Electronic Components/PCB 1"));
  EXPECT_FALSE(w.c().DeleteTexture(pcb.get())) << "the script says No";
  EXPECT_EQ(w.prompt.last(), FormatMessage(kMsgTextureInUse, "Lib/Electronic Components/PCB 1"));
  EXPECT_FALSE(pcb->missing());
  w.prompt.Then(PromptAnswer::Yes);
  EXPECT_TRUE(w.c().DeleteTexture(pcb.get()));
  EXPECT_TRUE(pcb->missing());
  EXPECT_EQ(pcb->GetPath(), "Lib/Electronic Components/PCB 1");
  EXPECT_EQ(pcb->refCount(), 1);
  EXPECT_EQ(w.c().FindTexture("Lib/Electronic Components/PCB 1"), pcb.get()) << "the path still finds it";
  EXPECT_TRUE(lib->modified());

  Ref<CTexture> wood(w.c().FindLibraryTexture("Lib/wood"));
  CTexturesFolder* sub = w.c().CreateFolder(*lib);
  CTexture* moved = w.c().AddTextureFromFile(*sub, WritePicture(w.tmp, "x.bmp", 4, 4));
  Ref<CTexture> shown(moved);
  w.prompt.Then(PromptAnswer::Yes);
  EXPECT_TRUE(w.c().DeleteFolder(sub));
  EXPECT_EQ(w.prompt.last(), FormatMessage(kMsgFolderInUse, "Lib/NewFolder"));
  EXPECT_EQ(shown->GetPath(), "Lib/NewFolder/x");
  EXPECT_TRUE(shown->missing());
  EXPECT_EQ(lib->folderCount(), 1u);
  EXPECT_FALSE(w.c().DeleteFolder(lib)) << "a library's top folder is closed, not deleted";
}

TEST(TexturesLib, RenameChecks) {
  TextureWorld w;
  CTexturesLib* lib = MakeSavedLibrary(w);
  CTexture* wood = w.c().FindLibraryTexture("Lib/wood");
  Ref<CTexture> waiting(w.c().FindTexture("Lib/oak"));  // a component shows a texture not in the library
  const int announced = w.listener.paths;
  struct Case {
    const char* name;
    bool ok;
    std::string message;
  };
  for (const Case& c : {Case{"  ", false, kMsgInvalidName}, Case{"a/b", false, kMsgInvalidName},
                        Case{"a\\b", false, kMsgInvalidName}, Case{"say \"x\"", false, kMsgInvalidName},
                        Case{"Electronic Components", false, kMsgNameConflict},
                        Case{"oak", false, FormatMessage(kMsgTextureNameUsed, "oak")}, Case{" wood ", true, ""},
                        Case{" pine\t", true, ""}}) {
    w.prompt.clear();
    EXPECT_EQ(w.c().RenameTexture(wood, c.name), c.ok) << c.name;
    EXPECT_EQ(w.prompt.last(), c.message) << c.name;
  }
  EXPECT_EQ(wood->GetPath(), "Lib/pine");
  EXPECT_TRUE(lib->modified());
  EXPECT_EQ(w.listener.paths, announced + 1) << "only a real change is announced";
}

TEST(TexturesLib, ClosingAModifiedLibraryAsksToSave) {
  TextureWorld w;
  CTexturesLib* lib = MakeSavedLibrary(w);
  w.c().CreateFolder(*lib);
  EXPECT_FALSE(w.c().CloseLibrary(lib)) << "Cancel keeps it open";
  EXPECT_EQ(w.prompt.last(), FormatMessage(kMsgSaveModified, "Lib"));
  EXPECT_EQ(w.c().libraries().size(), 1u);
  w.prompt.Then(PromptAnswer::Yes);
  EXPECT_TRUE(w.c().CloseLibrary(lib));
  EXPECT_TRUE(w.c().libraries().empty());
  EXPECT_TRUE(w.storage.list.empty());
  TextureWorld other;
  CTexturesLib* back = other.c().OpenLibrary(w.tmp / "Lib.txl", false, false, false);
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back->FindFolder("NewFolder"), nullptr) << "the change was saved";
}

TEST(TexturesLib, SecondWriterIsOfferedReadOnly) {
  TextureWorld w;
  MakeSavedLibrary(w);
  TextureWorld other;
  other.prompt.Then(PromptAnswer::No);
  EXPECT_EQ(other.c().OpenLibrary(w.tmp / "Lib.txl", false, false, true), nullptr);
  EXPECT_EQ(other.prompt.shown().front(), FormatMessage(kMsgOpenedForModification, w.tmp / "Lib.txl"));
  EXPECT_EQ(other.prompt.last(), FormatMessage(kMsgUnableToOpen, w.tmp / "Lib.txl"));
  other.prompt.Then(PromptAnswer::Yes);
  CTexturesLib* ro = other.c().OpenLibrary(w.tmp / "Lib.txl", false, false, true);
  ASSERT_NE(ro, nullptr);
  EXPECT_TRUE(ro->readOnly());
  EXPECT_EQ(other.storage.list, (std::vector<TextureLibraryEntry>{{w.tmp / "Lib.txl", 1}}));
  EXPECT_EQ(other.c().AddTextureFromFile(*ro, WritePicture(w.tmp, "y.bmp", 2, 2)), nullptr);
  EXPECT_FALSE(other.c().RenameTexture(other.c().FindLibraryTexture("Lib/wood"), "z"));

  // Startup: the stored list is opened again; entries that fail leave it.
  TextureWorld third;
  third.storage.list = {{w.tmp / "Lib.txl", 1}, {w.tmp / "Gone.txl", 0}};
  third.c().OpenStartupLibraries(w.tmp / "no-program-folder");
  EXPECT_EQ(third.storage.list, (std::vector<TextureLibraryEntry>{{w.tmp / "Lib.txl", 1}}));
}

// Folders as deep as a library file holds are made, saved and opened again; one more is not made.
TEST(TexturesLib, FolderDepthHasTheFilesLimit) {
  TextureWorld w;
  CTexturesLib* lib = w.c().CreateLibrary();
  CTexturesFolder* deepest = lib;
  for (std::size_t i = 0; i < CTexturesFolder::kMaxDepth; ++i) {
    deepest = w.c().CreateFolder(*deepest);
    ASSERT_NE(deepest, nullptr) << i;
  }
  EXPECT_EQ(w.c().CreateFolder(*deepest), nullptr);
  ASSERT_NE(w.c().AddTextureFromFile(*deepest, WritePicture(w.tmp, "deep.bmp", 2, 2, 1)), nullptr);
  w.prompt.ThenFile(w.tmp / "Deep.txl");
  ASSERT_TRUE(w.c().SaveLibrary(lib));
  const std::string path = w.tmp / "Deep.txl";
  ASSERT_TRUE(w.c().CloseLibrary(lib));
  TextureWorld other;
  EXPECT_NE(other.c().OpenLibrary(path, false, false, true), nullptr) << other.prompt.last();
}
