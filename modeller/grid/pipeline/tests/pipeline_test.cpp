#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

struct PipelineFixture : doc_testing::DocFixture {
  explicit PipelineFixture(double x = 0.2, double y = 0.1, double z = 0.05) {
    doc.InitNewDocument();
    const double size[3] = {x, y, z};
    doc.ResizeModel(size, nullptr, false);
    interior = doc.GetRoot()->GetInterior();
  }
  // Model edits outside the document's edit operations: announce them as the edits do.
  void Changed() { doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr); }
  CObjectGrid* RootGrid() { return doc.GetRoot()->GetObjectGrid(); }
  void MakeManual(std::initializer_list<double> lines) {
    RootGrid()->GetSettings()->AutomaticGrid = 0;
    for (int a = 0; a < 3; ++a) {
      RootGrid()->GetAxis(a)->RemoveAllNodes();
      for (double x : lines) RootGrid()->GetAxis(a)->AddPosition(x);
    }
  }
  CGroupObj* interior = nullptr;
  CDocGrid grid{doc};
};

void ExpectLines(const CGridNodesArray& a, const std::vector<double>& expect, const char* what) {
  const auto got = a.GetCoordinates();
  ASSERT_EQ(got.size(), expect.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expect[i], 1e-12) << what << " line " << i;
}

TEST(Pipeline, NewProjectIsOneBlockOfTwentyCellsAnAxisWithinTheRatio) {
  PipelineFixture f;
  CSolvElemsContainer* root = f.grid.Pipeline().GetElements(true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->number, 0);
  ASSERT_EQ(root->CountGrids(), 1);
  EXPECT_EQ(root->Children()[0]->number, 1);
  const CSolverGrid* main = f.grid.Pipeline().GetMainGrid();
  GridCellStats stats;
  CGridAndElements::CountCells(f.grid.Pipeline().GetRootGrid(), stats);
  EXPECT_EQ(stats.total, 8000);
  EXPECT_EQ(stats.grids, 1);
  const double extent[3] = {0.2, 0.1, 0.05};
  for (int a = 0; a < 3; ++a) {
    const CGridNodesArray& n = main->Nodes(a);
    ASSERT_EQ(n.Count(), 21);
    EXPECT_NEAR(n.Coord(0), 0.0, 1e-15);
    EXPECT_NEAR(n.Coord(20), extent[a], 1e-15);
    for (std::int32_t i = 1; i + 1 < n.Count(); ++i) {
      const double lo = n.Coord(i) - n.Coord(i - 1), hi = n.Coord(i + 1) - n.Coord(i);
      EXPECT_LE(std::max(lo, hi) / std::min(lo, hi), 1.2 + 1e-9) << a << " at " << i;
      EXPECT_EQ(n.At(i)->index, i);
    }
  }
  EXPECT_NE(f.app.Log().find("Grid threshold for 'Package' grid: (0.0002, 0.0001, 5e-05)"), std::string::npos)
      << f.app.Log();
}

TEST(Pipeline, ManualLinesJoinTheObjectFacesAndLinesOnAnchorsDisappear) {
  PipelineFixture f(0.1, 0.1, 0.1);
  AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.04));
  f.MakeManual({0.025, 0.05, 0.075, 0.02 + 5e-7});
  f.Changed();
  ASSERT_NE(f.grid.Pipeline().GetElements(true), nullptr);
  const CSolverGrid* main = f.grid.Pipeline().GetMainGrid();
  for (int a = 0; a < 3; ++a)
    ASSERT_NO_FATAL_FAILURE(ExpectLines(main->Nodes(a), {0, 0.02, 0.025, 0.04, 0.05, 0.075, 0.1}, "manual"));
  GridCellStats stats;
  CGridAndElements::CountCells(f.grid.Pipeline().GetRootGrid(), stats);
  EXPECT_EQ(stats.total, 216);
  // The lines survive a regeneration and go back to the zone's own list.
  f.Changed();
  f.grid.Pipeline().Rebuild();
  ASSERT_NO_FATAL_FAILURE(
      ExpectLines(f.grid.Pipeline().GetMainGrid()->Nodes(0), {0, 0.02, 0.025, 0.04, 0.05, 0.075, 0.1}, "again"));
  EXPECT_EQ(f.RootGrid()->GetAxis(0)->Positions(), (std::vector<double>{0.025, 0.05, 0.075}));
}

