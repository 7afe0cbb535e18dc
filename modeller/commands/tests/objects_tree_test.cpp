#include <gtest/gtest.h>

#include "modeller/commands/objects_tree.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"

namespace modeller {
namespace {

std::vector<std::string> Texts(const std::vector<ObjectsTreeItem>& items) {
  std::vector<std::string> texts;
  for (const ObjectsTreeItem& item : items) texts.push_back(item.text);
  return texts;
}

const ObjectsTreeItem* Find(const std::vector<ObjectsTreeItem>& items, const std::string& text) {
  for (const ObjectsTreeItem& item : items) {
    if (item.text == text) return &item;
    if (const ObjectsTreeItem* below = Find(item.children, text)) return below;
  }
  return nullptr;
}

struct ObjectsTreeTest : ::testing::Test {
  ObjectsTreeTest() { testing::MakeBoxProject(f.doc); }
  doc_testing::DocFixture f;
};

TEST_F(ObjectsTreeTest, TopLevelRunsFromProjectObjectsToMates) {
  const auto tree = BuildObjectsTree(f.doc);
  ASSERT_EQ(tree.size(), 6u);
  EXPECT_EQ(Texts(tree), (std::vector<std::string>{"Project Objects", "Enclosure", "Solver Settings", "Grid Settings",
                                                    f.doc.GetRoot()->GetName(), "Mates"}));
  EXPECT_EQ(Texts(tree[2].children),
            (std::vector<std::string>{"Steady/Transient", "Solver Selection", "Plot File", "Restart File"}));
  // "Plot File" opens the solver settings on their page 2.
  EXPECT_EQ(tree[2].children[2].kind, kSolverEntry);
  EXPECT_EQ(tree[2].children[2].second, 2);
  EXPECT_EQ(Texts(tree[3].children), (std::vector<std::string>{"Cell Distribution", "Parameters"}));
  EXPECT_EQ(tree[3].children[1].image, 81);
  EXPECT_TRUE(tree[1].bold && tree[5].bold);
  EXPECT_TRUE(tree[4].bold);  // the package
  EXPECT_EQ(Texts(tree[0].children), std::vector<std::string>{"Spare"});
}

TEST_F(ObjectsTreeTest, OverlaysAndStateLayersFollowTheNodeFlags) {
  const auto tree = BuildObjectsTree(f.doc);
  struct Case {
    const char* name;
    int overlay;
    std::array<int, 3> state;
  };
  for (const Case& c : {Case{"Rack", 0, {1, 0, 0}}, Case{"Off", 1, {1, 0, 0}}, Case{"Locked", 2, {1, 0, 0}},
                        Case{"Hidden", 0, {3, 0, 0}}}) {
    const ObjectsTreeItem* item = Find(tree[4].children, c.name);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->overlay, c.overlay) << c.name;
    EXPECT_EQ(item->state, c.state) << c.name;
    EXPECT_EQ(item->kind, kModelObject);
    EXPECT_FALSE(item->bold) << c.name;
  }
  // A selection mark and notes show in layers 1 and 2; a node out of the tree is left out.
  CNodeObj* rack = Find(tree[4].children, "Rack")->node;
  rack->SetFlags(node_flags::kSelected | node_flags::kCollapsed, 0);
  rack->AsGroupObj()->GetChildAt(0)->SetFlags(node_flags::kUnlisted, 0);
  const ObjectsTreeItem again = ModelObjectItem(*rack);
  EXPECT_EQ(again.state[1], 1);
  EXPECT_FALSE(again.expanded);
  EXPECT_TRUE(again.children.empty());
}

TEST_F(ObjectsTreeTest, MatesGroupHoldsOneEntryPerMatingWithItsAnchors) {
  const ObjectsTreeItem mates = MatesGroupItem(f.doc);
  ASSERT_EQ(mates.children.size(), 2u);
  EXPECT_EQ(mates.children[0].text, "Board");
  EXPECT_EQ(mates.children[0].kind, kMatingEntry);
  EXPECT_EQ(mates.children[1].second, 1);
  ASSERT_EQ(mates.children[1].children.size(), 1u);
  const ObjectsTreeItem& anchor = mates.children[1].children[0];
  EXPECT_EQ(anchor.text, "Rack");
  EXPECT_EQ(anchor.kind, kMatedAnchor);
  EXPECT_EQ(anchor.second, (0 << 16) | 1);
  EXPECT_EQ(anchor.image, 71);
}

}  // namespace
}  // namespace modeller
