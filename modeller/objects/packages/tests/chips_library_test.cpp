// The IC package libraries: the built-in packages, the tree's folder-and-item order, files that
// round-trip or are refused whole, and the manager's questions at opening, saving and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/archive/archive.hpp"
#include "common/archive/byte_stream.hpp"
#include "common/testing/temp_folder.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/to_layout.hpp"

namespace modeller {
namespace {

namespace fs = std::filesystem;
using common::PromptAnswer;

struct LibFolder {
  std::string File(const std::string& name) const { return (path / name).string(); }
  common::testing::TempFolder folder{"pkg-lib-"};
  fs::path path{folder.path()};
};

const CChipsBrowserNode_Chip* FindItem(const CChipsBrowserNode_Dir& folder, const std::string& name) {
  for (std::int32_t i = 0; i < folder.GetItemCount(); ++i)
    if (folder.GetItem(i)->GetName() == name) return folder.GetItem(i);
  return nullptr;
}

TEST(BuiltInPackages, SixFoldersOfTheTablesInOrder) {
  common::ScriptedPrompt prompt;
  std::unique_ptr<CChipsManager> manager = CreateChipsManager(prompt);
  const CChipsLib* lib = manager->BuiltIn();
  ASSERT_EQ(lib->GetFolderCount(), 6);
  EXPECT_EQ(lib->GetTitle(), "Standard IC Packages Library");
  const std::int32_t counts[6] = {1, 5, 185, 12, 36, 5};
  for (std::int32_t k = 0; k < 6; ++k) {
    EXPECT_EQ(lib->GetFolder(k)->GetItemCount(), counts[k]) << k;
    for (std::int32_t i = 0; i < lib->GetFolder(k)->GetItemCount(); ++i)
      EXPECT_EQ(lib->GetFolder(k)->GetItem(i)->GetPackageKind(), k);
  }
  const CChipsBrowserNode_Dir& bga = *lib->GetFolder(2);
  EXPECT_EQ(bga.GetItem(0)->GetName(), "256 PBGA, 20x20P-1.27");
  EXPECT_EQ(bga.GetItem(1)->GetName(), "224 PBGA, 18x18P-1.00");
  EXPECT_EQ(bga.GetItem(66)->GetName(), "128 PBGA, 12x12P-1.27");
  EXPECT_EQ(bga.GetItem(139)->GetName(), "144 PBGA, 13x13F-1.00");
  EXPECT_EQ(bga.GetItem(184)->GetName(), "900 PBGA, 40x40F-1.27");
  const CChipsBrowserNode_Dir& delphi = *lib->GetFolder(1);
  EXPECT_EQ(static_cast<CChipObjLayout_DEL*>(FindItem(delphi, "ff323_xc5vlx30t")->GetLayout())->network.size(), 11u);
  EXPECT_EQ(static_cast<CChipObjLayout_DEL*>(FindItem(delphi, "ff665_xc5vfx30t")->GetLayout())->network.size(), 12u);
  const auto* to252 = static_cast<CChipObjLayout_TO2*>(FindItem(*lib->GetFolder(5), "TO-252")->GetLayout());
  EXPECT_NEAR(to252->paddleWidth, 0.0039, 1e-15);
  EXPECT_NEAR(to252->dieLength, 0.0026, 1e-15);
  EXPECT_EQ(static_cast<CChipObjLayout_TO2*>(FindItem(*lib->GetFolder(5), "TO-220 3 pins")->GetLayout())->paddleWidth,
            0.006);
  const auto* qfp = static_cast<CChipObjLayout_Qfp*>(FindItem(*lib->GetFolder(4), "QFP256-28mm-.4mm-2.6")->GetLayout());
  EXPECT_NEAR(qfp->sizeX, 0.0306, 1e-15);
  EXPECT_NEAR(qfp->leadLength, 0.0013, 1e-15);
  // Read-only: nothing is added, removed or offered for saving.
  EXPECT_EQ(const_cast<CChipsLib*>(lib)->AddFolder("x", -1, false), nullptr);
  bool removed = true;
  const_cast<CChipsBrowserNode_Dir&>(bga).RemoveChild(bga.GetItem(0), removed);
  EXPECT_FALSE(removed);
  std::vector<std::string> paths;
  EXPECT_EQ(manager->SaveModified(paths), 1);
  EXPECT_TRUE(paths.empty());
  EXPECT_TRUE(prompt.shown().empty());
  // A copy is the user's to edit.
  EXPECT_FALSE(bga.GetItem(0)->Clone()->readOnly);
}

// A layout's stored bytes, its class tag included.
std::vector<std::uint8_t> StoredLayout(CChipObjLayout* layout) {
  common::MemorySink sink;
  {
    common::Archive ar(sink, "t");
    ar.writeObject(layout);
  }
  return sink.take();
}

// Newly made packages in the built-in library's order: by kind, each kind in the tables' order.
std::vector<Ref<CChipObjLayout>> NewlyMadePackages() {
  std::vector<Ref<CChipObjLayout>> made;
  MakeBuiltInPackages([&](CChipObjLayout* layout) { made.emplace_back(layout); });
  std::stable_sort(made.begin(), made.end(),
                   [](const auto& p, const auto& q) { return p->GetPackageKind() < q->GetPackageKind(); });
  return made;
}

// The packages a manager holds, in its folders' order.
std::vector<CChipObjLayout*> BuiltInLayouts(const CChipsManager& manager) {
  std::vector<CChipObjLayout*> out;
  const CChipsLib& lib = *manager.BuiltIn();
  for (std::int32_t k = 0; k < lib.GetFolderCount(); ++k)
    for (std::int32_t i = 0; i < lib.GetFolder(k)->GetItemCount(); ++i)
      out.push_back(lib.GetFolder(k)->GetItem(i)->GetLayout());
  return out;
}

// The packages come from the tables once a process: every later manager holds packages equal to
// newly made ones (stored bytes and all) but its own, which an edit of another's leaves as they
// are; other default settings make them anew.
TEST(BuiltInPackages, EveryManagerHoldsItsOwnPackagesEqualToNewlyMadeOnes) {
  common::ScriptedPrompt prompt;
  const std::vector<Ref<CChipObjLayout>> fresh = NewlyMadePackages();
  std::unique_ptr<CChipsManager> first = CreateChipsManager(prompt);
  std::unique_ptr<CChipsManager> second = CreateChipsManager(prompt);
  const std::vector<CChipObjLayout*> a = BuiltInLayouts(*first), b = BuiltInLayouts(*second);
  ASSERT_EQ(a.size(), fresh.size());
  ASSERT_EQ(b.size(), fresh.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(StoredLayout(a[i]), StoredLayout(fresh[i].get())) << a[i]->name;
    EXPECT_EQ(StoredLayout(b[i]), StoredLayout(fresh[i].get())) << b[i]->name;
    EXPECT_TRUE(a[i]->IsEqual(*fresh[i])) << a[i]->name;
    EXPECT_NE(a[i], b[i]);
  }
  const std::size_t at =
      std::find_if(a.begin(), a.end(), [](auto* l) { return l->GetPackageKind() == package_kinds::kBga; }) - a.begin();
  ASSERT_LT(at, a.size());
  auto* bga = static_cast<CChipObjLayout_Bga*>(a[at]);
  const std::vector<std::uint8_t> before = StoredLayout(b[at]);
  bga->name = "edited";
  bga->ballCount = 7;
  if (CProps_SBL* mold = dynamic_cast<CProps_SBL*>(bga->moldProps.get())) mold->emissivity = 0.25;
  EXPECT_EQ(StoredLayout(b[at]), before);
  EXPECT_EQ(StoredLayout(BuiltInLayouts(*CreateChipsManager(prompt))[at]), before);

  DefaultDocSettings other;
  other.conductivity = 3.5;
  other.emissivity = 0.5;
  SetDefaultDocSettings(&other);
  const std::vector<Ref<CChipObjLayout>> made_under_other = NewlyMadePackages();
  std::unique_ptr<CChipsManager> third = CreateChipsManager(prompt);
  const std::vector<CChipObjLayout*> c = BuiltInLayouts(*third);
  SetDefaultDocSettings(nullptr);
  ASSERT_EQ(c.size(), made_under_other.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(StoredLayout(c[i]), StoredLayout(made_under_other[i].get())) << c[i]->name;
    differing += StoredLayout(c[i]) != StoredLayout(fresh[i].get()) ? 1 : 0;
  }
  EXPECT_GT(differing, 0u);  // the settings do reach the packages' sets
}

TEST(ChipsLibrary, MoveNodeKeepsFoldersBeforeItems) {
  CChipsBrowserNode_Dir root("root");
  root.AddFolder("A", -1, false);
  CChipsBrowserNode_Dir* b = root.AddFolder("B", -1, false);
  for (const char* name : {"x", "y", "z"}) {
    auto* layout = new CChipObjLayout_Dip;
    layout->name = name;
    root.AddItem(layout);
  }
  std::unique_ptr<CChipsBrowserNode> folder = std::make_unique<CChipsBrowserNode_Dir>("C");
  ASSERT_TRUE(root.MoveNode(folder, b));
  EXPECT_EQ(root.GetFolderCount(), 3);
  EXPECT_EQ(root.GetFolder(2)->GetName(), "C");
  folder = std::make_unique<CChipsBrowserNode_Dir>("D");
  ASSERT_TRUE(root.MoveNode(folder, &root));
  EXPECT_EQ(root.GetFolder(0)->GetName(), "D");
  // An item dropped on a folder goes first among the items; on an item, right after it.
  auto* w = new CChipObjLayout_Dip;
  w->name = "w";
  std::unique_ptr<CChipsBrowserNode> item = std::make_unique<CChipsBrowserNode_Chip>(w);
  ASSERT_TRUE(root.MoveNode(item, root.GetFolder(1)));
  EXPECT_EQ(root.GetItem(0)->GetName(), "w");
  auto* v = new CChipObjLayout_Dip;
  v->name = "v";
  item = std::make_unique<CChipsBrowserNode_Chip>(v);
  ASSERT_TRUE(root.MoveNode(item, const_cast<CChipsBrowserNode_Chip*>(root.GetItem(2))));
  EXPECT_EQ(root.GetItem(3)->GetName(), "v");
  EXPECT_EQ(root.GetFolderCount(), 4);
  EXPECT_EQ(root.GetItemCount(), 5);
  CChipsBrowserNode_Dir other;
  EXPECT_FALSE(root.MoveNode(item, &other));
}

// A user library of two folders and two packages, saved to `path`.
CChipsLib* UserLibrary(CChipsManager& manager, const std::string& path) {
  auto* lib = static_cast<CChipsLib*>(manager.NewLibrary(path));
  CChipsBrowserNode_Dir* mine = lib->AddFolder("Mine", -1, false);
  lib->AddFolder("Other", -1, false);
  auto* dip = new CChipObjLayout_Dip;
  dip->name = "D1";
  mine->AddItem(dip);
  // A copy of a built-in package.
  lib->AddItem(static_cast<CChipObjLayout*>(manager.BuiltIn()->GetFolder(4)->GetItem(0)->GetLayout()->Clone()));
  return lib;
}

TEST(ChipsLibrary, SavedLibrariesReopenInOrderAndRefuseDamagedFiles) {
  LibFolder folder;
  common::ScriptedPrompt prompt;
  std::unique_ptr<CChipsManager> manager = CreateChipsManager(prompt);
  const std::string path = folder.File("mine.ipk"), empty = folder.File("empty.ipk");
  UserLibrary(*manager, "User Library 1");
  prompt.ThenFile(path);
  ASSERT_TRUE(manager->SaveLibraryAs("User Library 1"));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  ASSERT_NE(manager->FindLibrary(path), nullptr);
  EXPECT_FALSE(manager->FindLibrary(path)->modified);
  // An empty library: the node tag, no children, no folders, the name.
  manager->NewLibrary("empty");
  prompt.ThenFile(empty);
  ASSERT_TRUE(manager->SaveLibraryAs("empty"));
  // (The new class tag, its schema, the name's length and the name: 23 bytes; the name "empty".)
  EXPECT_EQ(fs::file_size(empty), 23u + 4 + 4 + 1 + 5);

  common::ScriptedPrompt later;
  std::unique_ptr<CChipsManager> reopened = CreateChipsManager(later);
  // Listed twice (and once more through ".."): opened once. The list is walked from its end,
  // as the program's end wrote it from its last library.
  const std::string dotted = folder.File("sub/../mine.ipk");
  fs::create_directories(folder.path / "sub");
  reopened->LoadLibraries({dotted, empty, path, path});
  ASSERT_EQ(reopened->GetCount(), 3);
  EXPECT_EQ(reopened->GetLibrary(1)->path, path);
  EXPECT_EQ(reopened->GetLibrary(2)->path, empty);
  const CChipsLib* back = reopened->GetChipsLibrary(1);
  ASSERT_EQ(back->GetFolderCount(), 2);
  EXPECT_EQ(back->GetFolder(0)->GetName(), "Mine");
  EXPECT_EQ(back->GetFolder(0)->GetItem(0)->GetPackageKind(), package_kinds::kDip);
  EXPECT_EQ(back->GetItem(0)->GetName(), "QFP256-28mm-.4mm-2.6");
  EXPECT_FALSE(back->GetItem(0)->readOnly);

  // Cut short, or with a byte changed: the one message, no library, no crash.
  const std::string bytes = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  std::vector<std::string> damaged;
  for (std::size_t cut : {bytes.size() / 3, bytes.size() - 1}) {
    damaged.push_back(folder.File("cut" + std::to_string(cut) + ".ipk"));
    std::ofstream(damaged.back(), std::ios::binary) << bytes.substr(0, cut);
  }
  for (std::size_t at : {std::size_t{0}, std::size_t{6}, std::size_t{30}}) {
    std::string flipped = bytes;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x40);
    damaged.push_back(folder.File("flip" + std::to_string(at) + ".ipk"));
    std::ofstream(damaged.back(), std::ios::binary) << flipped;
  }
  for (const std::string& file : damaged) {
    common::ScriptedPrompt told;
    std::unique_ptr<CChipsManager> m = CreateChipsManager(told);
    m->LoadLibraries({file});
    EXPECT_EQ(m->GetCount(), 1) << file << " of " << bytes.size();
    ASSERT_EQ(told.shown().size(), 1u) << file;
    EXPECT_EQ(told.last(), "Unable to open IC Packages library " + file);
  }
}

TEST(ChipsLibrary, OneFileOpensOnceUnderAnyOfItsPaths) {
  LibFolder folder;
  common::ScriptedPrompt prompt;
  std::unique_ptr<CChipsManager> manager = CreateChipsManager(prompt);
  const std::string path = folder.File("a.ipk"), linked = folder.File("linked.ipk");
  UserLibrary(*manager, "U");
  prompt.ThenFile(path);
  ASSERT_TRUE(manager->SaveLibraryAs("U"));
  fs::create_symlink(path, linked);
  // Open through the linked: refused with 4911, the dialog comes back and is cancelled.
  prompt.ThenFile(linked);
  EXPECT_EQ(manager->OpenLibrary(), nullptr);
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.last(), "You can not make this action now,\n becouse library with name " + linked + " is open.");
  // Save another library over the open one's file: refused; over its own path: allowed.
  manager->NewLibrary("V");
  prompt.ThenFile(folder.File("sub/../a.ipk")).ThenFile(folder.File("v.ipk"));
  fs::create_directories(folder.path / "sub");
  EXPECT_TRUE(manager->SaveLibraryAs("V"));
  EXPECT_EQ(prompt.shown().size(), 2u);
  prompt.ThenFile(path);
  EXPECT_TRUE(manager->SaveLibraryAs(path));
  EXPECT_EQ(prompt.shown().size(), 2u);
}