TEST(Pipeline, AOneCellChannelBetweenTwoBlocksGetsItsMinimumCells) {
  PipelineFixture f(0.1, 0.1, 0.1);
  AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.08, 0.08), "Left");
  AddBlock(f.interior, Box(0.05, 0.02, 0.02, 0.07, 0.08, 0.08), "Right");
  f.MakeManual({});
  f.RootGrid()->GetSettings()->MinCellsInChannels = 4;
  f.RootGrid()->GetSettings()->MaxStretchRatio = 100;  // no stretch lines beside the channels
  f.Changed();
  f.grid.Pipeline().GetElements(true);
  const double h = 0.01 / 4.4;
  auto between = [&](int axis, double lo, double hi) {
    std::vector<double> xs;
    for (double x : f.grid.Pipeline().GetMainGrid()->Nodes(axis).GetCoordinates())
      if (x > lo + 1e-12 && x < hi - 1e-12) xs.push_back(x);
    return xs;
  };
  const auto gap = between(0, 0.04, 0.05);
  ASSERT_EQ(gap.size(), 3u);
  EXPECT_NEAR(gap[0], 0.04 + h, 1e-12);
  EXPECT_NEAR(gap[1], 0.045, 1e-12);
  EXPECT_NEAR(gap[2], 0.05 - h, 1e-12);
  // The side walls and the blocks form one-cell channels on y, filled likewise.
  EXPECT_EQ(between(1, 0.0, 0.02).size(), 3u);
}

TEST(Pipeline, ManualLinesSurviveSaveAndReload) {
  const std::string path = ::testing::TempDir() + "grid-lines-project.hcb";
  {
    PipelineFixture f(0.1, 0.1, 0.1);
    f.MakeManual({0.025, 0.05});
    f.Changed();
    f.grid.Pipeline().GetElements(true);
    ASSERT_TRUE(f.doc.SaveProject(path));
  }
  doc_testing::DocFixture g;
  ASSERT_TRUE(g.doc.OpenProject(path));
  CDocGrid grid(g.doc);
  grid.Pipeline().GetElements(true);
  ASSERT_NO_FATAL_FAILURE(ExpectLines(grid.Pipeline().GetMainGrid()->Nodes(2), {0, 0.025, 0.05, 0.1}, "reloaded"));
  std::remove(path.c_str());
}

TEST(Pipeline, SharesOfAnObjectCutByAZoneSumToOne) {
  PipelineFixture f;
  AddZone(f.interior, Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), false);
  AddBlock(f.interior, Box(0.02, 0.03, 0.015, 0.08, 0.05, 0.045), "Across");
  f.Changed();
  f.grid.Pipeline().GetElements(true);
  const auto& groups = f.grid.Pipeline().Approximation().Groups();
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_GE(groups[0]->fragments.size(), 3u);
  double sum = 0.0;
  for (const CApproxFragmentObj* fr : groups[0]->fragments) {
    EXPECT_GT(fr->GetShare(), 0.0);
    sum += fr->GetShare();
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

// The enclosure is the solution domain: a block beyond a wall is left out, one across a wall
// keeps its inside part whole (share 1), and the grid ends at the walls; the log names both.
TEST(Pipeline, ObjectsBeyondTheEnclosureAreLeftOutAndTheGridEndsAtItsWalls) {
  PipelineFixture f;
  AddBlock(f.interior, Box(0.3, 0.02, 0.01, 0.35, 0.04, 0.02), "Beyond");
  AddBlock(f.interior, Box(0.15, 0.03, 0.01, 0.25, 0.05, 0.02), "Across");
  f.Changed();
  ASSERT_NE(f.grid.Pipeline().GetElements(true), nullptr);
  const CSolverGrid* main = f.grid.Pipeline().GetMainGrid();
  const double extent[3] = {0.2, 0.1, 0.05};
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(main->Nodes(a).Coord(0), 0.0, 1e-15) << a;
    EXPECT_NEAR(main->Nodes(a).Coord(main->Nodes(a).Count() - 1), extent[a], 1e-15) << a;
  }
  std::vector<std::string> kept;
  for (const auto& fr : f.grid.Pipeline().Approximation().GetRoot()->GetChildZones()[0]->GetFragments()) {
    const std::string name = fr->GetObject()->GetNode()->GetName();
    if (name != "Across" && name != "Beyond") continue;  // the walls
    kept.push_back(name);
    const TBox3D b = fr->Box();
    EXPECT_NEAR(b.xmin, 0.15, 1e-12);
    EXPECT_NEAR(b.xmax, 0.2, 1e-12);
    EXPECT_NEAR(fr->GetShare(), 1.0, 1e-12);
  }
  EXPECT_EQ(kept, std::vector<std::string>{"Across"});
  for (const char* name : {"'Beyond' lies outside the enclosure", "'Across' lies outside the enclosure"})
    EXPECT_NE(f.app.Log().find(name), std::string::npos) << f.app.Log();
}

