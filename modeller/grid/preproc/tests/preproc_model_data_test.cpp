#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <functional>

#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

struct PreprocFixture : doc_testing::DocFixture {
  PreprocFixture() {
    doc.InitNewDocument();
    interior = doc.GetRoot()->GetInterior();
  }
  CGroupObj* interior = nullptr;
};

TEST(PreprocModelData, WithoutARootTheUnitBoxAndNoTolerance) {
  PreprocFixture f;
  CPreprocModelData data(&f.doc);
  data.Rebuild(nullptr);
  EXPECT_EQ(data.GetTolerance(), 0.0);
  EXPECT_EQ(data.GetModelSize(), 1.0);
  EXPECT_EQ(data.GetModelBox().xmax, 1.0);
  EXPECT_EQ(data.GetModelBox().zmin, 0.0);
  EXPECT_TRUE(data.Objects().empty());
  ASSERT_EQ(data.GetGridCount(false), 1);
  EXPECT_EQ(data.GetRootGrid()->GetBox().xmin, -DBL_MAX);
  EXPECT_EQ(data.GetRootGrid()->GetBox().zmax, DBL_MAX);
}

TEST(PreprocModelData, WorldBoxesToleranceAndTheModelsOwnZone) {
  PreprocFixture f;
  CCompObj* block = AddBlock(f.interior, Box(0.02, 0.03, 0.01, 0.05, 0.06, 0.02));
  CPreprocModelData data(&f.doc);
  data.Rebuild(f.doc.GetRoot());
  EXPECT_DOUBLE_EQ(data.GetTolerance(), 8e-7);
  const CPreprocObj* found = nullptr;
  for (const auto& o : data.Objects())
    if (o->GetNode() == block) found = o.get();
  ASSERT_NE(found, nullptr);
  EXPECT_NEAR(found->GetBox().xmin, 0.02, 1e-12);
  EXPECT_NEAR(found->GetBox().ymax, 0.06, 1e-12);
  EXPECT_EQ(found->GetPropsKind(), kPropsSBL);
  EXPECT_EQ(common::BoxRingCount(found->GetSplitBox().Pieces()), 1);
  // The model's own grid is a zone of the whole model under the root box.
  ASSERT_EQ(data.GetGridCount(false), 2);
  const CPreprocGrid* model_zone = data.Grids()[1].get();
  EXPECT_EQ(model_zone->GetParent(), data.GetRootGrid());
  EXPECT_TRUE(model_zone->IsPackage());
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(model_zone->GetBox().min(a), data.GetModelBox().min(a), 1e-12);
    EXPECT_NEAR(model_zone->GetBox().max(a), data.GetModelBox().max(a), 1e-12);
  }
  // The zone's object grid learns its bounds.
  EXPECT_NEAR(model_zone->GetObjectGrid()->BoundsMax()[0], data.GetModelBox().xmax, 1e-12);
}

TEST(PreprocModelData, DisabledSubtreesLeaveNoObjectsAndKeepThePreviousModelBox) {
  PreprocFixture f;
  Ref<CGroupObj> group(new CGroupObj);
  f.interior->AddChild(group.get());
  AddBlock(group.get(), Box(0, 0, 0, 0.01, 0.01, 0.01));
  CPreprocModelData data(&f.doc);
  data.Rebuild(f.doc.GetRoot());
  const std::size_t all = data.Objects().size();
  const TBox3D box = data.GetModelBox();
  group->SetFlags(node_flags::kDisabled, 0);
  f.doc.GetRoot()->RenewSerial();
  data.Rebuild(f.doc.GetRoot());
  EXPECT_EQ(data.Objects().size(), all - 1);
  EXPECT_EQ(data.GetModelBox().xmax, box.xmax);
}