TEST(ChipsLibrary, ClosingAsksYesNoCancelAndAFailedSaveKeepsTheProgramOpen) {
  LibFolder folder;
  common::ScriptedPrompt prompt;
  std::unique_ptr<CChipsManager> manager = CreateChipsManager(prompt);
  const std::string a = folder.File("a.ipk"), b = folder.File("b.ipk");
  for (const auto& [title, file] : {std::pair{"A", a}, std::pair{"B", b}}) {
    UserLibrary(*manager, title);
    prompt.ThenFile(file);
    ASSERT_TRUE(manager->SaveLibraryAs(title));
  }
  manager->FindLibrary(a)->modified = manager->FindLibrary(b)->modified = true;
  std::vector<std::string> paths;
  // Cancel at the last library asked first: the program stays open.
  prompt.Then(PromptAnswer::Cancel);
  EXPECT_EQ(manager->SaveModified(paths), 0);
  EXPECT_EQ(prompt.last(), "IC Packages Library " + b + " is not saved. Would you like to save it?");
  // No for b drops it from the list; Yes saves a.
  prompt.Then(PromptAnswer::No).Then(PromptAnswer::Yes);
  EXPECT_EQ(manager->SaveModified(paths), 1);
  EXPECT_EQ(paths, std::vector<std::string>{a});
  EXPECT_FALSE(manager->FindLibrary(a)->modified);
  EXPECT_TRUE(manager->FindLibrary(b)->modified);

  // The save cannot be written (its temporary name is taken by a folder): it fails, is told,
  // the old file stays and nothing closes.
  const auto before = fs::file_size(b);
  fs::create_directories(b + ".tmp");
  std::ofstream(b + ".tmp/held") << "x";
  prompt.clear();
  prompt.Then(PromptAnswer::Yes);
  EXPECT_EQ(manager->SaveModified(paths), 0);
  ASSERT_EQ(prompt.shown().size(), 2u);
  EXPECT_EQ(prompt.last(), "Unable to save IC Packages library " + b);
  EXPECT_TRUE(manager->FindLibrary(b)->modified);
  EXPECT_EQ(fs::file_size(b), before);
  prompt.Then(PromptAnswer::Yes);
  EXPECT_EQ(manager->CloseLibrary(b), 0);
  EXPECT_NE(manager->FindLibrary(b), nullptr);
  fs::remove_all(b + ".tmp");
  prompt.Then(PromptAnswer::No);
  EXPECT_EQ(manager->CloseLibrary(b), 1);
  EXPECT_EQ(manager->FindLibrary(b), nullptr);
  EXPECT_EQ(manager->CloseLibrary(kBuiltInLibraryTitle), 1);
  EXPECT_EQ(manager->GetCount(), 2);
}