TEST(Pipeline, ATurnedZonesLinesGoOutAndComeBackInItsOwnFrame) {
  PipelineFixture f;
  Ref<CGroupObj> zone(new CGroupObj);
  zone->CreateObjectGrid(0);
  const double size[3] = {0.03, 0.04, 0.01};
  zone->GetObjectGrid()->SetGridSizeClamped(size);
  CTransform t;
  t.Trans = {0.12, 0.02, 0.01};
  t.RotateQuarterTurns(2, 1);
  zone->SetTransform(t);
  f.interior->AddChild(zone.get());
  CObjectGrid* og = zone->GetObjectGrid();
  og->GetSettings()->AutomaticGrid = 0;
  og->GetAxis(0)->AddPosition(0.01);
  og->GetAxis(1)->AddPosition(0.025);
  f.Changed();
  f.grid.Pipeline().GetElements(true);
  const CSolverGrid* grid = CGridAndElements::FindObjectGrid(f.grid.Pipeline().GetRootGrid(), og);
  ASSERT_NE(grid, nullptr);
  for (int local = 0; local < 2; ++local) {
    double p[3] = {0, 0, 0}, world[3];
    p[local] = local == 0 ? 0.01 : 0.025;
    t.Apply(p, world);
    const int w = t.InverseAxisIndex(local);
    EXPECT_GE(grid->Nodes(w).FindNodeNear(world[w], 1e-12, node_kinds::kEditable, -1), 0) << local;
  }
  ASSERT_EQ(og->GetAxis(0)->Positions().size(), 1u);
  EXPECT_NEAR(og->GetAxis(0)->Positions()[0], 0.01, 1e-12);
  ASSERT_EQ(og->GetAxis(1)->Positions().size(), 1u);
  EXPECT_NEAR(og->GetAxis(1)->Positions()[0], 0.025, 1e-12);
}

TEST(Pipeline, ShapeRulesOfPrismsAndPointedSolidsInAManualGrid) {
  struct Case {
    std::int32_t geometry;
    std::size_t x, y, z;  // lines strictly inside the object on each axis
  };
  for (const Case c : {Case{kGeomPrism, 0, 2, 2}, Case{kGeomPyramid, 2, 2, 2}, Case{kGeomBox, 0, 0, 0}}) {
    PipelineFixture f(0.1, 0.1, 0.1);
    AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.04), "Shape", c.geometry);
    f.MakeManual({});
    f.Changed();
    f.grid.Pipeline().GetElements(true);
    const std::size_t want[3] = {c.x, c.y, c.z};
    for (int a = 0; a < 3; ++a) {
      std::size_t inside = 0;
      for (double x : f.grid.Pipeline().GetMainGrid()->Nodes(a).GetCoordinates()) inside += x > 0.02 + 1e-9 && x < 0.04 - 1e-9;
      EXPECT_EQ(inside, want[a]) << c.geometry << " axis " << a;
    }
  }
}

// A plate held at a temperature gets lines 2h either side (h = its smaller in-plane size, here
// 0.01) when the cells beside it are longer than 4h; a conjugate plate, or one held at zero,
// adds none.
TEST(Pipeline, APlateHeldAtATemperatureGetsLinesBesideIt) {
  struct Case {
    std::int32_t model;
    double temperature;
    std::vector<double> extra;  // z lines beyond those of the conjugate plate
  };
  const Case cases[] = {{CProps_PLT::kConjugate, 293.15, {}},
                        {CProps_PLT::kSpecifiedTemperature, 293.15, {0.03, 0.07}},
                        {CProps_PLT::kSpecifiedTemperature, 0.0, {}}};
  std::vector<double> base;
  for (const Case& c : cases) {
    PipelineFixture f(0.1, 0.1, 0.1);
    CCompObj* plate = AddBlock(f.interior, Box(0.04, 0.04, 0.05, 0.06, 0.05, 0.05), "Plate", kGeomRect);
    auto* props = new CProps_PLT;
    props->thermalModel = c.model;
    props->specifiedTemperature = CDependentPropImpl{c.temperature};
    plate->SetProps(props);
    f.MakeManual({});
    f.Changed();
    f.grid.Pipeline().GetElements(true);
    const std::vector<double> z = f.grid.Pipeline().GetMainGrid()->Nodes(2).GetCoordinates();
    if (base.empty()) base = z;
    std::vector<double> extra;
    for (double v : z) {
      bool known = false;
      for (double b : base) known = known || std::fabs(b - v) < 1e-12;
      if (!known) extra.push_back(v);
    }
    ASSERT_EQ(extra.size(), c.extra.size()) << "model " << c.model << " at " << c.temperature;
    for (std::size_t i = 0; i < extra.size(); ++i) EXPECT_NEAR(extra[i], c.extra[i], 1e-12);
  }
}

