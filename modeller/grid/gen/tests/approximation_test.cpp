#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/grid/gen/approximation.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

struct ApproxFixture : doc_testing::DocFixture {
  ApproxFixture() {
    doc.InitNewDocument();
    interior = doc.GetRoot()->GetInterior();
  }
  void Build() {
    data.Rebuild(doc.GetRoot());
    approx.Build(data);
  }
  const CApproxFragmentZone* ZoneOf(const CGroupObj* group) const {
    const CApproxFragmentZone* found = nullptr;
    std::vector<const CApproxFragmentZone*> stack{approx.GetRoot()};
    while (!stack.empty()) {
      const CApproxFragmentZone* z = stack.back();
      stack.pop_back();
      if (z->GetGridZone()->GetZoneGroup() == group && !z->GetGridZone()->IsOverlap()) found = z;
      for (const auto& c : z->GetChildZones()) stack.push_back(c.get());
    }
    return found;
  }
  static int CountOf(const CApproxFragmentZone* zone, const CCompObj* node, int copies) {
    int n = 0;
    for (const auto& f : zone->GetFragments()) n += f->GetObject()->GetNode() == node && f->copy == copies ? 1 : 0;
    return n;
  }
  CGroupObj* interior = nullptr;
  CPreprocModelData data{&doc};
  CApproxContainer approx;
};

// Blocks in and out of a zone, one flat solid among them: the zone takes its blocks and the
// model keeps the others, each in the model's order; the flat solid goes nowhere.
TEST(Approximation, ZonesTakeTheirFragmentsInTheModelsOrder) {
  ApproxFixture f;
  CGroupObj* zone = AddZone(f.interior, Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), false);
  const struct {
    const char* name;
    double x0, x1, z1;
  } blocks[] = {{"O1", 0.005, 0.015, 0.025}, {"I1", 0.06, 0.07, 0.025},  {"F", 0.072, 0.074, 0.015},
                {"O2", 0.02, 0.03, 0.025},   {"I2", 0.075, 0.085, 0.025}, {"O3", 0.035, 0.045, 0.025},
                {"I3", 0.088, 0.095, 0.025}};
  for (const auto& b : blocks) AddBlock(f.interior, Box(b.x0, 0.03, 0.015, b.x1, 0.05, b.z1), b.name);
  f.Build();
  auto names = [](const CApproxFragmentZone* z) {
    std::vector<std::string> out;
    for (const auto& fragment : z->GetFragments()) {
      const std::string& name = fragment->GetObject()->GetNode()->GetName();
      if (name.size() == 2) out.push_back(name);
    }
    return out;
  };
  ASSERT_NE(f.ZoneOf(zone), nullptr);
  ASSERT_NE(f.ZoneOf(f.doc.GetRoot()), nullptr);
  EXPECT_EQ(names(f.ZoneOf(zone)), (std::vector<std::string>{"I1", "I2", "I3"}));
  EXPECT_EQ(names(f.ZoneOf(f.doc.GetRoot())), (std::vector<std::string>{"O1", "O2", "O3"}));
  for (const CApproxFragmentZone* z : {f.ZoneOf(zone), f.ZoneOf(f.doc.GetRoot())})
    for (const auto& fragment : z->GetFragments()) EXPECT_NE(fragment->GetObject()->GetNode()->GetName(), "F");
}

TEST(Approximation, AnObjectAcrossAZoneIsCutIntoOneGroup) {
  ApproxFixture f;
  CGroupObj* zone = AddZone(f.interior, Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), false);
  CCompObj* block = AddBlock(f.interior, Box(0.02, 0.03, 0.015, 0.08, 0.05, 0.025));
  f.Build();
  const CApproxFragmentZone* inner = f.ZoneOf(zone);
  const CApproxFragmentZone* model = f.ZoneOf(f.doc.GetRoot());
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(f.CountOf(inner, block, 0), 1);
  EXPECT_EQ(f.CountOf(model, block, 0), 1);  // the slab below the zone in x
  ASSERT_EQ(f.approx.Groups().size(), 1u);
  const CApproxObjGroup& group = *f.approx.Groups()[0];
  EXPECT_EQ(group.fragments.size(), 2u);
  const TBox3D in = inner->GetFragments()[0]->Box();
  EXPECT_NEAR(in.xmin, 0.05, 1e-12);
  EXPECT_NEAR(in.xmax, 0.08, 1e-12);
}

TEST(Approximation, AnHtcZoneLeavesADuplicateInItsParent) {
  ApproxFixture f;
  CGroupObj* zone = AddZone(f.interior, Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), true);
  CCompObj* block = AddBlock(f.interior, Box(0.06, 0.03, 0.015, 0.08, 0.05, 0.025));
  f.Build();
  EXPECT_EQ(f.CountOf(f.ZoneOf(zone), block, 0), 1);
  EXPECT_EQ(f.CountOf(f.ZoneOf(f.doc.GetRoot()), block, 1), 1);
  ASSERT_EQ(f.approx.Groups().size(), 1u);
  EXPECT_EQ(f.approx.Groups()[0]->fragments.size(), 2u);
}

TEST(Approximation, AnObjectLargerThanAZoneByLessThanTheToleranceMovesInWhole) {
  ApproxFixture f;
  CGroupObj* zone = AddZone(f.interior, Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), false);
  CCompObj* block = AddBlock(f.interior, Box(0.05 - 5e-7, 0.02, 0.01, 0.1, 0.06, 0.03 + 5e-7));
  f.Build();
  EXPECT_EQ(f.CountOf(f.ZoneOf(zone), block, 0), 1);
  EXPECT_TRUE(f.approx.Groups().empty());
}

}  // namespace
}  // namespace modeller
