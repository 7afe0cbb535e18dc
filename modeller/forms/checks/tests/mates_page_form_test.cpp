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

}  // namespace
}  // namespace modeller