TEST(Pipeline, AnInclinedBlockIsSteppedByItsSecondHeight) {
  // The steps are placed before the distribution, which then spends fewer lines elsewhere;
  // the smoothing moves them a little.
  std::size_t inside[2][3] = {};
  for (int inclined = 0; inclined < 2; ++inclined) {
    PipelineFixture f(0.1, 0.1, 0.1);
    CCompObj* block = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.06), "Slope",
                               inclined != 0 ? kGeomIBlock : kGeomBox);
    if (inclined != 0) static_cast<CGeom_IBlock*>(block->GetGeometry())->SetSecondHeight(0.01);
    f.Changed();
    f.grid.Pipeline().GetElements(true);
    const double hi[3] = {0.04, 0.04, 0.06};
    for (int a = 0; a < 3; ++a)
      for (double x : f.grid.Pipeline().GetMainGrid()->Nodes(a).GetCoordinates())
        inside[inclined][a] += x > 0.02 + 1e-9 && x < hi[a] - 1e-9;
  }
  EXPECT_GE(inside[1][2], inside[0][2] + 2);  // up the slope (z)
  EXPECT_GE(inside[1][1], inside[0][1] + 1);  // across it (y)
  EXPECT_EQ(inside[1][0], inside[0][0]);
}

TEST(Pipeline, AnAutomaticZoneKeepsNoLinesOfItsOwn) {
  PipelineFixture f;
  f.RootGrid()->GetAxis(0)->AddPosition(0.03);
  f.Changed();
  f.grid.Pipeline().GetElements(true);
  EXPECT_TRUE(f.RootGrid()->GetAxis(0)->Positions().empty());
}

TEST(Pipeline, ResizingAtTheLowSideShiftsAManualGrid) {
  PipelineFixture f(0.1, 0.1, 0.1);
  f.MakeManual({0.025, 0.05});
  f.grid.Pipeline().GetElements(true);
  const double size[3] = {0.2, 0.1, 0.1};
  const int mask[3] = {1, 0, 0};
  ASSERT_TRUE(f.doc.ResizeModel(size, mask, false));
  const auto x = f.RootGrid()->GetAxis(0)->Positions();
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(x[0], 0.125, 1e-12);
  EXPECT_NEAR(x[1], 0.15, 1e-12);
  EXPECT_EQ(f.RootGrid()->GetAxis(1)->Positions(), (std::vector<double>{0.025, 0.05}));
  f.grid.Pipeline().GetElements(true);
  ASSERT_NO_FATAL_FAILURE(ExpectLines(f.grid.Pipeline().GetMainGrid()->Nodes(0), {0, 0.125, 0.15, 0.2}, "shifted"));
}

TEST(Pipeline, ElementSettingsRebuildNoGridAndAnUnchangedModelNothing) {
  PipelineFixture f;
  CGridAndElements& p = f.grid.Pipeline();
  CSolvElemsContainer* before = p.GetElements(true);
  const CSolverGrid* grid = p.GetMainGrid();
  // Only the choice of the current grid waits until it is asked for.
  EXPECT_EQ(p.StaleMask(), grid_stages::kCurrentChoice);
  EXPECT_EQ(p.GetElements(true), before);  // nothing stale: nothing rebuilt
  f.app.Listeners().NotifyUpdate(nullptr, doc_hints::kElementSettings, nullptr);
  EXPECT_EQ(p.StaleMask(), grid_stages::kElements | grid_stages::kCurrentChoice);
  p.GetElements(true);
  EXPECT_EQ(p.GetMainGrid(), grid);
  EXPECT_EQ(p.StaleMask(), grid_stages::kCurrentChoice);
  f.Changed();
  p.GetElements(true);
  EXPECT_NE(p.GetMainGrid(), nullptr);
}