TEST(PreprocModelData, AnUnchangedRootIsNotRebuiltAndPendingPiecesFollowTheManipulation) {
  PreprocFixture f;
  CPreprocModelData data(&f.doc);
  f.doc.SetManipulating(true);
  data.Rebuild(f.doc.GetRoot());
  EXPECT_TRUE(data.PiecesPending());
  const std::int32_t serial = data.serial();
  data.Rebuild(f.doc.GetRoot());
  EXPECT_EQ(data.serial(), serial);
  EXPECT_TRUE(data.PiecesPending());
  f.doc.SetManipulating(false);
  data.Rebuild(f.doc.GetRoot());
  EXPECT_FALSE(data.PiecesPending());
  EXPECT_EQ(data.serial(), serial);  // only the splitting ran
  f.doc.GetRoot()->RenewSerial();
  data.Rebuild(f.doc.GetRoot());
  EXPECT_NE(data.serial(), serial);
}

// A later object cuts an earlier one where their kinds' contact rule says so: the earlier one
// loses what the later one overlaps (a plate what a later plate covers in its plane), blocks
// only touching face to face stay whole, and a kind the rule leaves alone is never cut.
TEST(PreprocModelData, LaterObjectsCutEarlierOnesWhereTheirKindsMeet) {
  PreprocFixture f;
  const auto add_plate = [&](const TBox3D& box, const char* name) {
    CCompObj* plate = AddBlock(f.interior, box, name, kGeomRect);
    plate->SetProps(CreateModelProps(kPropsPLT));
    return plate;
  };
  CCompObj* a = AddBlock(f.interior, Box(0.00, 0.0, 0.0, 0.02, 0.02, 0.02), "A");
  CCompObj* b = AddBlock(f.interior, Box(0.02, 0.0, 0.0, 0.04, 0.01, 0.02), "B");
  CCompObj* c = AddBlock(f.interior, Box(0.10, 0.0, 0.0, 0.12, 0.02, 0.02), "C");
  CCompObj* d = AddBlock(f.interior, Box(0.11, 0.01, 0.0, 0.13, 0.03, 0.02), "D");
  CCompObj* e = AddBlock(f.interior, Box(0.20, 0.0, 0.0, 0.22, 0.02, 0.02), "E");
  e->SetProps(CreateModelProps(kPropsHS3));
  CCompObj* g = AddBlock(f.interior, Box(0.21, 0.01, 0.0, 0.23, 0.03, 0.02), "G");
  CCompObj* p = add_plate(Box(0.30, 0.0, 0.01, 0.34, 0.02, 0.01), "P");
  CCompObj* q = add_plate(Box(0.32, 0.01, 0.01, 0.36, 0.03, 0.01), "Q");
  // A plate lying inside a block does not cut it.
  CCompObj* h = AddBlock(f.interior, Box(0.40, 0.0, 0.0, 0.42, 0.02, 0.02), "H");
  add_plate(Box(0.39, 0.005, 0.01, 0.43, 0.015, 0.01), "R");
  CPreprocModelData data(&f.doc);
  data.Rebuild(f.doc.GetRoot());
  const auto pieces = [&](const CCompObj* node) -> const common::TBoxRing* {
    for (const auto& o : data.Objects())
      if (o->GetNode() == node) return &o->GetSplitBox().Pieces();
    return nullptr;
  };
  for (const CCompObj* node : {a, b, c, d, e, g, p, q, h}) ASSERT_NE(pieces(node), nullptr);
  // Face to face only: nothing is cut.
  EXPECT_EQ(common::BoxRingCount(*pieces(a)), 1);
  EXPECT_NEAR(common::BoxRingSumVolumes(*pieces(a)), 8e-6, 1e-15);
  // C gives up the 0.01 x 0.01 x 0.02 that D overlaps and keeps the rest; D stays whole.
  EXPECT_GT(common::BoxRingCount(*pieces(c)), 1);
  EXPECT_NEAR(common::BoxRingSumVolumes(*pieces(c)), 8e-6 - 2e-6, 1e-15);
  for (const common::TBoxNode& n : *pieces(c))
    EXPECT_FALSE(n.box.xmin >= 0.11 - 1e-12 && n.box.ymin >= 0.01 - 1e-12) << "a piece inside D";
  EXPECT_EQ(common::BoxRingCount(*pieces(d)), 1);
  EXPECT_NEAR(common::BoxRingSumVolumes(*pieces(d)), 8e-6, 1e-15);
  // A heat source is not cut by the block over it.
  EXPECT_EQ(common::BoxRingCount(*pieces(e)), 1);
  EXPECT_NEAR(common::BoxRingSumVolumes(*pieces(e)), 8e-6, 1e-15);
  // P keeps 0.04 x 0.02 less the 0.02 x 0.01 that Q covers in their plane.
  double area = 0.0;
  for (const common::TBoxNode& n : *pieces(p)) {
    EXPECT_EQ(n.box.zmin, n.box.zmax);
    area += (n.box.xmax - n.box.xmin) * (n.box.ymax - n.box.ymin);
  }
  EXPECT_NEAR(area, 8e-4 - 2e-4, 1e-12);
  EXPECT_EQ(common::BoxRingCount(*pieces(q)), 1);
  EXPECT_EQ(common::BoxRingCount(*pieces(h)), 1);
}

