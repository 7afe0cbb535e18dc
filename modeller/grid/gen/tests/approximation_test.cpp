#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "modeller/grid/gen/approximation.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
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

// Two neighbouring lines across x at 0.1 and 0.1002 and the fragments whose sides lie on them:
// each fragment's sides get nodes numbered in coordinate order on every axis, as the grid's
// anchors would, so that what lies side by side in the plane and what lies apart along x
// (a channel between the two objects) shows in the node indexes the check reads.
struct JoinFixture : ApproxFixture {
  static constexpr double kLow = 0.1, kHigh = 0.1002;
  struct Piece {
    std::string name;
    double x0, x1, y0, y1;
    std::int32_t kind = kPropsSBL;
  };
  explicit JoinFixture(const std::vector<Piece>& pieces) {
    const double size[3] = {1, 1, 1};
    doc.ResizeModel(size, nullptr, false);
    for (const Piece& p : pieces) {
      Ref<CCompObj> comp(CreateCompObj(p.kind, kGeomBox));
      comp->Release();
      const TBox3D box = Box(p.x0, p.y0, 0.1, p.x1, p.y1, 0.2);
      const double s[3] = {box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin};
      comp->SetSize(s);
      comp->SetTransform(grid_testing::Translation(box));
      comp->SetName(p.name);
      interior->AddChild(comp.get());
    }
    Build();
    std::vector<CApproxFragmentObj*> fragments;
    std::vector<const CApproxFragmentZone*> zones{approx.GetRoot()};
    while (!zones.empty()) {
      const CApproxFragmentZone* z = zones.back();
      zones.pop_back();
      for (const auto& f : z->GetFragments()) fragments.push_back(f.get());
      for (const auto& c : z->GetChildZones()) zones.push_back(c.get());
    }
    for (int a = 0; a < 3; ++a) {
      std::vector<double> at;
      for (CApproxFragmentObj* f : fragments)
        for (int s = 0; s < 2; ++s) at.push_back(f->GetEdge(a, s).coord);
      std::sort(at.begin(), at.end());
      at.erase(std::unique(at.begin(), at.end()), at.end());
      for (double c : at) {
        nodes[a].push_back(std::make_unique<CAnchorGridNode>(c));
        nodes[a].back()->index = static_cast<std::int32_t>(nodes[a].size() - 1);
      }
      for (CApproxFragmentObj* f : fragments)
        for (int s = 0; s < 2; ++s) {
          CApproxEdge& e = f->GetEdge(a, s);
          const auto i = std::lower_bound(at.begin(), at.end(), e.coord) - at.begin();
          if (a == 0 && (std::fabs(e.coord - kLow) < 1e-9 || std::fabs(e.coord - kHigh) < 1e-9)) {
            // The anchor stands where its edges are, as the grid places it.
            CAnchorGridNode& anchor = std::fabs(e.coord - kLow) < 1e-9 ? goes : survivor;
            anchor.coord = e.coord;
            anchor.AttachEdge(&e, false);
          } else {
            e.node = nodes[a][static_cast<std::size_t>(i)].get();
          }
        }
    }
    // The two lines' own places in the order along x.
    for (CAnchorGridNode* anchor : {&goes, &survivor})
      for (const auto& n : nodes[0])
        if (n->coord == anchor->coord) anchor->index = n->index;
  }
  bool Joins(bool preserve_channels) const { return goes.CanJoin(survivor, 0, preserve_channels); }
  std::vector<std::unique_ptr<CAnchorGridNode>> nodes[3];
  CAnchorGridNode goes{kLow}, survivor{kHigh};
};

// Whether the line at 0.1 may join the one at 0.1002: an object between them keeps both, two
// objects face to face across them keep them only when channels are kept, objects side by side
// in the plane never, a fluid region or an object marked to keep its lines always. Each case
// also with many objects on both lines (twenty a side), whose pairs are found through the
// survivor's spans in order rather than one by one.
TEST(Approximation, AnchorsJoinUnlessAnObjectOrAChannelBetweenThemWouldBeLost) {
  using Piece = JoinFixture::Piece;
  const double lo = JoinFixture::kLow, hi = JoinFixture::kHigh;
  // Blocks ending on the low line at y bands [2i, 2i + 1] / 100, and starting on the high line
  // at the bands between them: side by side, none faces another.
  const auto sides = [&](int count) {
    std::vector<Piece> p;
    for (int i = 0; i < count; ++i) {
      const auto y = [&](int k) { return (30.0 + 2 * i + k) / 100; };  // equal sides of equal bits
      p.push_back({"L" + std::to_string(i), 0.05, lo, y(0), y(1)});
      p.push_back({"H" + std::to_string(i), hi, 0.15, y(1), y(2)});
    }
    return p;
  };
  const auto with = [&](int count, std::vector<Piece> more) {
    std::vector<Piece> p = sides(count);
    p.insert(p.end(), more.begin(), more.end());
    return p;
  };
  const struct {
    const char* what;
    std::vector<Piece> pieces;
    bool joins, joins_keeping_channels;
    std::string marked;  // an object marked to keep its own lines
  } cases[] = {
      {"side by side", sides(1), true, true, ""},
      {"many side by side", sides(20), true, true, ""},
      {"a thin block between", with(1, {{"T", lo, hi, 0.1, 0.2}}), false, false, ""},
      {"a thin block among many", with(20, {{"T", lo, hi, 0.1, 0.2}}), false, false, ""},
      {"face to face", with(1, {{"P", 0.05, lo, 0.1, 0.2}, {"Q", hi, 0.15, 0.15, 0.25}}), true, false, ""},
      {"face to face among many", with(20, {{"P", 0.05, lo, 0.1, 0.2}, {"Q", hi, 0.15, 0.15, 0.25}}), true, false, ""},
      {"a fluid region", with(1, {{"R", hi, 0.15, 0.8, 0.9, kPropsRGN}}), false, false, ""},
      {"a fluid region among many", with(20, {{"R", hi, 0.15, 0.8, 0.9, kPropsRGN}}), false, false, ""},
      {"a marked block", sides(1), false, false, "H0"},
      {"a marked block among many", sides(20), false, false, "L7"},
  };
  for (const auto& c : cases) {
    JoinFixture f(c.pieces);
    for (const auto& o : f.data.Objects())
      if (o->GetNode()->GetName() == c.marked) o->SetExclusionMark(1);
    ASSERT_FALSE(f.survivor.edges.empty()) << c.what;
    EXPECT_EQ(f.Joins(false), c.joins) << c.what;
    EXPECT_EQ(f.Joins(true), c.joins_keeping_channels) << c.what;
  }
}

}  // namespace
}  // namespace modeller