TEST(Pipeline, AskingForTheCurrentLinesAfterAModelChangeBuildsEveryStage) {
  PipelineFixture f;
  CGridAndElements& p = f.grid.Pipeline();
  p.GetElements(true);
  AddBlock(f.interior, Box(0.02, 0.02, 0.01, 0.04, 0.04, 0.03));
  f.Changed();  // seen at the next request, through the model data's serial number
  p.Update(grid_stages::kCurrentLines);
  EXPECT_EQ(p.StaleMask() & ~grid_stages::kCurrentChoice, 0);
  ASSERT_NE(p.GetElements(false), nullptr);
  EXPECT_GE(p.GetMainGrid()->Nodes(0).FindNodeNear(0.04, 1e-12, node_kinds::kAnchor, -1), 0);
}

TEST(Pipeline, NestedZonesAreBlocksInPreOrderAndOverlapsAreNone) {
  PipelineFixture f;
  CGroupObj* a = AddZone(f.interior, Box(0.02, 0.02, 0.01, 0.08, 0.06, 0.03), false, "A");
  AddZone(f.interior, Box(0.06, 0.03, 0.015, 0.12, 0.05, 0.025), false, "B");
  AddZone(a, Box(0.03, 0.03, 0.012, 0.04, 0.04, 0.02), true, "Inner");
  f.Changed();
  CSolvElemsContainer* root = f.grid.Pipeline().GetElements(true);
  ASSERT_EQ(root->CountGrids(), 4);
  const CSolvElemsContainer* main = root->Children()[0].get();
  ASSERT_EQ(main->Children().size(), 2u);
  EXPECT_EQ(main->number, 1);
  EXPECT_EQ(main->Children()[0]->number, 2);
  EXPECT_EQ(main->Children()[0]->Children()[0]->number, 3);
  EXPECT_EQ(main->Children()[1]->number, 4);
  EXPECT_EQ(main->Children()[0]->GetGrid()->GetObjectGrid(), a->GetObjectGrid());
  // The HTC zone: at least two cells on every axis.
  const CSolverGrid* inner = main->Children()[0]->Children()[0]->GetGrid();
  for (int ax = 0; ax < 3; ++ax) EXPECT_GE(inner->Nodes(ax).Count(), 3);
}

TEST(Pipeline, ObjectsOnANestedZonesFaceFixTheirEdgesInTheParent) {
  PipelineFixture f;
  AddZone(f.interior, Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), false);
  AddBlock(f.interior, Box(0.05, 0.031, 0.012, 0.07, 0.047, 0.027), "OnTheFace");
  f.Changed();
  f.grid.Pipeline().GetElements(true);
  const CSolverGrid* main = f.grid.Pipeline().GetMainGrid();
  for (double y : {0.031, 0.047}) {
    const std::int32_t i = main->Nodes(1).FindNodeNear(y, 1e-12, node_kinds::kAll, -1);
    ASSERT_GE(i, 0) << y;
    EXPECT_EQ(main->Nodes(1).At(i)->GetKind(), node_kinds::kFixed) << y;
  }
  // The block lies inside the zone: the main grid has no anchor of its own there.
  EXPECT_LT(main->Nodes(2).FindNodeNear(0.012, 1e-12, node_kinds::kAnchor, -1), 0);
  EXPECT_GE(main->Nodes(2).FindNodeNear(0.012, 1e-12, node_kinds::kFixed, -1), 0);
}

TEST(Pipeline, TheCurrentGridFollowsTheActiveContainerUnlessChosen) {
  PipelineFixture f;
  CGroupObj* zone = AddZone(f.interior, Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), false);
  AddBlock(zone, Box(0.06, 0.03, 0.015, 0.08, 0.05, 0.025), "Inside");
  f.Changed();
  CGridAndElements& p = f.grid.Pipeline();
  const CSolverGrid* first = p.GetGrid(true);
  EXPECT_EQ(first, p.GetMainGrid());
  f.doc.SetEditState(f.doc.GetEditMode(), zone, f.doc.GetComponentsContainer(), zone);
  // The choice is made again only when asked for.
  p.GetGrid(true);
  EXPECT_EQ(p.GetCurrentGrid(false), p.GetMainGrid());
  p.ResetGridLines(true);
  EXPECT_EQ(p.GetCurrentObjectGrid(), zone->GetObjectGrid());
  // The active container's data holds the zone's contents only.
  EXPECT_EQ(f.grid.GetActiveModelData()->Objects().size(), 1u);
  p.SelectCurrentGrid(nullptr, true);
  EXPECT_EQ(p.GetCurrentGrid(false), p.GetMainGrid());
  p.SelectCurrentGrid(zone->GetObjectGrid(), true);
  f.doc.SetEditState(f.doc.GetEditMode(), f.doc.GetRoot(), f.doc.GetComponentsContainer(), f.doc.GetRoot());
  p.Update(grid_stages::kCurrentChoice);
  EXPECT_EQ(p.GetCurrentObjectGrid(), zone->GetObjectGrid());  // the explicit choice wins
}

