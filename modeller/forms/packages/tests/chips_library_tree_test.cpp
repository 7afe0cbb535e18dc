#include <gtest/gtest.h>

#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/forms/library-tree/library_name_resolver.hpp"
#include "modeller/forms/library-tree/library_tree.hpp"
#include "modeller/forms/packages/chips_library_nodes.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/ui_hooks.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/objects/packages/register_packages.hpp"

namespace modeller {
namespace chips_library_tree_test {

using Kind = ILibraryNode::Kind;

// The built-in library and one user library holding two folders, the second with a sub-folder.
struct Libraries {
  Libraries() {
    RegisterPackageKinds();
    manager = CreateChipsManager(prompt);
    user = static_cast<CChipsLib*>(manager->NewLibrary("User Library 1"));
    a = user->AddFolder("A", -1, false);
    b = user->AddFolder("B", -1, false);
    inner = b->AddFolder("B1", -1, false);
    auto* bga = new CChipObjLayout_Bga;
    bga->name = "Mine";
    inner->AddItem(bga);
    user->modified = false;
    tree.Fill();
  }
  TreeItem* Item(const std::string& name) const {
    for (TreeItem* item : tree.InOrder())
      if (item->node->Name() == name) return item;
    return nullptr;
  }
  common::ScriptedPrompt prompt;
  std::unique_ptr<CChipsManager> manager;
  CChipsLib* user = nullptr;
  CChipsBrowserNode_Dir *a = nullptr, *b = nullptr, *inner = nullptr;
  CLibraryTree tree{[this] { return ChipsLibraryRoots(*manager); }};
};

TEST(ChipsLibraryTree, TheBuiltInLibraryShowsItsSixFoldersWithTheirPackagesAndKindImages) {
  Libraries l;
  const TreeItem* root = l.tree.InOrder().front();
  EXPECT_EQ(root->node->Name(), "Standard IC Packages Library");
  EXPECT_EQ(root->node->NodeKind(), Kind::kLibrary);
  EXPECT_TRUE(root->node->ReadOnly());
  std::vector<std::size_t> counts;
  for (const auto& folder : root->children) counts.push_back(folder->children.size());
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 5, 185, 12, 36, 5}));
  // Every package shows its kind's image.
  for (const auto& folder : root->children)
    for (const auto& item : folder->children)
      EXPECT_EQ(item->node->Image(false), PackageKindImage(ChipsItemOf(*item->node)->GetPackageKind(), false));
  EXPECT_EQ(PackageKindImage(package_kinds::kBga, true), 6);
}

TEST(ChipsLibraryTree, SearchFindsTheFirstNameBeginningWithTheTextAndWraps) {
  Libraries l;
  TreeItem* found = l.tree.Search("pdip", false);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->node->Name(), "PDIP8-300");
  std::vector<std::string> seen{found->node->Name()};
  for (TreeItem* next = l.tree.Search("pdip", true); next != nullptr && next->node->Name() != seen.front();
       next = l.tree.Search("pdip", true))
    seen.push_back(next->node->Name());
  EXPECT_GT(seen.size(), 1u);
  EXPECT_EQ(l.tree.Search("pdip", true)->node->Name(), seen[1]);  // wrapped to the first and on
  EXPECT_EQ(l.tree.Search("", false), nullptr);
  EXPECT_EQ(l.tree.Search("no such package", true), nullptr);
}

TEST(ChipsLibraryTree, DropsCopyFromTheBuiltInLibraryAndPlaceFoldersAfterTheirSibling) {
  Libraries l;
  TreeItem* builtin_bga = l.tree.InOrder()[0]->children[2]->children[0].get();
  const std::string name = builtin_bga->node->Name();
  const std::size_t built_in_count = l.tree.InOrder()[0]->children[2]->children.size();
  for (bool ctrl : {false, true}) {
    SCOPED_TRACE(ctrl);
    TreeItem* bga = l.tree.InOrder()[0]->children[2]->children[0].get();
    const auto renamed = [](const ILibraryNode&, const std::string& taken) { return std::optional<std::string>(taken + "-2"); };
    ASSERT_EQ(l.tree.Drop(*bga, l.Item("A"), ctrl, renamed), CLibraryTree::DropResult::kDone);
    EXPECT_EQ(l.tree.InOrder()[0]->children[2]->children.size(), built_in_count);  // stays built in
    EXPECT_TRUE(l.tree.Selected() != nullptr && !l.tree.Selected()->node->ReadOnly());
  }
  EXPECT_EQ(l.user->GetItemCount(), 2);
  // Dropped on a folder, a package goes first after the library's folders.
  EXPECT_EQ(l.user->GetItem(0)->GetName(), name + "-2");
  EXPECT_EQ(l.user->GetItem(1)->GetName(), name);
  EXPECT_TRUE(l.user->modified);

  // A folder dropped on a sibling folder lands right after it.
  ASSERT_EQ(l.tree.Drop(*l.Item("A"), l.Item("B"), true, nullptr), CLibraryTree::DropResult::kDone);
  EXPECT_EQ(l.user->GetFolder(0)->GetName(), "B");
  EXPECT_EQ(l.user->GetFolder(1)->GetName(), "A");
  EXPECT_EQ(l.tree.Selected()->node->Name(), "A");
}

