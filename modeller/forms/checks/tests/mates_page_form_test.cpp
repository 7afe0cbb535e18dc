#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/checks/mates_page_form.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/tree/mates.hpp"

namespace modeller {
namespace {

using grid_testing::Box;

// A anchors B (face to face: satisfied) and C (10 mm away: broken).
struct MatesFixture : doc_testing::DocFixture {
  MatesFixture() {
    doc.InitNewDocument();
    CGroupObj* interior = doc.GetRoot()->GetInterior();
    a = grid_testing::AddBlock(interior, Box(0.0, 0.01, 0.01, 0.01, 0.02, 0.02), "Anchor");
    b = grid_testing::AddBlock(interior, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "Bolted");
    c = grid_testing::AddBlock(interior, Box(0.03, 0.01, 0.01, 0.04, 0.02, 0.02), "Clip");
    Ref<CMateAnchor> group(new CMateAnchor);
    group->Init(a, 0, 1, 0.01);
    for (CCompObj* mated : {b, c}) {
      Ref<CMateObj> mate(new CMateObj);
      mate->Init(mated, 0, -1, 0.0);
      group->AddMate(mate.get());
    }
    doc.Mates().push_back(group);
  }
  static std::vector<std::string> Names(const MateGroupRow& g) {
    std::vector<std::string> out;
    for (const MateRow& m : g.mates) out.push_back(m.name);
    return out;
  }
  CCompObj *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST(MatesPageForm, FiltersBySearchAndBrokenOnly) {
  MatesFixture f;
  struct Case {
    std::string search;
    bool broken_only;
    bool listed;
    std::vector<std::string> mates;
  };
  for (const Case& c : {Case{"", false, true, {"Bolted", "Clip"}}, Case{"", true, true, {"Clip"}},
                        Case{"cl", false, true, {"Clip"}}, Case{"anch", false, true, {"Bolted", "Clip"}},
                        Case{"/Interior/Bolted", false, true, {"Bolted"}}, Case{"/Bolted", true, true, {}},
                        Case{"zzz", false, false, {}}}) {
    const MatesPage page = BuildMateGroups(f.doc, c.search, c.broken_only);
    EXPECT_TRUE(page.anyBroken) << c.search;
    ASSERT_EQ(page.groups.size(), c.listed ? 1u : 0u) << c.search;
    if (!c.listed) continue;
    const MateGroupRow& g = page.groups[0];
    EXPECT_EQ(g.name, "Anchor");
    EXPECT_FALSE(g.intact);
    EXPECT_EQ(g.axis, 0);
    EXPECT_EQ(MatesFixture::Names(g), c.mates) << c.search;
  }
  const MatesPage all = BuildMateGroups(f.doc, "", false);
  ASSERT_EQ(all.groups[0].mates.size(), 2u);
  EXPECT_TRUE(all.groups[0].mates[0].intact);
  EXPECT_FALSE(all.groups[0].mates[1].intact);
  EXPECT_EQ(all.groups[0].mates[1].entryIndex, 1);
}

// "Mate &Selected" moves the broken mate onto its anchor in one undo step; "&Mate All" then has
// nothing to mend but still re-applies; Undo puts the clip back where it was.
TEST(MatesPageForm, ReapplyingMendsTheBrokenMateInOneStep) {
  MatesFixture f;
  f.doc.ClearHistory();
  EXPECT_FALSE(ReapplyMating(f.doc, 1));  // no such group
  ASSERT_TRUE(ReapplyMating(f.doc, 0));
  EXPECT_FALSE(BuildMateGroups(f.doc, "", false).anyBroken);
  EXPECT_TRUE(BuildMateGroups(f.doc, "", true).groups.empty());
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_TRUE(BuildMateGroups(f.doc, "", false).anyBroken);
  ASSERT_TRUE(ReapplyMating(f.doc, -1));
  EXPECT_FALSE(BuildMateGroups(f.doc, "", false).anyBroken);
}

// Delete takes the mate chosen, or the whole group when none is; a row kept past the delete
// leads nowhere.
TEST(MatesPageForm, DeleteTakesTheMateOrTheWholeGroup) {
  MatesFixture f;
  const MatesPage before = BuildMateGroups(f.doc, "", false);
  const MateRow clip = before.groups[0].mates[1];
  EXPECT_EQ(RowObject(f.doc, clip), f.c);
  EXPECT_FALSE(DeleteMating(f.doc, 0, 2));
  ASSERT_TRUE(DeleteMating(f.doc, 0, 1));
  EXPECT_EQ(MatesFixture::Names(BuildMateGroups(f.doc, "", false).groups[0]), std::vector<std::string>{"Bolted"});
  EXPECT_EQ(RowObject(f.doc, clip), nullptr);
  EXPECT_EQ(RowObject(f.doc, before.groups[0]), f.a);
  ASSERT_TRUE(DeleteMating(f.doc, 0, -1));
  EXPECT_TRUE(f.doc.Mates().empty());
  EXPECT_EQ(RowObject(f.doc, before.groups[0]), nullptr);
  EXPECT_FALSE(DeleteMating(f.doc, 0, -1));
}

// Sorting by name ignores case and reverses on the second click; the distance column keeps the
// order.
TEST(MatesPageForm, SortingByColumns) {
  std::vector<MateRow> rows(3);
  const char* names[] = {"beta", "Alpha", "gamma"};
  const double at[] = {0.3, 0.1, 0.2};
  for (std::size_t i = 0; i < 3; ++i) {
    rows[i].name = names[i];
    rows[i].coordinate = at[i];
  }
  auto order = [&] {
    std::string out;
    for (const MateRow& r : rows) out += r.name.substr(0, 1);
    return out;
  };
  SortMateRows(rows, 0, true);
  EXPECT_EQ(order(), "Abg");
  SortMateRows(rows, 0, false);
  EXPECT_EQ(order(), "gbA");
  SortMateRows(rows, 2, true);
  EXPECT_EQ(order(), "Agb");
  SortMateRows(rows, 3, false);
  EXPECT_EQ(order(), "Agb");
}

}  // namespace
}  // namespace modeller