TEST(Pipeline, CloseEditableLinesAreFoundExceptInTheLastGap) {
  PipelineFixture f(0.1, 0.1, 0.1);
  f.MakeManual({0.05, 0.05 + 2e-5, 0.1 - 2e-5});
  f.Changed();
  f.grid.Pipeline().GetElements(true);
  const auto found = f.grid.Pipeline().CheckGrid();
  ASSERT_EQ(found.size(), 3u);  // one an axis; the gap before the last line is not checked
  EXPECT_EQ(found[0].axis, 0);
  EXPECT_NEAR(found[0].x1, 0.05, 1e-12);
  EXPECT_NEAR(found[0].x2, 0.05 + 2e-5, 1e-12);
  EXPECT_EQ(found[0].object_name, "Package");
}

TEST(Pipeline, SuggestedCellCountFollowsTheFansAxis) {
  PipelineFixture f;
  EXPECT_EQ(f.grid.GetSuggestedCellCount(), 5.0);  // no grid yet
  f.grid.Pipeline().GetElements(true);
  std::int32_t axis = -1;
  EXPECT_EQ(f.grid.GetModelData()->CountWorkingFans(&axis), 1);
  EXPECT_EQ(axis, 2);
  EXPECT_EQ(f.grid.GetSuggestedCellCount(), 10.0);  // 20 cells along z, halved
  f.RootGrid()->GetSettings()->NodesDistrib.Data[2].CellSize = 60;
  f.Changed();
  f.grid.Pipeline().GetElements(true);
  EXPECT_EQ(f.grid.GetSuggestedCellCount(), 20.0);
}

TEST(Pipeline, MonitoredObjectsByPath) {
  PipelineFixture f;
  for (CCompObj* probe : {AddBlock(f.interior, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "First"),
                          AddBlock(f.interior, Box(0.03, 0.01, 0.01, 0.04, 0.02, 0.02), "Second")})
    static_cast<CProps_SBL*>(probe->GetProps())->extraSwitch = 1;  // blocks that carry a monitor point
  AddBlock(f.interior, Box(0.05, 0.01, 0.01, 0.06, 0.02, 0.02), "Plain");
  f.Changed();
  std::vector<CPreprocObj*> objects;
  ASSERT_EQ(f.grid.CollectMonitoredObjects(objects, false), 2);
  const std::string path = GetNodePath(objects[1]->GetNode(), f.doc.GetRoot(), false);
  EXPECT_EQ(f.grid.IndexOfMonitoredObject(path), 1);
  EXPECT_EQ(f.grid.IndexOfMonitoredObject(""), -1);
  EXPECT_EQ(f.grid.IndexOfMonitoredObject("Nothing/There"), -1);
}

// The channel rule finds its pairs through an index; visiting every pair gives the same grid.
TEST(Pipeline, IndexedChannelPairsGiveTheSameGridAsEveryPair) {
  std::vector<std::vector<double>> lines[2];
  for (int exhaustive = 0; exhaustive < 2; ++exhaustive) {
    PipelineFixture f(0.2, 0.2, 0.05);
    f.grid.Pipeline().Context().exhaustive_pairs = exhaustive != 0;
    std::mt19937 random(39);
    std::uniform_int_distribution<int> cell(0, 39), extent(1, 4), height(1, 8);
    for (int i = 0; i < 300; ++i) {
      const double x = 0.005 * cell(random), y = 0.005 * cell(random), z = 0.005 * (height(random) - 1);
      AddBlock(f.interior, Box(x, y, z, x + 0.00125 * extent(random), y + 0.00125 * extent(random), z + 0.004));
    }
    AddZone(f.interior, Box(0.05, 0.05, 0.0, 0.12, 0.1, 0.03), false);
    f.RootGrid()->GetSettings()->MinCellsInChannels = 3;
    f.RootGrid()->GetSettings()->MinCellsInSolids = 2;
    f.Changed();
    CSolvElemsContainer* root = f.grid.Pipeline().GetElements(true);
    std::function<void(const CSolvElemsContainer&)> take = [&](const CSolvElemsContainer& c) {
      if (c.GetParent() != nullptr)
        for (int a = 0; a < 3; ++a) lines[exhaustive].push_back(c.GetGrid()->Nodes(a).GetCoordinates());
      for (const auto& n : c.Children()) take(*n);
    };
    take(*root);
  }
  ASSERT_EQ(lines[0].size(), 6u);
  EXPECT_GT(lines[0][0].size(), 100u);
  EXPECT_EQ(lines[0], lines[1]);
}

