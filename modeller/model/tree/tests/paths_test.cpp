#include <gtest/gtest.h>

#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/clipboard.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/tree_walk.hpp"

namespace modeller {
namespace {

struct PathTree {
  Ref<CGroupObj> root{new CGroupObj}, a{new CGroupObj}, b{new CGroupObj};
  Ref<CNodeObj> c{new CNodeObj}, d{new CNodeObj};
  PathTree() {
    root->SetName("Model");
    a->SetName("A");
    b->SetName("B");
    c->SetName("C");
    d->SetName("D");
    root->AddChild(a.get());
    a->AddChild(b.get());
    b->AddChild(c.get());
    root->AddChild(d.get());
    a->SetFlags(0x100, 0);
    b->SetFlags(0x200, 0);
  }
};

struct Recorder : INodeProcessor {
  std::vector<NodeVisit> visits;
  std::size_t stop_at = 1000;
  std::int32_t Process(const NodeVisit& v) override {
    visits.push_back(v);
    return visits.size() >= stop_at ? 0 : 1;
  }
};

TEST(TreeWalk, LeavesOnlyWithDepthAndAncestorFlags) {
  PathTree t;
  Recorder r;
  CNodeTreeWalker(&r, false).Walk(t.root.get());
  ASSERT_EQ(r.visits.size(), 2u);
  EXPECT_EQ(r.visits[0].node, t.c.get());
  EXPECT_EQ(r.visits[0].depth, 3);
  EXPECT_EQ(r.visits[0].ancestor_or, t.root->GetFlags() | 0x100u | 0x200u);
  EXPECT_EQ(r.visits[1].node, t.d.get());
  EXPECT_EQ(r.visits[1].index, 1);
}

TEST(TreeWalk, AZeroAnswerEndsTheWholeWalk) {
  PathTree t;
  Recorder r;
  r.stop_at = 2;  // root, then A
  EXPECT_EQ(CNodeTreeWalker(&r, true).Walk(t.root.get()), 0);
  ASSERT_EQ(r.visits.size(), 2u);
  EXPECT_EQ(r.visits[1].node, t.a.get());
}

TEST(TreeWalk, CollectorByOwnAndInheritedFlags) {
  PathTree t;
  t.d->SetFlags(0x8, 0);
  std::vector<CNodeObj*> selected, below_b;
  CNodeCollector own(0x8, 0x8, 0, 0, selected);
  CNodeTreeWalker(&own, false).Walk(t.root.get());
  EXPECT_EQ(selected, std::vector<CNodeObj*>{t.d.get()});
  CNodeCollector inherited(0, 0, 0x200, 0x200, below_b);
  CNodeTreeWalker(&inherited, false).Walk(t.root.get());
  EXPECT_EQ(below_b, std::vector<CNodeObj*>{t.c.get()});
}

TEST(Names, AProjectNameWithALineBreakReadsWithABlank) {
  // Written by an older program; the break would split the solver's records.
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("Fan\nTray");
  const Ref<CGroupObj> read = testing::Load<CGroupObj>(testing::Store(group.get()));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetName(), "Fan Tray");
}

TEST(Names, ValidityUniquenessAndNumbering) {
  EXPECT_TRUE(IsValidNodeName("Board 1"));
  for (const char* bad : {"", "[Wall]", "a/b", "a\\b", "a\nb", "a\tb", "a\rb", "a\x7f"})
    EXPECT_FALSE(IsValidNodeName(bad)) << bad;
  // Imported names: control characters as blanks, separators as "_", blanks trimmed.
  const std::pair<const char*, const char*> cleaned[] = {
      {"U1", "U1"}, {" Fan\r\n", "Fan"}, {"a\nb", "a b"}, {"CPU/Die\\1", "CPU_Die_1"}, {"\t\n", ""}};
  for (const auto& [raw, clean] : cleaned) {
    EXPECT_EQ(CleanImportedName(raw), clean) << raw;
    if (*clean != 0) {
      EXPECT_TRUE(IsValidNodeName(CleanImportedName(raw))) << raw;
    }
  }
  Ref<CGroupObj> g(new CGroupObj);
  Ref<CNodeObj> fan(new CNodeObj), fan3(new CNodeObj);
  fan->SetName("Fan");
  fan3->SetName("Fan-3");
  g->AddChild(fan.get());
  g->AddChild(fan3.get());
  CNodeNameChecker self(g.get(), fan.get());
  EXPECT_TRUE(self.IsUnique("Fan"));
  CNodeNameChecker other(g.get(), nullptr);
  EXPECT_FALSE(other.IsUnique("Fan"));
  EXPECT_TRUE(other.IsUnique("fan"));  // case matters
  std::string out;
  EXPECT_FALSE(other.MakeUniqueName("Fan", out));
  EXPECT_EQ(out, "Fan-1");
  EXPECT_FALSE(other.MakeUniqueName("Fan-3", out));
  EXPECT_EQ(out, "Fan-4");
  EXPECT_TRUE(other.MakeUniqueName("Blower", out));
  EXPECT_EQ(out, "Blower");
}

TEST(Paths, FromTheModelRootWhateverIsActive) {
  testing::FakeDocument doc;  // outlives the tree, which reports to it
  PathTree t;
  t.root->SetDocument(&doc);
  doc.root = t.root.get();
  doc.active = t.b.get();  // the open group does not change path names
  EXPECT_EQ(GetNodePath(t.c.get(), t.root.get(), false), "/A/B/C");
  t.b->SetFlags(node_flags::kInternal, 0);
  EXPECT_EQ(GetNodePath(t.c.get(), t.root.get(), true), "/A/C");
  EXPECT_EQ(FindNodeByPath(t.root.get(), "/A/C"), nullptr);
  EXPECT_EQ(FindNodeByPath(t.root.get(), "/A/B/C"), t.c.get());
  EXPECT_EQ(FindNodeByPath(t.root.get(), "Model"), t.root.get());
  EXPECT_EQ(FindNodeByPath(t.root.get(), "A/B"), nullptr);
  EXPECT_EQ(FindNodeByPath(t.root.get(), ""), t.root.get());
  EXPECT_EQ(GetNodePath(t.d.get(), t.b.get(), false), "D");  // not below: its own name
  EXPECT_EQ(GetNodePathWithSeparator(t.c.get(), t.root.get(), '|'), "|A|C");
  doc.report_names = {"/A/C"};
  EXPECT_TRUE(t.c->IsInReportList(t.root.get()));
}

TEST(Paths, RelativeTransforms) {
  PathTree t;
  t.a->Transform().Trans = {1, 0, 0};
  t.a->Transform().RotateQuarterTurns(2, 1);
  t.b->Transform().Trans = {0, 2, 0};
  CTransform out;
  out.Trans = {9, 9, 9};
  EXPECT_TRUE(GetRelativeTransform(out, t.c.get(), t.c.get()));
  EXPECT_EQ(out, CTransform{});
  EXPECT_FALSE(GetRelativeTransform(out, t.c.get(), t.d.get()));
  ASSERT_TRUE(GetRelativeTransform(out, t.c.get(), t.root.get()));
  const double origin[3] = {0, 0, 0};
  double p[3];
  out.Apply(origin, p);
  double q[3];
  t.a->GetTransform().Apply(t.b->GetTransform().Trans.data(), q);
  EXPECT_DOUBLE_EQ(p[0], q[0]);
  EXPECT_DOUBLE_EQ(p[1], q[1]);
}

TEST(SubtreeFlags, RoomFloorKeepsItsEnabledBit) {
  testing::FakeDocument doc;  // outlives the tree, which reports to it
  PathTree t;
  t.root->SetDocument(&doc);
  const GUID floor{0xF1, 0, 0, {1}};
  t.b->SetId(floor);
  doc.room_ids.insert(floor);
  SetNodeFlagsRecursive(t.a.get(), 0x1, 0);
  EXPECT_FALSE(t.b->HasFlags(0x1));
  EXPECT_TRUE(t.c->HasFlags(0x1));  // its children are still visited
  SetNodeFlagsRecursive(t.b.get(), 0x2, 0);
  EXPECT_TRUE(t.b->HasFlags(0x2));
  std::uint32_t o = 0, a = 0;
  GetSubtreeFlags(t.a.get(), &o, &a);
  EXPECT_TRUE(o & 0x1);
  EXPECT_EQ(a & 0x1, 0u);
}

TEST(Clipboard, BlockReadsBackEqual) {
  PathTree t;
  t.a->SetNotes(new CNodeNotes("on the clipboard"));
  const auto block = CopyNodeToClipboard(t.a.get(), "/A");
  Ref<CNodeObj> node;
  std::string text;
  PasteNodeFromClipboard(block, nullptr, node, text);
  ASSERT_TRUE(node);
  EXPECT_TRUE(node->IsEqual(*t.a));
  EXPECT_EQ(node->GetParent(), nullptr);
  EXPECT_EQ(text, "/A");
  for (std::size_t cut : {std::size_t{0}, std::size_t{7}, block.size() - 1}) {
    PasteNodeFromClipboard(std::span(block).first(cut), nullptr, node, text);
    EXPECT_FALSE(node);
    EXPECT_TRUE(text.empty());
  }
}

}  // namespace
}  // namespace modeller