// Blocks in a diagonal chain across the whole model, each overlapping the next by a quarter of
// its face: the pairs lie in every slab of the split's bins and across their borders, and each
// block but the last gives up the overlap to the later one.
TEST(PreprocModelData, EveryOverlapOfAChainAcrossAllSlabsIsCut) {
  PreprocFixture f;
  constexpr int kBlocks = 64;
  constexpr double kSide = 0.03, kStep = 0.015;
  std::vector<CCompObj*> chain;
  for (int i = 0; i < kBlocks; ++i)
    chain.push_back(AddBlock(f.interior, Box(i * kStep, i * kStep, 0, i * kStep + kSide, i * kStep + kSide, kSide),
                             ("C" + std::to_string(i)).c_str()));
  CPreprocModelData data(&f.doc);
  data.Rebuild(f.doc.GetRoot());
  int checked = 0;
  for (const auto& o : data.Objects())
    for (int i = 0; i < kBlocks; ++i)
      if (o->GetNode() == chain[static_cast<std::size_t>(i)]) {
        const double whole = kSide * kSide * kSide, overlap = (kSide - kStep) * (kSide - kStep) * kSide;
        EXPECT_NEAR(common::BoxRingSumVolumes(o->GetSplitBox().Pieces()), i + 1 < kBlocks ? whole - overlap : whole,
                    1e-15) << i;
        ++checked;
      }
  EXPECT_EQ(checked, kBlocks);
}

// A board lying flat (y up) under n x n blocks, each block touching its neighbours and every
// tenth one overlapping the next: the pairs the cutting looks at grow with the blocks (each meets
// its few neighbours and the board), not with the blocks of a slab of the model (n x n / 30 on
// every list of a row of slabs). The overlaps are still cut.
TEST(PreprocModelData, PairsLookedAtGrowWithTheBlocksNotTheirSquare) {
  const auto visits_for = [](int n) {
    PreprocFixture f;
    constexpr double kPitch = 0.002, kSide = 0.002;
    AddBlock(f.interior, Box(0, 0, 0, n * kPitch, 0.0016, n * kPitch), "Board");
    std::vector<CCompObj*> overlapping;
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) {
        // Every tenth block reaches a quarter of the way into the next one along x.
        const double wide = (i * n + k) % 10 == 0 && i + 1 < n ? kSide / 4 : 0.0;
        CCompObj* b = AddBlock(f.interior,
                               Box(i * kPitch, 0.0016, k * kPitch, i * kPitch + kSide + wide, 0.0026, k * kPitch + kSide),
                               ("B" + std::to_string(i) + "-" + std::to_string(k)).c_str());
        if (wide > 0.0) overlapping.push_back(b);
      }
    CPreprocModelData data(&f.doc);
    data.Rebuild(f.doc.GetRoot());
    int cut = 0;
    for (const auto& o : data.Objects())
      for (const CCompObj* b : overlapping)
        if (o->GetNode() == b) {
          EXPECT_NEAR(common::BoxRingSumVolumes(o->GetSplitBox().Pieces()), kSide * kSide * 0.001, 1e-15);
          ++cut;
        }
    EXPECT_EQ(cut, static_cast<int>(overlapping.size()));
    return std::pair<std::int64_t, std::int64_t>(data.PairVisits(), static_cast<std::int64_t>(n) * n);
  };
  const auto [small, small_blocks] = visits_for(30);
  const auto [large, large_blocks] = visits_for(90);
  // Each block has at most four earlier neighbours and the board below it.
  EXPECT_LE(small, 6 * small_blocks);
  EXPECT_LE(large, 6 * large_blocks);
  EXPECT_LT(static_cast<double>(large) / static_cast<double>(small), 1.5 * large_blocks / small_blocks);
}