// A board of n x n blocks with a narrow gap between neighbours: every gap is a channel that
// takes lines. The axes are renumbered a few times per rule, not after every channel and
// object, so the nodes numbered per line stay the same from 8 x 8 to 24 x 24 blocks (16 times
// the lines; the renumbering after each had grown with the blocks of a row: 31 and 67 times).
TEST(Pipeline, AnAxisIsRenumberedPerRuleNotPerChannel) {
  const auto numbered_per_line = [](int n) {
    PipelineFixture f(0.1, 0.05, 0.1);
    constexpr double kPitch = 0.003, kSide = 0.002;
    AddBlock(f.interior, Box(0.005, 0.01, 0.005, 0.005 + n * kPitch, 0.0116, 0.005 + n * kPitch), "Board");
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) {
        const double x = 0.005 + i * kPitch, z = 0.005 + k * kPitch;
        AddBlock(f.interior, Box(x, 0.0116, z, x + kSide, 0.0126, z + kSide));
      }
    f.RootGrid()->GetSettings()->MinCellsInChannels = 3;
    f.RootGrid()->GetSettings()->MinCellsInSolids = 2;
    f.Changed();
    CSolvElemsContainer* root = f.grid.Pipeline().GetElements(true);
    const CSolverGrid* grid = root->Children().front()->GetGrid();
    std::int64_t numbered = 0, lines = 0;
    for (int a = 0; a < 3; ++a) {
      numbered += grid->Nodes(a).RenumberedNodes();
      lines += grid->Nodes(a).Count();
    }
    EXPECT_GT(grid->Nodes(0).Count(), 4 * n);  // the channels took lines
    return static_cast<double>(numbered) / static_cast<double>(lines);
  };
  const double small = numbered_per_line(8), large = numbered_per_line(24);
  EXPECT_LT(large, 1.3 * small) << small << " " << large;
  EXPECT_LT(large, 30.0);
}

TEST(Pipeline, AnEmptiedDocumentHasNoBlocks) {
  PipelineFixture f;
  f.grid.Pipeline().GetElements(true);
  f.doc.DeleteContents();
  f.grid.Pipeline().Invalidate();
  CSolvElemsContainer* root = f.grid.Pipeline().GetElements(true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->CountGrids(), 0);
  EXPECT_EQ(f.grid.Pipeline().GetMainGrid(), nullptr);
  EXPECT_EQ(f.grid.Pipeline().GetCurrentGridSettings(), nullptr);
}

TEST(Pipeline, MemoryEstimateInSixtyFourBits) {
  struct Case {
    std::int32_t nx, ny, nz;
    std::int64_t mb;
  };
  const Case cases[] = {{100, 100, 100, 354}, {2000, 2000, 1000, 1416000}};
  GridContext context;
  for (const Case& c : cases) {
    CSolverGrid root(&context);
    CSolverGrid* grid = root.AddChild(std::make_unique<CSolverGrid>(&context));
    const std::int32_t n[3] = {c.nx, c.ny, c.nz};
    for (int a = 0; a < 3; ++a)
      for (std::int32_t i = 0; i < n[a]; ++i) grid->Nodes(a).InsertNodeAt(i, std::make_unique<CEditableGridNode>(i));
    CSolvElemsContainer top(&root, nullptr);
    top.AddChild(std::make_unique<CSolvElemsContainer>(grid, &top));
    EXPECT_EQ(top.EstimateMemory(), c.mb) << c.nx;
  }
}

