#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <functional>
#include <sstream>
#include <streambuf>

#include "input/tests/input_fixture.hpp"
#include "modeller/document/app/program_version.hpp"
#include "modeller/grid/file/grid_file.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/full_disk_buffer.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

struct Model : doc_testing::DocFixture {
  Model(double x, double y, double z) {
    doc.InitNewDocument();
    const double size[3] = {x, y, z};
    doc.ResizeModel(size, nullptr, false);
    interior = doc.GetRoot()->GetInterior();
  }
  // The model is announced as changed once, at the first request (tests build it before).
  CSolvElemsContainer& Blocks() {
    if (!announced) doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
    announced = true;
    return *grid.Pipeline().GetElements(true);
  }
  bool announced = false;
  std::string GridText() {
    std::ostringstream out;
    SolverRunStamp stamp;
    EXPECT_TRUE(WriteGridFile(doc, out, Blocks(), stamp));
    return out.str();
  }
  CGroupObj* interior = nullptr;
  CDocGrid grid{doc};
};

// The coordinates a block is written with: the parent's line beyond each face where it has one.
std::vector<double> Expected(const CSolverGrid& g, int axis, bool extended) {
  std::vector<double> xs = g.Nodes(axis).GetCoordinates();
  double beyond = 0.0;
  if (extended && g.HasLineBeyond(axis, 0, beyond)) xs.insert(xs.begin(), beyond);
  if (extended && g.HasLineBeyond(axis, 1, beyond)) xs.push_back(beyond);
  return xs;
}

// Reads the text with the solver's grid reader and compares every block with the pipeline's.
// Called under ASSERT_NO_FATAL_FAILURE: its callers read the solver's grid after it, which is
// not there when the read stopped.
void ReadBack(const std::string& text, CSolvElemsContainer& root, const std::vector<bool>& extended,
              const char* what) {
  solver::testing::RunFolder folder;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = text;
  const solver::testing::Captured run = solver::testing::run_input(folder, desc, solver::testing::Stage::kGrid);
  ASSERT_FALSE(run.stopped) << what << "\n" << run.out << "\n" << text;
  std::vector<const CSolvElemsContainer*> blocks;
  std::function<void(const CSolvElemsContainer&)> walk = [&](const CSolvElemsContainer& c) {
    if (c.GetParent() != nullptr) blocks.push_back(&c);
    for (const auto& n : c.Children()) walk(*n);
  };
  walk(root);
  ASSERT_EQ(solver::grid().NBlocks, static_cast<int>(blocks.size())) << what;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const int ib = blocks[b]->number;
    ASSERT_EQ(ib, static_cast<int>(b) + 1) << what;
    const solver::BlockMetrics& m = solver::grid().metrics[ib];
    const std::int32_t counts[3] = {solver::grid().Ni[ib], solver::grid().Nj[ib], solver::grid().Nk[ib]};
    for (int a = 0; a < 3; ++a) {
      const auto xs = Expected(*blocks[b]->GetGrid(), a, extended[b]);
      ASSERT_EQ(counts[a], static_cast<std::int32_t>(xs.size()) - 1) << what << " block " << ib << " axis " << a;
      const auto& read = a == 0 ? m.x : a == 1 ? m.y : m.z;
      for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(read[static_cast<long>(i)], xs[i], 1e-9 * (1 + std::fabs(xs[i]))) << what << " block " << ib;
    }
  }
}

TEST(GridFile, NewProjectReadsAsOneBlockOfTwentyCubedCells) {
  Model m(0.2, 0.1, 0.05);
  const std::string text = m.GridText();
  const std::string head = "# Grid File \n# Project: \"" + m.doc.GetPathName() +
                           "\"\n# OnGoSave: \"\"\n# Version: " + FormatVersion(kProgramVersion) + "; ";
  EXPECT_EQ(text.rfind(head, 0), 0u) << text;
  ASSERT_NO_FATAL_FAILURE(ReadBack(text, m.Blocks(), {false}, "new project"));
  EXPECT_EQ(solver::grid().Ni[1], 20);
  EXPECT_EQ(solver::grid().Nj[1], 20);
  EXPECT_EQ(solver::grid().Nk[1], 20);
  EXPECT_NEAR(solver::grid().metrics[1].x[20], 0.2, 1e-12);
}

