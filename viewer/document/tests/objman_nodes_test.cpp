#include <gtest/gtest.h>

#include "document/objman_nodes.hpp"

namespace viewer {
namespace {

std::unique_ptr<CObjManNode> Leaf(const std::string& name, std::uint32_t flags = 0) {
  auto n = std::make_unique<CObjManNode>();
  n->name = name;
  n->flags = flags;
  return n;
}

TEST(ObjManTree, CheckBoxAndCurrentFlagRules) {
  auto plain = Leaf("a");
  plain->SetFlags(0, kNodeTicked);
  EXPECT_EQ(plain->flags, 0u);
  plain->ToggleFlags(kNodeTicked);
  EXPECT_EQ(plain->flags, 0u);
  auto boxed = Leaf("b", kNodeCheckBox);
  boxed->ToggleFlags(kNodeTicked);
  EXPECT_EQ(boxed->flags, kNodeCheckBox | kNodeTicked);
  plain->SetFlags(0, kNodeCurrent);
  EXPECT_EQ(plain->flags, kNodeCurrent | kNodeInCurrent);
  plain->SetFlags(kNodeCurrent, 0);
  EXPECT_EQ(plain->flags, 0u);
}

TEST(ObjManTree, GroupsPassHiddenAndInsideCurrentDown) {
  CObjManGroup root;
  auto* inner = root.Append(std::make_unique<CObjManGroup>());
  auto* a = inner->Append(Leaf("a"));
  auto* b = root.Append(Leaf("b", kNodeHidden));
  root.SetFlags(0, kNodeCurrent);
  EXPECT_TRUE(a->flags & kNodeInCurrent);
  EXPECT_FALSE(a->flags & kNodeCurrent);
  root.SetFlags(kNodeCurrent, 0);
  EXPECT_EQ(a->flags & kNodeInCurrent, 0u);
  root.SetFlags(0, kNodeHidden);
  EXPECT_TRUE(a->flags & kNodeHidden);
  root.ToggleFlags(kNodeHidden);
  EXPECT_EQ(a->flags & kNodeHidden, 0u);
  EXPECT_EQ(b->flags & kNodeHidden, 0u);  // shown again with the group
  EXPECT_TRUE(a->IsDescendantOf(&root));
  EXPECT_FALSE(root.IsDescendantOf(a));
}

TEST(ObjManTree, IteratorVisitsLeavesDepthFirstAndSkipsEmptyGroups) {
  CObjManGroup root;
  root.Append(std::make_unique<CObjManGroup>())->Append(std::make_unique<CObjManGroup>());
  EXPECT_TRUE(CObjManIterator::Begin(root) == CObjManIterator::End(root));
  auto* g = root.Append(std::make_unique<CObjManGroup>());
  g->Append(Leaf("a"));
  g->Append(std::make_unique<CObjManGroup>())->Append(Leaf("b"));
  root.Append(Leaf("c"));
  std::string order;
  for (auto it = CObjManIterator::Begin(root); !(it == CObjManIterator::End(root)); ++it) order += (*it)->name;
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(root.CountLeaves(), 3u);
}

TEST(ObjManTree, UniqueNamesAndChildOperations) {
  CObjManGroup g;
  EXPECT_EQ(g.MakeUniqueName("Plot-", false), "Plot-1");
  g.Append(Leaf("Plot-1"));
  g.Append(Leaf("Plot-2"));
  EXPECT_EQ(g.MakeUniqueName("Plot-", false), "Plot-3");
  CObjManGroup h;
  h.Append(Leaf("L6"));
  EXPECT_EQ(h.MakeUniqueName("L5", true), "L7");
  EXPECT_EQ(h.MakeUniqueName("Group", true), "Group");
  g.InsertChild(Leaf("front"), -5);
  g.InsertChild(Leaf("end"), 99);
  EXPECT_EQ(g.children.front()->name, "front");
  EXPECT_EQ(g.children.back()->name, "end");
  EXPECT_TRUE(g.MoveChild(0, 3));
  EXPECT_EQ(g.children[3]->name, "front");
  EXPECT_FALSE(g.MoveChild(1, 1));
  EXPECT_FALSE(g.MoveChild(0, 4));
  auto taken = g.RemoveChild(g.children[0].get());
  EXPECT_EQ(taken->name, "Plot-1");
  EXPECT_EQ(g.IndexOfChild(taken.get()), -1);
}

TEST(ObjManTree, SavedStatesRestoreInPreOrderWhileTheyLast) {
  CObjManGroup root;
  root.flags = kNodeComponent;
  auto* a = root.Append(Leaf("a", kNodeComponent | kNodeCollapsed));
  auto* b = root.Append(Leaf("b", kNodeComponent));
  std::vector<CObjManNodeState> states;
  root.SaveState(states);
  ASSERT_EQ(states.size(), 3u);
  a->flags = kNodeComponent | kNodeCurrent;
  a->display_mode = 2;
  b->flags |= kNodeHidden;
  states[2].display_mode = 9;
  std::size_t at = 0;
  EXPECT_TRUE(root.RestoreState(states, at));
  EXPECT_EQ(a->flags, kNodeComponent | kNodeCollapsed | kNodeCurrent);  // only 0x1, 0x2, 0x4 come back
  EXPECT_EQ(a->display_mode, 0);
  EXPECT_EQ(b->flags & kNodeHidden, 0u);
  EXPECT_EQ(b->display_mode, 4);  // clamped
  states.pop_back();
  at = 0;
  EXPECT_FALSE(root.RestoreState(states, at));
}

TEST(ObjManTree, AxisRotationOnlyFromSignedPermutations) {
  TAxisRotation r;
  ASSERT_TRUE(AxisRotationFromMatrix({0, -1, 0, 1, 0, 0, 0, 0, 1}, r));
  EXPECT_EQ(r.axis, (std::array<int, 3>{1, 0, 2}));
  EXPECT_EQ(r.sign, (std::array<int, 3>{-1, 1, 1}));
  TAxisRotation kept = r;
  for (const auto& bad : {std::array<std::int32_t, 9>{1, 0, 0, 1, 0, 0, 0, 0, 1},
                          std::array<std::int32_t, 9>{2, 0, 0, 0, 1, 0, 0, 0, 1},
                          std::array<std::int32_t, 9>{1, 1, 0, 0, 1, 0, 0, 0, 1},
                          std::array<std::int32_t, 9>{0, 0, 0, 0, 1, 0, 0, 0, 1}}) {
    EXPECT_FALSE(AxisRotationFromMatrix(bad, r));
    EXPECT_EQ(r.axis, kept.axis);
  }
}

}  // namespace
}  // namespace viewer