// A model one enclosure thick with both z sides symmetry and nothing across z is plane: one
// layer of cells across z. A wall on one side, an object ending inside the thickness, a nested
// zone or a user's line across z keeps the layers.
struct PlaneCase {
  const char* what;
  bool both_symmetry;
  double block_top;  // the block's z top, of the thickness
  bool nested;
  bool plate_on_side;
  bool plane;
};

TEST(Pipeline, APlaneModelIsGriddedAsOneLayerAcrossZ) {
  constexpr double t = 0.02;
  const PlaneCase cases[] = {
      {"plane", true, 1.0, false, false, true},
      {"a wall on z max", false, 1.0, false, false, false},
      {"a block ending inside", true, 0.5, false, false, false},
      {"a nested zone", true, 1.0, true, false, false},
      {"a plate lying on z min", true, 1.0, false, true, false},
  };
  for (const PlaneCase& c : cases) {
    PipelineFixture f(0.2, 0.1, t);
    CEnclosureObj* enclosure = f.doc.GetRoot()->GetEnclosure();
    enclosure->GetSideOf(2, 0)->SetSideKind(kPropsESW);
    if (c.both_symmetry) enclosure->GetSideOf(2, 1)->SetSideKind(kPropsESW);
    AddBlock(f.interior, Box(0.05, 0.03, 0, 0.08, 0.06, c.block_top * t));
    if (c.nested) AddZone(f.interior, Box(0.1, 0.02, 0, 0.15, 0.08, t), false);
    if (c.plate_on_side) AddBlock(f.interior, Box(0.1, 0.02, 0, 0.15, 0.08, 0), "Plate", kGeomRect)->SetProps(new CProps_PLT);
    f.Changed();
    ASSERT_NE(f.grid.Pipeline().GetElements(true), nullptr) << c.what;
    const CSolverGrid* main = f.grid.Pipeline().GetMainGrid();
    EXPECT_EQ(main->Nodes(2).Count() == 2, c.plane) << c.what << ": " << main->Nodes(2).Count() << " lines";
    EXPECT_EQ(main->PlaneAxis() == 2, c.plane) << c.what;
    EXPECT_GT(main->Nodes(0).Count(), 10) << c.what;
    EXPECT_GT(main->Nodes(1).Count(), 10) << c.what;
  }
}

// The side turned back to a wall is seen at the next update without any other edit; a manual
// grid is plane while its user places no line across z, however flat its cells (no aspect-ratio
// line splits the layer).
TEST(Pipeline, APlaneGridFollowsTheSidesAndTheUsersLines) {
  PipelineFixture f(0.1, 0.1, 0.02);
  CEnclosureObj* enclosure = f.doc.GetRoot()->GetEnclosure();
  for (int s = 0; s < 2; ++s) enclosure->GetSideOf(2, s)->SetSideKind(kPropsESW);
  f.Changed();
  ASSERT_NE(f.grid.Pipeline().GetElements(true), nullptr);
  EXPECT_EQ(f.grid.Pipeline().GetMainGrid()->Nodes(2).Count(), 2);
  enclosure->GetSideOf(2, 1)->SetSideKind(kPropsEWP);
  ASSERT_NE(f.grid.Pipeline().GetElements(true), nullptr);
  EXPECT_GT(f.grid.Pipeline().GetMainGrid()->Nodes(2).Count(), 2);
  enclosure->GetSideOf(2, 1)->SetSideKind(kPropsESW);

  // x and y cells of 1e-4 m at the low end: the 0.02 m layer is 200 times as thick.
  f.RootGrid()->GetSettings()->AutomaticGrid = 0;
  for (int a = 0; a < 2; ++a)
    for (double x : {1e-4, 0.05}) f.RootGrid()->GetAxis(a)->AddPosition(x);
  f.Changed();
  ASSERT_NE(f.grid.Pipeline().GetElements(true), nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectLines(f.grid.Pipeline().GetMainGrid()->Nodes(2), {0, 0.02}, "manual, no line across"));
  EXPECT_GT(f.grid.Pipeline().GetMainGrid()->Nodes(0).Count(), 4) << "the aspect-ratio lines along x";
  f.RootGrid()->GetAxis(2)->AddPosition(0.01);
  f.Changed();
  ASSERT_NE(f.grid.Pipeline().GetElements(true), nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectLines(f.grid.Pipeline().GetMainGrid()->Nodes(2), {0, 0.01, 0.02}, "a user's line across z"));
  EXPECT_EQ(f.grid.Pipeline().GetMainGrid()->PlaneAxis(), -1);
}

}  // namespace
}  // namespace modeller