// Whether two cuttings gave every object the same box, pieces and outline edges.
void ExpectSameCuts(const CPreprocModelData& kept, const CPreprocModelData& whole) {
  ASSERT_EQ(kept.Objects().size(), whole.Objects().size());
  const auto same_box = [](const TBox3D& a, const TBox3D& b) {
    return a.xmin == b.xmin && a.ymin == b.ymin && a.zmin == b.zmin && a.xmax == b.xmax && a.ymax == b.ymax &&
           a.zmax == b.zmax;
  };
  const auto same_point = [](const TPoint3D& a, const TPoint3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  for (std::size_t i = 0; i < kept.Objects().size(); ++i) {
    const common::TSplitBox& a = kept.Objects()[i]->GetSplitBox();
    const common::TSplitBox& b = whole.Objects()[i]->GetSplitBox();
    ASSERT_EQ(kept.Objects()[i]->GetNode(), whole.Objects()[i]->GetNode()) << i;
    EXPECT_TRUE(same_box(a.Box(), b.Box())) << i;
    std::vector<common::TBoxNode> pa(a.Pieces().begin(), a.Pieces().end()), pb(b.Pieces().begin(), b.Pieces().end());
    ASSERT_EQ(pa.size(), pb.size()) << i;
    for (std::size_t k = 0; k < pa.size(); ++k) {
      EXPECT_TRUE(same_box(pa[k].box, pb[k].box)) << i << " piece " << k;
      EXPECT_EQ(pa[k].flags, pb[k].flags) << i << " piece " << k;
    }
    ASSERT_EQ(a.Edges().size(), b.Edges().size()) << i;
    for (std::size_t k = 0; k < a.Edges().size(); ++k) {
      const common::TBoxEdge &ea = a.Edges()[k], &eb = b.Edges()[k];
      EXPECT_TRUE(ea.axis == eb.axis && ea.keep == eb.keep && same_point(ea.start, eb.start) && same_point(ea.end, eb.end))
          << i << " edge " << k;
    }
  }
}

// A board under 12 x 12 blocks sunk a little into it (the board is cut by every one), each
// touching its neighbours and every seventh reaching into the next. After each edit and its
// undo the kept data cuts again only the objects the edit changed and their neighbours (and
// the board under them), and every object's pieces are those a whole cutting gives. A group
// takes its objects to the end of the walk: those after them are cut again too. A model box
// that changes cuts everything (the bins follow the box).
TEST(PreprocModelData, AnEditCutsAgainOnlyTheObjectsItChangedAndTheirNeighbours) {
  constexpr int kSide = 12;
  constexpr double kPitch = 0.004, kBlock = 0.004;
  struct World {
    World() {
      f.app.Preferences().undoDepth = 20;
      f.doc.InitNewDocument();
      interior = f.doc.GetRoot()->GetInterior();
      AddBlock(interior, Box(0, 0, 0, kSide * kPitch, 0.0016, kSide * kPitch), "Board");
      for (int i = 0; i < kSide; ++i)
        for (int k = 0; k < kSide; ++k) {
          const double wide = (i * kSide + k) % 7 == 3 && k + 1 < kSide ? kBlock / 4 : 0.0;
          blocks.push_back(AddBlock(interior,
                                    Box(k * kPitch, 0.0014, i * kPitch, k * kPitch + kBlock + wide, 0.0024,
                                        i * kPitch + kBlock),
                                    ("B" + std::to_string(i) + "-" + std::to_string(k)).c_str()));
        }
      f.doc.ClearHistory();
    }
    void Current(CNodeObj* node) { ASSERT_TRUE(f.doc.SetCurrentObject(node, false, true, false)); }
    doc_testing::DocFixture f;
    CGroupObj* interior = nullptr;
    std::vector<CCompObj*> blocks;
  };
  struct Case {
    const char* name;
    std::function<void(World&)> edit;
    std::int64_t least, most;  // objects cut again, by the edit and by its undo
  };
  const Case cases[] = {
      {"move onto two others",
       [](World& w) {
         w.Current(w.blocks[40]);
         ASSERT_TRUE(w.f.doc.SetCurrentObjectBox(Box(0.0142, 0.0014, 0.0142, 0.0182, 0.0024, 0.0182)));
       },
       1, 12},
      {"resize over its neighbours",
       [](World& w) {
         w.Current(w.blocks[77]);
         const double size[3] = {0.007, 0.001, 0.007};
         ASSERT_TRUE(w.f.doc.SetCurrentObjectSize(size));
       },
       1, 12},
      {"insert across four",
       [](World& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Insert");
         Ref<CCompObj> block(new CCompObj);
         block->SetGeometry(CreateCompGeom(kGeomBox));
         block->SetProps(new CProps_SBL);
         const double size[3] = {0.004, 0.001, 0.004};
         block->SetSize(size);
         block->SetTransform(grid_testing::Translation(Box(0.022, 0.0014, 0.022, 0.026, 0.0024, 0.026)));
         commit.Stage(Change::kInserted, block.get());
         w.interior->AddChild(block.get());
         commit.Push();
       },
       1, 12},
      {"delete",
       [](World& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Delete");
         commit.Stage(Change::kDeleted);
         w.f.doc.DetachObject(w.blocks[100], true);
         commit.Push();
       },
       1, 12},
      {"group the last two",
       [](World& w) {
         std::vector<CNodeObj*> list{w.blocks[kSide * kSide - 2], w.blocks[kSide * kSide - 1]};
         ASSERT_NE(w.f.doc.AssembleObjects(list, true, nullptr, false), nullptr);
       },
       0, 0},
      {"group two in the middle",
       [](World& w) {
         std::vector<CNodeObj*> list{w.blocks[100], w.blocks[101]};
         ASSERT_NE(w.f.doc.AssembleObjects(list, true, nullptr, false), nullptr);
       },
       40, 70},
      {"move past the model's edge",
       [](World& w) {
         w.Current(w.blocks[0]);
         ASSERT_TRUE(w.f.doc.SetCurrentObjectBox(Box(-0.01, 0.0014, 0.0, -0.006, 0.0024, 0.004)));
       },
       140, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    CPreprocModelData kept(&w.f.doc);
    kept.Rebuild(w.f.doc.GetRoot());
    ASSERT_EQ(kept.RecutObjects(), static_cast<std::int64_t>(kept.Objects().size()));
    for (int step = 0; step < 2; ++step) {
      if (step == 0)
        c.edit(w);
      else
        ASSERT_TRUE(w.f.doc.Undo(false));
      kept.ForceRebuild();
      kept.Rebuild(w.f.doc.GetRoot());
      CPreprocModelData whole(&w.f.doc);
      whole.Rebuild(w.f.doc.GetRoot());
      ExpectSameCuts(kept, whole);
      EXPECT_GE(kept.RecutObjects(), c.least) << step;
      EXPECT_LE(kept.RecutObjects(), c.most) << step;
    }
  }
}

// A block in the sun is exposed unless an object taking solar loads lies on the ray from its
// centre along the solar direction; a heat source there casts no shade; without solar loads (or
// without heat transfer) nothing is exposed.
TEST(PreprocModelData, SunExposureFollowsTheRayFromEachAbsorbingObject) {
  struct Case {
    std::int32_t blocker_kind;  // -1: no blocker
    double along;               // where the blocker's centre lies on the ray
    bool solar, heat;
    std::int32_t expected;
  };
  const Case cases[] = {
      {-1, 0.0, true, true, 1},      {kPropsSBL, 0.05, true, true, 0}, {kPropsSBL, -0.05, true, true, 1},
      {kPropsHS3, 0.05, true, true, 1}, {kPropsSBL, 0.05, false, true, 0}, {-1, 0.0, true, false, 0},
  };
  for (const Case& c : cases) {
    PreprocFixture f;
    CGlobalSettings* global = f.doc.GetGlobalSettings();
    global->bSolarEnabled = c.solar ? 1 : 0;
    global->bEnableHeatTransfer = c.heat ? 1 : 0;
    global->UpdateSolarDirection();
    const std::array<double, 3> d = global->GetSolarDirection();
    if (c.solar) {
      ASSERT_GT(d[0] * d[0] + d[1] * d[1] + d[2] * d[2], 0.5);
    }
    CCompObj* block = AddBlock(f.interior, Box(0.10, 0.10, 0.10, 0.12, 0.12, 0.12), "Sunlit");
    if (c.blocker_kind >= 0) {
      const double m[3] = {0.11 + c.along * d[0], 0.11 + c.along * d[1], 0.11 + c.along * d[2]};
      CCompObj* blocker = AddBlock(f.interior, Box(m[0] - 0.01, m[1] - 0.01, m[2] - 0.01, m[0] + 0.01, m[1] + 0.01,
                                                   m[2] + 0.01), "Blocker");
      blocker->SetProps(CreateModelProps(c.blocker_kind));
    }
    CPreprocModelData data(&f.doc);
    data.Rebuild(f.doc.GetRoot());
    const CPreprocObj* found = nullptr;
    for (const auto& o : data.Objects())
      if (o->GetNode() == block) found = o.get();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetSunExposed(), c.expected)
        << "blocker " << c.blocker_kind << " at " << c.along << " solar " << c.solar << " heat " << c.heat;
  }
}

TEST(PreprocModelData, ZonesNestOverlapAndOnlyPackageZonesCount) {
  PreprocFixture f;
  CGroupObj* a = AddZone(f.interior, Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.03), false, "A");
  CGroupObj* b = AddZone(f.interior, Box(0.04, 0.02, 0.01, 0.08, 0.04, 0.03), true, "B");
  CGroupObj* touching = AddZone(f.interior, Box(0.08, 0.02, 0.01, 0.09, 0.04, 0.03), false, "C");
  // A zone outside every package is no grid box.
  Ref<CGroupObj> loose(new CGroupObj);
  loose->CreateObjectGrid(0);
  f.doc.GetProjectObjects()->AddChild(loose.get());
  CPreprocModelData data(&f.doc);
  data.Rebuild(f.doc.GetRoot());
  // root, model, A, B, C, and the overlap of A and B (B and C only touch).
  ASSERT_EQ(data.GetGridCount(false), 6);
  EXPECT_EQ(data.GetGridCount(true), 2);  // B and the overlap that carries B's grid
  const CPreprocGrid* za = data.FindGridOfGroup(a);
  const CPreprocGrid* zb = data.FindGridOfGroup(b);
  ASSERT_NE(za, nullptr);
  ASSERT_NE(zb, nullptr);
  ASSERT_NE(data.FindGridOfGroup(touching), nullptr);
  EXPECT_EQ(za->GetParent(), data.Grids()[1].get());
  const CPreprocGrid* overlap = data.Grids()[5].get();
  EXPECT_TRUE(overlap->IsOverlap());
  EXPECT_EQ(overlap->GetParent(), za);
  EXPECT_EQ(overlap->GetObjectGrid(), b->GetObjectGrid());
  EXPECT_NEAR(overlap->GetBox().xmin, 0.04, 1e-12);
  EXPECT_NEAR(overlap->GetBox().xmax, 0.05, 1e-12);
  EXPECT_NEAR(overlap->GetBox().ymin, 0.02, 1e-12);
}