TEST(ChipsLibraryTree, AFolderDraggedIntoItsOwnSubtreeOrOntoItselfChangesNothing) {
  Libraries l;
  for (const char* under : {"B1", "Mine", "B"}) {
    SCOPED_TRACE(under);
    TreeItem* b = l.Item("B");
    EXPECT_EQ(l.tree.Drop(*b, l.Item(under), true, nullptr), CLibraryTree::DropResult::kRefused);
    EXPECT_EQ(l.tree.Selected(), b);
    ASSERT_EQ(l.user->GetFolderCount(), 2);
    EXPECT_EQ(l.user->GetFolder(1), l.b);
    EXPECT_EQ(l.b->GetFolder(0), l.inner);
    EXPECT_EQ(l.inner->GetItemCount(), 1);
    EXPECT_FALSE(l.user->modified);
  }
}

TEST(ChipsLibraryTree, ACancelledNameConflictLeavesAMovedNodeWhereItWas) {
  Libraries l;
  l.a->AddFolder("B1", -1, false);
  l.tree.Fill();
  const auto cancel = [](const ILibraryNode&, const std::string&) { return std::optional<std::string>(); };
  // B1 of B dropped with Ctrl on A's own B1: the name is taken in A.
  TreeItem* b1 = l.tree.InOrder().back()->parent;
  ASSERT_EQ(b1->node->Name(), "B1");
  TreeItem* a_b1 = l.Item("A")->children[0].get();
  EXPECT_EQ(l.tree.Drop(*b1, a_b1, true, cancel), CLibraryTree::DropResult::kCancelled);
  EXPECT_EQ(l.b->GetFolderCount(), 1);
  EXPECT_EQ(l.a->GetFolderCount(), 1);
  EXPECT_EQ(l.tree.Selected(), b1);
}

TEST(ChipsLibraryTree, OnlyFoldersAreRenamedAndF2OnlyWritableOnes) {
  Libraries l;
  TreeItem* builtin_folder = l.tree.InOrder()[0]->children[0].get();
  EXPECT_FALSE(CLibraryTree::CanRename(*builtin_folder, true));
  EXPECT_TRUE(CLibraryTree::CanRename(*builtin_folder, false));
  EXPECT_FALSE(CLibraryTree::CanRename(*l.Item("Mine"), false));
  EXPECT_FALSE(CLibraryTree::CanRename(*l.tree.InOrder()[0], false));
  ASSERT_TRUE(l.tree.Rename(*l.Item("A"), "B", true));  // not checked against the siblings
  EXPECT_EQ(l.a->GetName(), "B");
  EXPECT_TRUE(l.user->modified);
}

TEST(ChipsLibraryTree, DeleteSelectsTheItemBeforeAndClearEmptiesTheLibrary) {
  Libraries l;
  ASSERT_TRUE(l.tree.Delete(*l.Item("B1")));
  EXPECT_EQ(l.tree.Selected()->node->Name(), "B");
  EXPECT_EQ(l.b->GetFolderCount(), 0);
  EXPECT_FALSE(l.tree.Delete(*l.tree.InOrder()[0]->children[0]));  // read-only
  TreeItem* user = CLibraryTree::LibraryOf(l.Item("A"));
  ASSERT_TRUE(l.tree.Clear(*user));
  EXPECT_EQ(l.user->GetFolderCount(), 0);
  EXPECT_FALSE(l.tree.Clear(*l.tree.InOrder()[0]));
}

// A free name is kept without asking; a taken one is asked for, the dialog checking it against
// the folder's names under the library's rule (a package name may hold a slash, a unit's not);
// a cancelled dialog, or none, gives no name.
TEST(ChipsLibraryTree, ATakenNameIsAskedForAndCheckedAgainstTheFolder) {
  Libraries l;
  const ILibraryNode& folder = *l.Item("B")->node;
  int asked = 0;
  std::string answer = "B2";
  std::vector<bool> checks;
  SetNameConflictHook([&](const CNodeNameChecker& checker, const std::string& name, std::string& given, CParentWindow*) {
    ++asked;
    EXPECT_EQ(name, "B1");
    checks = {checker.IsUnique("B1"), checker.IsUnique("B2"), checker.IsValidName("a/b"), checker.IsValidName("")};
    given = answer;
    return !answer.empty();
  });
  const NameResolver chips = ChipsNameResolver();
  EXPECT_EQ(chips(folder, "Fresh"), "Fresh");
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(chips(folder, "B1"), "B2");
  EXPECT_EQ(checks, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(AskingNameResolver(LibraryNameRule::kNodeName)(folder, "B1"), "B2");
  EXPECT_EQ(checks, (std::vector<bool>{false, true, false, false}));
  answer.clear();
  EXPECT_EQ(chips(folder, "B1"), std::nullopt);
  SetNameConflictHook(nullptr);
  EXPECT_EQ(chips(folder, "B1"), std::nullopt);
  EXPECT_EQ(asked, 3);
}

}  // namespace chips_library_tree_test
}  // namespace modeller