TEST(GridFile, ManualLinesOnObjectFaces) {
  Model m(0.1, 0.1, 0.1);
  AddBlock(m.interior, Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.04));
  CObjectGrid* og = m.doc.GetRoot()->GetObjectGrid();
  og->GetSettings()->AutomaticGrid = 0;
  for (int a = 0; a < 3; ++a)
    for (double x : {0.025, 0.05, 0.075}) og->GetAxis(a)->AddPosition(x);
  const std::string text = m.GridText();
  ASSERT_NO_FATAL_FAILURE(ReadBack(text, m.Blocks(), {false}, "manual"));
  const std::vector<double> want = {0, 0.02, 0.025, 0.04, 0.05, 0.075, 0.1};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(solver::grid().metrics[1].z[static_cast<long>(i)], want[i], 1e-12);
  EXPECT_EQ(solver::grid().Ni[1] * solver::grid().Nj[1] * solver::grid().Nk[1], 216);
}

// The rules that refine the grid for one kind or shape, one row each, in a 0.1 m box: a cap gets
// lines through its centre, a thermoelectric cooler one cell thick is split in two, a baffle is
// refined across its two local axes in the plane (y, z), a cylinder across its round section
// (local x, y); the other axis keeps the object's own few cells.
TEST(GridRules, KindAndShapeRulesPutTheirLines) {
  struct Case {
    const char* what;
    std::int32_t geom, kind;
    TBox3D box;
    bool automatic;
    std::array<std::vector<double>, 3> lines;  // lines each axis must hold
    std::array<bool, 3> refined;               // cells within the object at most 2.5 mm wide
  };
  const Case cases[] = {
      {"cap", kGeomCap, kPropsSBL, Box(0.02, 0.02, 0.02, 0.06, 0.05, 0.04), false, {{{0.04}, {0.035}, {0.03}}}, {}},
      {"thin cooler", kGeomBox, kPropsTEC, Box(0.02, 0.03, 0.02, 0.06, 0.04, 0.06), false, {{{}, {0.03, 0.035, 0.04}, {}}}, {}},
      {"baffle", kGeomBaffle, kPropsSBL, Box(0.02, 0.02, 0.02, 0.06, 0.06, 0.06), true, {}, {false, true, true}},
      {"cylinder", kGeomCylinder, kPropsSBL, Box(0.02, 0.02, 0.02, 0.06, 0.06, 0.06), true, {}, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model m(0.1, 0.1, 0.1);
    AddBlock(m.interior, c.box, c.what, c.geom)->SetProps(CreateModelProps(c.kind));
    m.doc.GetRoot()->GetObjectGrid()->GetSettings()->AutomaticGrid = c.automatic ? 1 : 0;
    CSolverGrid& g = *m.Blocks().Children()[0]->GetGrid();
    for (int a = 0; a < 3; ++a) {
      const std::vector<double> xs = g.Nodes(a).GetCoordinates();
      for (double want : c.lines[static_cast<std::size_t>(a)])
        EXPECT_TRUE(std::any_of(xs.begin(), xs.end(), [&](double x) { return std::fabs(x - want) < 1e-12; }))
            << "axis " << a << " without " << want;
      if (!c.automatic) continue;
      double widest = 0.0;
      for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        if (xs[i] >= c.box.min(a) - 1e-12 && xs[i + 1] <= c.box.max(a) + 1e-12) widest = std::max(widest, xs[i + 1] - xs[i]);
      if (c.refined[static_cast<std::size_t>(a)])
        EXPECT_LE(widest, 0.0025) << "axis " << a;
      else
        EXPECT_GT(widest, 0.005) << "axis " << a;
    }
  }
}

TEST(GridFile, NestedZonesWidenedByTheParentsLineBeyondTheirFaces) {
  struct Case {
    const char* what;
    TBox3D zone;
    bool htc;
    bool low_x_extra;
  };
  const Case cases[] = {
      {"clear of the walls", Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), false, true},
      {"on the low wall", Box(0.0, 0.02, 0.01, 0.1, 0.06, 0.03), false, false},
      {"HTC zone", Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), true, false},
  };
  for (const Case& c : cases) {
    Model m(0.2, 0.1, 0.05);
    AddZone(m.interior, c.zone, c.htc);
    const std::string text = m.GridText();
    CSolvElemsContainer& root = m.Blocks();
    ASSERT_EQ(root.CountGrids(), 2) << c.what;
    ASSERT_NO_FATAL_FAILURE(ReadBack(text, root, {false, !c.htc}, c.what));
    const CSolverGrid& zone = *root.Children()[0]->Children()[0]->GetGrid();
    double beyond = 0.0;
    const bool low = zone.HasLineBeyond(0, 0, beyond);
    EXPECT_EQ(low && !c.htc, c.low_x_extra) << c.what;
    EXPECT_EQ(solver::grid().Ni[2], zone.Nodes(0).Count() - 1 + (c.htc ? 0 : (c.low_x_extra ? 1 : 0) + 1)) << c.what;
  }
}

