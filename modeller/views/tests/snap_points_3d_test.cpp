#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "modeller/document/core/object_roles.hpp"
#include "modeller/grid/elements/body_roles.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/views/snap_points_3d.hpp"

namespace modeller {
namespace {

TEST(SnapPoints3D, EdgeEndsAddOnePointEachUnlessTheyLieOnAnOwnPoint) {
  const std::vector<TPoint3D> own{{0, 0, 0}, {1, 0, 0}};
  struct Case {
    std::vector<TPoint3D> extra;
    std::vector<TPoint3D> merged;
  } cases[] = {
      {{}, own},
      // An edge from a corner (within 1e-6 of it) to a new point: only the new point.
      {{{1 + 5e-7, 0, 0}, {0.5, 0.5, 0}}, {{0, 0, 0}, {1, 0, 0}, {0.5, 0.5, 0}}},
      // Two edges sharing an end: that end once.
      {{{0.5, 0.5, 0}, {0.2, 0, 0}, {0.5, 0.5, 3e-7}, {0.8, 0, 0}},
       {{0, 0, 0}, {1, 0, 0}, {0.2, 0, 0}, {0.5, 0.5, 0}, {0.8, 0, 0}}},
  };
  for (const Case& c : cases) {
    const std::vector<TPoint3D> merged = MergeSnapPoints(own, c.extra);
    ASSERT_EQ(merged.size(), c.merged.size());
    for (std::size_t i = 0; i < merged.size(); ++i) {
      EXPECT_EQ(merged[i].x, c.merged[i].x);
      EXPECT_EQ(merged[i].y, c.merged[i].y);
    }
  }
  EXPECT_FALSE(ComparePointsTol({0, 0, 0}, {5e-7, -1, 0}));  // x equal within the tolerance, y smaller
  EXPECT_TRUE(ComparePointsTol({5e-7, -1, 0}, {0, 0, 0}));
}

// A package group of the test's own: what makes a resistor in it offer no points.
struct TestPackage : CGroupObj, IPackageDataRole {
  bool ChildTakesPackageName(const CNodeObj*) const override { return false; }
  bool HasResistorModelLayout() const override { return true; }
};

TEST(SnapPoints3D, ABoxOffersItsCornersWhereTheModelPutsThemAHiddenOneAndAPackagedResistorNone) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  const double size[3] = {0.1, 0.1, 0.1};
  f.doc.ResizeModel(size, nullptr, false);
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  CCompObj* block = grid_testing::AddBlock(interior, grid_testing::Box(0.02, 0.03, 0.04, 0.05, 0.07, 0.06));
  CCompObj* hidden = grid_testing::AddBlock(interior, grid_testing::Box(0.06, 0.06, 0.06, 0.07, 0.07, 0.07), "Hidden");
  hidden->SetFlags(node_flags::kHidden, 0);
  Ref<TestPackage> package(new TestPackage);
  interior->AddChild(package.get());
  CCompObj* resistor = grid_testing::AddBlock(package.get(), grid_testing::Box(0.08, 0.08, 0.08, 0.09, 0.09, 0.09), "R");
  resistor->SetProps(new CProps_RES);
  CPreprocModelData data(&f.doc);
  data.Rebuild(f.doc.GetActiveContainer());
  // Both are in the model data; the rule, not the preprocessing, leaves them out.
  for (const CCompObj* left_out : {hidden, resistor})
    EXPECT_TRUE(std::any_of(data.Objects().begin(), data.Objects().end(),
                            [&](const auto& o) { return o->GetNode() == left_out; }));
  const std::vector<SnapPoint> points = CollectSnapPoints(f.doc, data);
  int of_block = 0;
  for (const SnapPoint& p : points) {
    EXPECT_NE(p.node, hidden);
    EXPECT_NE(p.node, resistor);
    if (p.node != block) continue;
    ++of_block;
    // Each a corner of the block's box.
    EXPECT_TRUE(p.point.x == 0.02 || std::fabs(p.point.x - 0.05) < 1e-12) << p.point.x;
    EXPECT_TRUE(p.point.y == 0.03 || std::fabs(p.point.y - 0.07) < 1e-12) << p.point.y;
    EXPECT_TRUE(p.point.z == 0.04 || std::fabs(p.point.z - 0.06) < 1e-12) << p.point.z;
  }
  EXPECT_EQ(of_block, 8);
}

// A cut-out through a block leaves the corners of its hole on the block's outline: those edge
// ends follow the block's own eight corners, each once, and the outline's ends on the block's
// corners add none. (The pieces' edges along the block's edges also end where the hole's walls
// meet them, two on each of the four edges of either face the hole opens on.)
TEST(SnapPoints3D, ACutOutsHoleAddsItsCornersToTheBlocksPointsAndItsCornersNoneAgain) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  const double size[3] = {0.1, 0.1, 0.1};
  f.doc.ResizeModel(size, nullptr, false);
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  CCompObj* block = grid_testing::AddBlock(interior, grid_testing::Box(0.02, 0.02, 0.03, 0.05, 0.04, 0.06));
  CCompObj* hole = grid_testing::AddBlock(interior, grid_testing::Box(0.03, 0.025, 0.03, 0.04, 0.035, 0.06), "Hole");
  hole->SetProps(CreateModelProps(kPropsCUT));
  CPreprocModelData data(&f.doc);
  data.Rebuild(f.doc.GetActiveContainer());
  std::vector<TPoint3D> of_block;
  for (const SnapPoint& p : CollectSnapPoints(f.doc, data))
    if (p.node == block) {
      EXPECT_EQ(p.index, static_cast<std::int32_t>(of_block.size()));
      of_block.push_back(p.point);
    }
  ASSERT_EQ(of_block.size(), 8u + 8u + 8u);
  const auto count = [&](double x, double y, double z) {
    return std::count_if(of_block.begin(), of_block.end(), [&](const TPoint3D& p) {
      return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(p.z - z) < 1e-9;
    });
  };
  for (int k = 0; k < 8; ++k) {
    const double corner[3] = {k & 1 ? 0.05 : 0.02, k & 2 ? 0.04 : 0.02, k & 4 ? 0.06 : 0.03};
    EXPECT_EQ(count(corner[0], corner[1], corner[2]), 1) << k;
    EXPECT_NEAR(of_block[static_cast<std::size_t>(k)].x, corner[0], 1e-12) << k;  // the own points first
    EXPECT_EQ(count(k & 1 ? 0.04 : 0.03, k & 2 ? 0.035 : 0.025, k & 4 ? 0.06 : 0.03), 1) << k;
  }
}

