#include <gtest/gtest.h>

#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/commands/tree_clicks.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"

namespace modeller {
namespace {

const ObjectsTreeItem* FindEntry(const std::vector<ObjectsTreeItem>& items, const std::string& text) {
  for (const ObjectsTreeItem& item : items) {
    if (item.text == text) return &item;
    if (const ObjectsTreeItem* below = FindEntry(item.children, text)) return below;
  }
  return nullptr;
}

// The tree's items from the top, all open.
void Flatten(const std::vector<ObjectsTreeItem>& items, std::vector<CNodeObj*>& out) {
  for (const ObjectsTreeItem& item : items) {
    out.push_back(item.node);
    Flatten(item.children, out);
  }
}

struct TreeClicksTest : ::testing::Test {
  TreeClicksTest() {
    testing::MakeBoxProject(f.doc);
    tree = BuildObjectsTree(f.doc);
  }
  const ObjectsTreeItem& Item(const char* text) {
    const ObjectsTreeItem* item = FindEntry(tree, text);
    EXPECT_NE(item, nullptr) << text;
    return *item;
  }
  doc_testing::DocFixture f;
  std::vector<ObjectsTreeItem> tree;
};

TEST_F(TreeClicksTest, ClicksChooseTheirCommandByThePartAndLayerUnderThePointer) {
  const ObjectsTreeItem& rack = Item("Rack");
  struct Case {
    TreeItemPart part;
    int x;
    bool ctrl;
    int command;
  };
  const Case cases[] = {
      {TreeItemPart::kStateIcon, 0, false, cmd::kHide},
      {TreeItemPart::kStateIcon, 14, false, cmd::kHide},
      {TreeItemPart::kStateIcon, 15, false, cmd::kToggleSelectionMark},
      {TreeItemPart::kStateIcon, 28, false, cmd::kToggleSelectionMark},
      {TreeItemPart::kStateIcon, 29, false, cmd::kObjectNotes},
      {TreeItemPart::kStateIcon, 42, false, cmd::kObjectNotes},
      {TreeItemPart::kIcon, 3, false, cmd::kDisable},
      {TreeItemPart::kLabel, 10, false, 0},
      {TreeItemPart::kLabel, 10, true, cmd::kToggleSelectionMark},
      {TreeItemPart::kNone, 0, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClickCommand(rack, c.part, c.x, c.ctrl), c.command) << static_cast<int>(c.part) << " at " << c.x;
  // Fixed entries have no states to click.
  EXPECT_EQ(ClickCommand(Item("Plot File"), TreeItemPart::kIcon, 3, false), 0);
  EXPECT_EQ(ClickCommand(Item("Mates"), TreeItemPart::kStateIcon, 3, false), 0);
}

TEST_F(TreeClicksTest, DoubleClicksOpenTheDialogOfTheirEntryOnItsPage) {
  struct Case {
    const char* text;
    int command;
    int page;
  };
  const Case cases[] = {
      {"Rack", cmd::kObjectProperties, -1},      {"Enclosure Properties", cmd::kEnclosureProperties, 0},
      {"Plot File", cmd::kSolverSettings, 2},    {"Parameters", cmd::kGridSettings, 1},
      {"Solver Settings", 0, -1},                {"Mates", 0, -1},
  };
  for (const Case& c : cases) {
    const TreeDoubleClick d = DoubleClickCommand(Item(c.text));
    EXPECT_EQ(d.command, c.command) << c.text;
    EXPECT_EQ(d.page, c.page) << c.text;
  }
  const ObjectsTreeItem& mates = Item("Mates");
  ASSERT_FALSE(mates.children.empty());
  EXPECT_EQ(DoubleClickCommand(mates.children[0]).command, cmd::kShowMates);
  EXPECT_EQ(DoubleClickCommand(mates.children[0].children[0]).command, cmd::kShowMates);
}

TEST_F(TreeClicksTest, ShiftRangeMarksEveryShownItemBetweenBothButTheProjectObjects) {
  std::vector<CNodeObj*> visible;
  Flatten(tree, visible);
  CNodeObj* spare = Item("Spare").node;
  CNodeObj* locked = Item("Locked").node;
  f.doc.SetInsertionGroup(Item("Rack").node->AsGroupObj());
  // From "Locked" up to "Spare" in the project objects: everything between, both included.
  ASSERT_TRUE(MarkRange(f.doc, visible, locked, spare));
  for (const char* marked : {"Spare", "Rack", "Board", "Locked"})
    EXPECT_TRUE(Item(marked).node->HasFlags(node_flags::kSelected)) << marked;
  for (const char* unmarked : {"Off", "Hidden"}) EXPECT_FALSE(Item(unmarked).node->HasFlags(node_flags::kSelected)) << unmarked;
  EXPECT_FALSE(f.doc.GetProjectObjects()->HasFlags(node_flags::kSelected));
  EXPECT_EQ(f.doc.GetInsertionGroup(), nullptr);
  // Nothing usable before: no range (the click toggles the current object's mark instead).
  EXPECT_FALSE(MarkRange(f.doc, visible, nullptr, spare));
  EXPECT_FALSE(MarkRange(f.doc, visible, spare, spare));
  CNodeObj* hidden_from_tree = Item("Board").node;
  std::vector<CNodeObj*> collapsed(visible);
  std::erase(collapsed, hidden_from_tree);
  EXPECT_FALSE(MarkRange(f.doc, collapsed, hidden_from_tree, spare));
}

TEST_F(TreeClicksTest, DeleteOnAMatedObjectRemovesThatAnchorOnAMatingTheWholeMating) {
  // A second anchor on the first mating, so that one can go alone.
  Ref<CMateObj> second(new CMateObj);
  second->Init(Item("Off").node, 0, -1, 0.0);
  f.doc.Mates()[0]->AddMate(second.get());
  tree = BuildObjectsTree(f.doc);
  const ObjectsTreeItem& mates = Item("Mates");
  ASSERT_EQ(mates.children.size(), 2u);
  ASSERT_EQ(mates.children[0].children.size(), 2u);
  EXPECT_EQ(MatesPathOf(f.doc, mates.children[0].children[1]).substr(0, 1), "/");
  EXPECT_NE(MatesPathOf(f.doc, mates.children[0].children[1]).find("Off"), std::string::npos);
  EXPECT_TRUE(DeleteMatesEntry(f.doc, mates.children[0].children[1]));
  ASSERT_EQ(f.doc.Mates().size(), 2u);
  EXPECT_EQ(f.doc.Mates()[0]->GetMateCount(), 1);
  EXPECT_TRUE(f.doc.IsModified());
  tree = BuildObjectsTree(f.doc);
  EXPECT_TRUE(DeleteMatesEntry(f.doc, Item("Mates").children[1]));
  ASSERT_EQ(f.doc.Mates().size(), 1u);
  EXPECT_EQ(f.doc.Mates()[0]->GetNode()->GetName(), "Board");
  // Other entries are the document's Delete.
  EXPECT_FALSE(DeleteMatesEntry(f.doc, Item("Rack")));
  EXPECT_EQ(MatesPathOf(f.doc, Item("Off")), "");
  EXPECT_NE(MatesPathOf(f.doc, Item("Board")).find("Board"), std::string::npos);
}

}  // namespace
}  // namespace modeller