TEST(PreprocModelData, RadiationModelRuleCountsZonesThatAreNotHtc) {
  struct Case {
    bool htc;
    bool refuse;
    std::int32_t result, model_after;
  };
  const Case cases[] = {{false, true, 0, 0}, {false, false, 1, 1}, {true, true, 1, 0}};
  for (const Case& c : cases) {
    PreprocFixture f;
    f.doc.GetGlobalSettings()->bEnableRadiation = 1;
    AddZone(f.interior, Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.03), c.htc, "Z");
    CPreprocModelData data(&f.doc);
    data.Rebuild(f.doc.GetRoot());
    ASSERT_EQ(data.GetGridCount(false), 3);
    EXPECT_EQ(data.CheckRadiationModel(c.refuse), c.result) << c.htc << c.refuse;
    EXPECT_EQ(f.doc.GetGlobalSettings()->nRadiationModel, c.model_after) << c.htc << c.refuse;
    ASSERT_NE(data.FindGridByPath(GetNodePath(f.interior, f.doc.GetRoot(), false) + "/Z", f.doc.GetRoot()), nullptr);
    EXPECT_EQ(data.FindGridByPath("Z", f.doc.GetRoot()), nullptr);
  }
}

TEST(PreprocModelData, ZoneCoordinatesAndCloseSpacings) {
  PreprocFixture f;
  CGroupObj* zone = AddZone(f.interior, Box(0.1, 0.05, 0.01, 0.2, 0.1, 0.05), false, "Z");
  AddBlock(f.interior, Box(0.02, 0.02, 0.01, 0.04, 0.04, 0.03));
  AddBlock(f.interior, Box(0.0405, 0.02, 0.01, 0.06, 0.04, 0.03));
  AddBlock(f.interior, Box(0.12, 0.06, 0.02, 0.13, 0.07, 0.03));  // inside the zone
  CPreprocModelData data(&f.doc);
  data.Rebuild(f.doc.GetRoot());
  const CPreprocGrid* model = data.FindGridOfGroup(f.doc.GetRoot());
  CoordArray xs;
  data.CollectZoneCoordinates(0, xs, model, nullptr, nullptr);
  auto has = [&](double x) {
    for (double v : xs.Values())
      if (std::fabs(v - x) < 1e-12) return true;
    return false;
  };
  EXPECT_TRUE(has(0.04));
  EXPECT_TRUE(has(0.1));    // the nested zone's faces
  EXPECT_FALSE(has(0.12));  // an object of the nested zone
  data.CollectZoneCoordinates(0, xs, data.FindGridOfGroup(zone), nullptr, nullptr);
  EXPECT_TRUE(has(0.12));
  EXPECT_FALSE(has(0.04));
  std::vector<std::pair<double, double>> close;
  data.FindCloseSpacings(0, close, model, nullptr);
  ASSERT_EQ(close.size(), 1u);
  EXPECT_NEAR(close[0].first, 0.04, 1e-12);
  EXPECT_NEAR(close[0].second, 0.0405, 1e-12);
  // Only the faces the grid has lines at count.
  const CPreprocModelData::CoordFilter none = [](double) { return false; };
  data.FindCloseSpacings(0, close, model, &none);
  EXPECT_TRUE(close.empty());
}