TEST(GridFile, OverlappingSiblingsTakeEachOthersFacesAsFixedLines) {
  Model m(0.2, 0.1, 0.05);
  AddZone(m.interior, Box(0.02, 0.02, 0.01, 0.08, 0.06, 0.03), false, "A");
  AddZone(m.interior, Box(0.06, 0.03, 0.015, 0.12, 0.05, 0.025), false, "B");
  const std::string text = m.GridText();
  CSolvElemsContainer& root = m.Blocks();
  ASSERT_EQ(root.CountGrids(), 3);
  ASSERT_NO_FATAL_FAILURE(ReadBack(text, root, {false, true, true}, "overlap"));
  const CSolverGrid& a = *root.Children()[0]->Children()[0]->GetGrid();
  const CSolverGrid& b = *root.Children()[0]->Children()[1]->GetGrid();
  // A has a line on B's low x face (inside A); B takes the parent's line after A's high face.
  EXPECT_GE(a.Nodes(0).FindNodeNear(0.06, 1e-9, node_kinds::kAll, -1), 0);
  const CSolverGrid& parent = *root.Children()[0]->GetGrid();
  const std::int32_t face = parent.Nodes(0).FindNodeNear(0.08, 0.0, node_kinds::kAll, -1);
  ASSERT_GT(face, 0);
  EXPECT_GE(b.Nodes(0).FindNodeNear(parent.Nodes(0).Coord(face + 1), 1e-9, node_kinds::kFixed, -1), 0);
}

TEST(GridFile, AnHtcZoneOneParentCellThickGetsTwoCells) {
  Model m(0.1, 0.1, 0.1);
  CObjectGrid* og = m.doc.GetRoot()->GetObjectGrid();
  og->GetSettings()->AutomaticGrid = 0;
  for (double x : {0.02, 0.04, 0.06, 0.08}) og->GetAxis(2)->AddPosition(x);
  AddZone(m.interior, Box(0.02, 0.02, 0.04, 0.08, 0.08, 0.06), true);
  const std::string text = m.GridText();
  CSolvElemsContainer& root = m.Blocks();
  ASSERT_NO_FATAL_FAILURE(ReadBack(text, root, {false, false}, "thin HTC"));
  EXPECT_GE(solver::grid().Nk[2], 2);
}