// A group that draws its body from one edge, as an imported object does (with a box layout) or
// as another self-drawing group (without one).
struct EdgeBody : CGroupObj, IRender, IImportLayout {
  std::int32_t GetTriangleCount() const override { return 0; }
  void GetTriangle(std::int32_t, RenderTriangle&) const override {}
  std::int32_t GetEdgeCount() const override { return 1; }
  void GetEdge(std::int32_t, RenderEdge& out) const override {
    out = RenderEdge{{{0.002, 0.003, 0.004}, {0.006, 0.003, 0.004}}, 0};
  }
  std::int32_t GetBoxCount() const override { return 0; }
  void GetBox(std::int32_t, double[3], double[3], std::int32_t&) const override {}
  void SetGriddedVolume(double) override {}
};

TEST(SnapPoints3D, ABodyAnImportedObjectDrawsOffersItsEdgesEndsWhereItIsPlaced) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  const double size[3] = {0.1, 0.1, 0.1};
  f.doc.ResizeModel(size, nullptr, false);
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  Ref<EdgeBody> imported(new EdgeBody), drawn(new EdgeBody);
  interior->AddChild(imported.get());
  interior->AddChild(drawn.get());
  CCompObj* body = grid_testing::AddBlock(imported.get(), grid_testing::Box(0.02, 0.02, 0.02, 0.03, 0.03, 0.03), "Body",
                                          kGeomArbitrary);
  CCompObj* other = grid_testing::AddBlock(drawn.get(), grid_testing::Box(0.05, 0.05, 0.05, 0.06, 0.06, 0.06), "Other",
                                           kGeomArbitrary);
  SetArbitraryBodyLookup([&](const CGroupObj* parent) {
    ArbitraryBodyRoles roles;
    if (parent == imported.get() || parent == drawn.get()) roles.render = static_cast<const EdgeBody*>(parent);
    if (parent == imported.get()) roles.layout = imported.get();
    return roles;
  });
  CPreprocModelData data(&f.doc);
  data.Rebuild(f.doc.GetActiveContainer());
  const std::vector<SnapPoint> points = CollectSnapPoints(f.doc, data);
  SetArbitraryBodyLookup({});
  const auto has = [&](const CNodeObj* node, double x, double y, double z) {
    return std::any_of(points.begin(), points.end(), [&](const SnapPoint& p) {
      return p.node == node && std::fabs(p.point.x - x) < 1e-12 && std::fabs(p.point.y - y) < 1e-12 &&
             std::fabs(p.point.z - z) < 1e-12;
    });
  };
  EXPECT_TRUE(has(body, 0.022, 0.023, 0.024));
  EXPECT_TRUE(has(body, 0.026, 0.023, 0.024));
  EXPECT_FALSE(has(other, 0.052, 0.053, 0.054));
}

TEST(SnapPoints3D, TheMarksHalfSideFollowsTheEditModeAndTheZoom) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  const double size[3] = {0.2, 0.1, 0.05};
  f.doc.ResizeModel(size, nullptr, false);
  // Build mode: a hundredth of the largest side over 1.3, at the zoom.
  EXPECT_NEAR(SnapMarkHalfSize(f.doc, 1), 0.2 / 100 / 1.3, 1e-15);
  EXPECT_NEAR(SnapMarkHalfSize(f.doc, 0.25), 0.25 * 0.2 / 100 / 1.3, 1e-15);
  // Grid mode: 1 whatever the model.
  f.doc.SetEditState(2, f.doc.GetRoot(), nullptr, nullptr);
  EXPECT_EQ(SnapMarkHalfSize(f.doc, 0.25), 1);
}

}  // namespace
}  // namespace modeller