TEST(PreprocModelData, StatisticsOfASubtree) {
  PreprocFixture f;
  Ref<CGroupObj> group(new CGroupObj);
  f.interior->AddChild(group.get());
  AddBlock(group.get(), Box(0, 0, 0, 0.01, 0.02, 0.005), "Solid");
  CCompObj* source = AddBlock(group.get(), Box(0.02, 0, 0, 0.03, 0.01, 0.01), "Source");
  source->SetProps(new CProps_HS3(5.0));
  CCompObj* empty = AddBlock(group.get(), Box(0.04, 0, 0, 0.05, 0.01, 0.01), "Empty");
  empty->SetProps(new CProps_NUL);
  AddBlock(f.interior, Box(0.1, 0, 0, 0.11, 0.01, 0.01), "Outside");
  CPreprocModelData data(&f.doc);
  data.Rebuild(f.doc.GetRoot());
  for (bool include_empty : {false, true}) {
    ModelStatistics stats;
    data.CollectModelStatistics(stats, group.get(), include_empty);
    EXPECT_EQ(stats.objects, 3);
    EXPECT_EQ(stats.powered, 1);
    EXPECT_DOUBLE_EQ(stats.power, 5.0);
    EXPECT_NEAR(stats.volume, 1e-6 + 1e-6 + (include_empty ? 1e-6 : 0.0), 1e-15);
  }
  ModelStatistics all;
  data.CollectModelStatistics(all, nullptr, false);
  EXPECT_GT(all.objects, 4);
}