// The list to reopen follows the user's file commands as they happen (a program ended without
// its closing questions keeps it), and a save made while the closing questions build the list
// does not leave it doubled.
TEST(ChipsLibrary, TheListToReopenFollowsOpenSaveAsAndClose) {
  LibFolder folder;
  common::ScriptedPrompt prompt;
  std::unique_ptr<CChipsManager> manager = CreateChipsManager(prompt);
  std::vector<std::string> told{"stale"};
  int tellings = 0;
  manager->OnFilesChanged([&](const std::vector<std::string>& paths) { told = paths, ++tellings; });
  const std::string a = folder.File("a.ipk"), b = folder.File("b.ipk");
  UserLibrary(*manager, "A");
  EXPECT_EQ(tellings, 0) << "a library without a file is nothing to reopen";
  prompt.ThenFile(a);
  ASSERT_TRUE(manager->SaveLibraryAs("A"));
  EXPECT_EQ(told, std::vector<std::string>{a});
  UserLibrary(*manager, "B");
  prompt.ThenFile(b);
  ASSERT_TRUE(manager->SaveLibraryAs("B"));
  EXPECT_EQ(told, (std::vector<std::string>{b, a}));
  prompt.ThenFile(std::nullopt);
  EXPECT_FALSE(manager->SaveLibraryAs(b));  // a cancelled chooser tells nothing
  EXPECT_EQ(tellings, 2);

  EXPECT_EQ(manager->CloseLibrary(a), 1);
  EXPECT_EQ(told, std::vector<std::string>{b});
  prompt.ThenFile(a);
  ASSERT_NE(manager->OpenLibrary(), nullptr);
  EXPECT_EQ(told, (std::vector<std::string>{a, b}));

  // The closing questions save a new library under the list the listener owns.
  UserLibrary(*manager, "C");
  const std::string c = folder.File("c.ipk");
  prompt.Then(PromptAnswer::Yes).ThenFile(c);
  std::vector<std::string>& owned = told;
  EXPECT_EQ(manager->SaveModified(owned), 1);
  EXPECT_EQ(owned, (std::vector<std::string>{c, a, b}));
  std::unique_ptr<CChipsManager> reopened = CreateChipsManager(prompt);
  reopened->LoadLibraries(owned);
  ASSERT_EQ(reopened->GetCount(), 4);
  EXPECT_EQ(reopened->GetLibrary(1)->path, b);
  EXPECT_EQ(reopened->GetLibrary(3)->path, c);
}

}  // namespace
}  // namespace modeller
