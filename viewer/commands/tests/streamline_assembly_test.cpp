// Assemble and Disassemble of checked streamlines.
#include "commands/streamline_assembly.hpp"

#include <gtest/gtest.h>

#include "document/tests/doc_fixture.hpp"

namespace viewer {
namespace {

CObjManNode* AddLine(CPlot3DDoc& doc, const std::string& name, CObjManNode* group = nullptr) {
  const Point3 at{0.5, 1, 0.5};
  EXPECT_NE(doc.AddStreamtrace(name, group, nullptr, 1, &at, 0), nullptr);
  return doc.current_node;
}

TEST(StreamlineAssembly, CheckedLinesOfOneGroupGoIntoANewGroupAndAcrossGroupsNothingChanges) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  EXPECT_EQ(AssembleCheckedStreamlines(doc), AssembleResult::nothing_checked);
  CObjManNode* a = AddLine(doc, "A");
  CObjManNode* b = AddLine(doc, "B");
  CObjManNode* c = AddLine(doc, "C");
  a->flags |= kNodeTicked, c->flags |= kNodeTicked;
  ASSERT_EQ(AssembleCheckedStreamlines(doc), AssembleResult::assembled);
  // The new group at the end, the checked ones inside it in their order and unchecked.
  EXPECT_EQ(testing::ChildNames(*doc.streamlines), (std::vector<std::string>{"B", "Group1"}));
  CObjManNode* group = doc.streamlines->children[1].get();
  EXPECT_EQ(testing::ChildNames(*group), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(a->flags & kNodeTicked, 0u);
  EXPECT_EQ(a->parent, group);
  EXPECT_EQ(group->flags & (kNodeRenamable | kNodeCheckBox | kNodeCollapsed), kNodeRenamable | kNodeCheckBox | kNodeCollapsed);
  EXPECT_EQ(doc.current_node, group);
  EXPECT_TRUE(doc.sent_hints & 0x40000);

  // Checked lines at two levels: refused, nothing moves.
  b->flags |= kNodeTicked, c->flags |= kNodeTicked;
  EXPECT_EQ(AssembleCheckedStreamlines(doc), AssembleResult::levels_differ);
  EXPECT_EQ(testing::ChildNames(*doc.streamlines), (std::vector<std::string>{"B", "Group1"}));
  EXPECT_EQ(testing::ChildNames(*group), (std::vector<std::string>{"A", "C"}));
}

TEST(StreamlineAssembly, DisassembleDestroysTheEmptiedGroupAndItsParentBecomesCurrent) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  AddLine(doc, "A");
  CObjManNode* b = AddLine(doc, "B");
  b->flags |= kNodeTicked;
  AddLine(doc, "C")->flags |= kNodeTicked;
  ASSERT_EQ(AssembleCheckedStreamlines(doc), AssembleResult::assembled);
  CObjManNode* group = doc.current_node;
  EXPECT_FALSE(CanDisassemble(doc.streamlines.get()));  // the root
  EXPECT_FALSE(CanDisassemble(b));
  ASSERT_TRUE(CanDisassemble(group));
  group->flags &= ~kNodeCollapsed;
  doc.SelectNode(group->children[0].get());  // a member of it current
  ASSERT_TRUE(DisassembleStreamlineGroup(doc, group));
  // The members at the parent's end, the group gone, the parent current.
  EXPECT_EQ(testing::ChildNames(*doc.streamlines), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(b->parent, doc.streamlines.get());
  EXPECT_EQ(doc.current_node, doc.streamlines.get());
  // A group that was not current leaves the current node alone.
  b->flags |= kNodeTicked;
  ASSERT_EQ(AssembleCheckedStreamlines(doc), AssembleResult::assembled);
  CObjManNode* a = doc.streamlines->children[0].get();
  doc.SelectNode(a);
  ASSERT_TRUE(DisassembleStreamlineGroup(doc, doc.streamlines->children.back().get()));
  EXPECT_EQ(doc.current_node, a);
  EXPECT_EQ(testing::ChildNames(*doc.streamlines), (std::vector<std::string>{"A", "C", "B"}));
}

}  // namespace
}  // namespace viewer