TEST(PreprocModelData, CoordinatesMergeWithinTheTolerance) {
  CoordArray c;
  c.InsertSorted(0.1, 8e-7);
  c.InsertSorted(0.1 + 5e-7, 8e-7);
  c.InsertSorted(0.05, 8e-7);
  c.InsertSorted(0.2, 8e-7);
  c.InsertSorted(0.1 - 2e-6, 8e-7);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0], 0.05);
  EXPECT_EQ(c[1], 0.1 - 2e-6);
  EXPECT_EQ(c[2], 0.1);
  EXPECT_EQ(c[3], 0.2);
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// Object paths start at the model root while the whole model is edited, else at the container
// being edited.
// Rows of a board given one after another (each row's values again, nudged within and beyond
// the tolerance), in random order and with a value that is no number: the array is the one the
// walk back from its end builds, value for value.
TEST(PreprocModelData, CoordinatesFoundByHalvingAreTheWalksOnes) {
  const auto walked = [](const std::vector<double>& stream, double tol) {
    std::vector<double> v;
    for (const double x : stream) {
      bool placed = false;
      for (std::size_t i = v.size(); i-- > 0 && !placed;)
        if (x >= v[i] - tol) {
          if (x > v[i] + tol) v.insert(v.begin() + static_cast<std::ptrdiff_t>(i) + 1, x);
          placed = true;
        }
      if (!placed) v.insert(v.begin(), x);
    }
    return v;
  };
  constexpr double kTol = 8e-7;
  std::vector<std::vector<double>> streams(3);
  for (int row = 0; row < 20; ++row)
    for (int i = 0; i < 50; ++i) streams[0].push_back(0.0015 * i + (row % 3) * 0.6 * kTol);
  std::uint32_t seed = 99;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    streams[1].push_back(static_cast<double>(seed >> 12) * 1e-9);
  }
  streams[2] = {0.2, std::nan(""), 0.1, 0.1 + 0.5 * kTol, std::nan(""), 0.05, 0.3};
  for (const auto& stream : streams) {
    CoordArray c;
    for (const double x : stream) c.InsertSorted(x, kTol);
    const std::vector<double> expected = walked(stream, kTol);
    ASSERT_EQ(c.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (!std::isnan(expected[i])) EXPECT_EQ(c[i], expected[i]) << i;
      else EXPECT_TRUE(std::isnan(c[i])) << i;
  }
}

TEST(PreprocModelData, PathsStartAtTheContainerBeingEdited) {
  PreprocFixture f;
  CPreprocModelData data(&f.doc);
  EXPECT_EQ(data.GetPathRoot(), f.doc.GetRoot());
  ASSERT_TRUE(f.doc.SetEditMode(1));
  ASSERT_NE(f.doc.GetActiveContainer(), f.doc.GetRoot());
  EXPECT_EQ(data.GetPathRoot(), f.doc.GetActiveContainer());
  ASSERT_TRUE(f.doc.SetEditMode(0));
  EXPECT_EQ(data.GetPathRoot(), f.doc.GetRoot());
}

}  // namespace
}  // namespace modeller