TEST(GridFile, NestedAnchorsCloserThanTheMinimumSizeMoveOntoParentLines) {
  struct Case {
    double offset;
    bool moved;
  };
  for (const Case c : {Case{5e-7, true}, Case{2e-6, false}, Case{0.0, false}}) {
    Model m(0.2, 0.1, 0.05);
    CObjectGrid* og = m.doc.GetRoot()->GetObjectGrid();
    og->GetSettings()->AutomaticGrid = 0;
    og->GetAxis(0)->AddPosition(0.07);
    AddZone(m.interior, Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), false);
    AddBlock(m.interior, Box(0.07 + c.offset, 0.03, 0.015, 0.09, 0.05, 0.025));
    CSolvElemsContainer& root = m.Blocks();
    const CGridNodesArray& nested = root.Children()[0]->Children()[0]->GetGrid()->Nodes(0);
    const std::int32_t i = nested.FindNodeNear(0.07 + c.offset, 1e-12, node_kinds::kAnchor, -1);
    ASSERT_GE(i, 0) << c.offset;
    SolverRunStamp stamp;
    std::ostringstream out;
    ASSERT_TRUE(WriteGridFile(m.doc, out, root, stamp));
    EXPECT_EQ(nested.Coord(i), c.moved ? 0.07 : 0.07 + c.offset) << c.offset;
  }
}

TEST(GridFile, ATinyFirstCoordinateIsWrittenAsZero) {
  GridContext context;
  CSolverGrid top(&context);
  CSolverGrid* g = top.AddChild(std::make_unique<CSolverGrid>(&context));
  for (int a = 0; a < 3; ++a) {
    g->Nodes(a).InsertNodeAt(0, std::make_unique<CAnchorGridNode>(a == 0 ? 4e-11 : 2e-10));
    g->Nodes(a).InsertNodeAt(1, std::make_unique<CAnchorGridNode>(1.0));
  }
  CSolvElemsContainer blocks(&top, nullptr);
  blocks.AddChild(std::make_unique<CSolvElemsContainer>(g, &blocks))->number = 1;
  std::ostringstream text;
  ASSERT_TRUE(WriteGridBlocks(text, blocks, true));
  EXPECT_EQ(text.str(),
            "       1               Number of Grid Block\n# Grid {X:2, Y:2, Z:2}\n"
            "#-X---------------------\n       1\n  0.000000000E+00\n  1.000000000E+00\n"
            "#-Y---------------------\n       1\n  2.000000000E-10\n  1.000000000E+00\n"
            "#-Z---------------------\n       1\n  2.000000000E-10\n  1.000000000E+00\n");
}

TEST(GridFile, AWriteFailurePartWayIsReported) {
  Model m(0.2, 0.1, 0.05);
  AddZone(m.interior, Box(0.05, 0.02, 0.01, 0.1, 0.06, 0.03), false);
  const std::size_t whole = m.GridText().size();
  for (std::size_t room : {std::size_t{10}, whole / 2, whole - 3}) {
    grid_testing::FullDiskBuffer buffer(room);
    std::ostream out(&buffer);
    SolverRunStamp stamp;
    EXPECT_FALSE(WriteGridFile(m.doc, out, m.Blocks(), stamp)) << room;
  }
  grid_testing::FullDiskBuffer enough(whole + 10);
  std::ostream out(&enough);
  SolverRunStamp stamp;
  EXPECT_TRUE(WriteGridFile(m.doc, out, m.Blocks(), stamp));
}

TEST(GridFile, HeadersOfOneRunShareTheirTime) {
  Model m(0.2, 0.1, 0.05);
  SolverRunStamp stamp;
  std::ostringstream a, b;
  WriteFileHeader(m.doc, a, stamp);
  const std::string first = stamp.run_time;
  WriteFileHeader(m.doc, b, stamp);
  EXPECT_EQ(a.str(), b.str());
  EXPECT_FALSE(first.empty());
}

}  // namespace
}  // namespace modeller
