#include "marking/hybrid_links.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/run_module.hpp"
#include "errors/console.hpp"
#include "marking/diagnostic_file.hpp"
#include "marking/saved_fields.hpp"
#include "marking/tests/synthetic_grid.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "stores/hybrid_cells.hpp"
#include "testing/capture.hpp"

namespace solver {
namespace {

using testing_grid::Set_Block;
using testing_grid::Start_Grid;
using testing_grid::Start_Pools;
using testing_grid::Uniform;
using Point = std::array<double, 3>;

// A triangle whose normal is half the cross product of its edges (its length is the area).
HybridTri Tri(Point a, Point b, Point c) {
  HybridTri t;
  t.p1 = a;
  t.p2 = b;
  t.p3 = c;
  const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  t.normal = {0.5 * (u[1] * v[2] - u[2] * v[1]), 0.5 * (u[2] * v[0] - u[0] * v[2]), 0.5 * (u[0] * v[1] - u[1] * v[0])};
  return t;
}

// The same triangle seen from the other side.
HybridTri Flipped(const HybridTri& t) { return Tri(t.p1, t.p3, t.p2); }

// Triangles flat on a face x = c, y = c or z = c, facing +axis (or -axis when `down`).
HybridTri OnX(double x, double y0, double z0, bool down = false) {
  const HybridTri t = Tri({x, y0, z0}, {x, y0 + 1, z0}, {x, y0, z0 + 1});
  return down ? Flipped(t) : t;
}
HybridTri OnY(double y, double x0, double z0, bool down = false) {
  const HybridTri t = Tri({x0, y, z0}, {x0, y, z0 + 1}, {x0 + 1, y, z0});
  return down ? Flipped(t) : t;
}

HybridCell Record(std::int32_t kind, int i, int j, int k, std::vector<HybridTri> tris) {
  HybridCell r;
  r.kind = kind;
  r.i = i;
  r.j = j;
  r.k = k;
  r.ntri = static_cast<std::int32_t>(tris.size());
  r.tris = std::move(tris);
  return r;
}

using solver::testing::stop_status;

// Block 1 of 3 x 3 x 3 unit cells (faces 0..3, centres 0.5..2.5), optionally a second block.
// The fixture keeps the suite's name; test files batched with this one name the store
// solver::HybridCells in full.
class HybridCells : public ::testing::Test {
 protected:
  // The diagnostic file lives in the working folder: each test works in a folder of its own,
  // from a fresh run (the file names an earlier test's run left would put the diagnostic file
  // beside their grid file).
  void SetUp() override {
    Renew_RunModules();
    Diag_Close();
    folder_.emplace("hybrid-cells");
  }
  void TearDown() override {
    Diag_Close();
    folder_.reset();
    reset_hybrid_cells();
  }
  std::optional<numkit::testing::WorkingFolder> folder_;

  void Start(std::vector<HybridCell> records, std::int32_t nblocks = 1) {
    Start_Grid(nblocks);
    for (std::int32_t b = 1; b <= nblocks; ++b) Set_Block(b, Uniform(0, 3, 3), Uniform(0, 3, 3), Uniform(0, 3, 3));
    Start_Pools();
    reset_hybrid_cells();
    hybrid_cells().records = std::move(records);
    hybrid_cells().NHybridCells = static_cast<std::int32_t>(hybrid_cells().records.size());
    Use_Block(1);
  }
  void Use_Block(std::int32_t b) {
    grid().CurBlock = b;
    Select_Block(b);
  }
  // Runs the build on the current block; the stop status (-1 without a stop) and the output.
  int Build(std::string* text = nullptr) {
    return stop_status([&] { Build_HybridCells(IntField(IntArray::idCell, grid().CurBlock)); }, text);
  }
  static HybridCell& Rec(std::int32_t n) { return hybrid_cells()(n); }
  static const HybridNeighbours& Links(std::int32_t n) {
    return marking().HybridLinks[static_cast<std::size_t>(n - 1)];
  }
};

TEST_F(HybridCells, CutCellsSharingAFaceFindEachOtherAndKeepOpenFacesToPlainCells) {
  // Record 1 in cell (1,2,1): open x-high face shared with record 2 in (2,2,1), y-low face on a
  // plain cell. Record 2: the shared face and a tilted cut that record 3 in (3,2,1) also holds.
  const HybridTri shared = OnX(1.0, 1.0, 0.0);
  const HybridTri tilted = Tri({1.9, 1.2, 0.2}, {2.1, 1.8, 0.2}, {1.9, 1.2, 0.8});
  Start({Record(1, 1, 2, 1, {shared, OnY(1.0, 0.0, 0.0, true)}),
         Record(1, 2, 2, 1, {Flipped(shared), tilted}),
         Record(1, 3, 2, 1, {Flipped(tilted)})});
  std::string out;
  ASSERT_EQ(Build(&out), -1) << out;
  EXPECT_EQ(out.find("multiple"), std::string::npos);
  EXPECT_EQ(Hybrid_ChainHead(1, 2, 1), Make_Code(1, 1));
  EXPECT_EQ(Hybrid_ChainHead(2, 2, 1), Make_Code(1, 2));
  EXPECT_EQ(Hybrid_ChainHead(3, 2, 1), Make_Code(1, 3));
  EXPECT_EQ(Hybrid_ChainHead(1, 1, 1), 0);
  EXPECT_TRUE(Is_HybridCell(2, 2, 1));
  EXPECT_FALSE(Is_HybridCell(2, 1, 1));

  // Face sums: x-high +0.5 and y-low -0.5 for record 1, x-low -0.5 for record 2, a tilted
  // triangle adds to no face.
  EXPECT_DOUBLE_EQ(Rec(1).faceOpen[1], 0.5);
  EXPECT_DOUBLE_EQ(Rec(1).faceOpen[2], -0.5);
  EXPECT_DOUBLE_EQ(Rec(2).faceOpen[0], -0.5);
  for (int s : {1, 2, 3, 4, 5}) EXPECT_EQ(Rec(2).faceOpen[static_cast<std::size_t>(s)], 0.0) << s;
  for (double v : Rec(3).faceOpen) EXPECT_EQ(v, 0.0);

  // Side codes: a face towards another cut cell becomes that record; a face towards a plain
  // cell keeps its face code; a cut triangle finds the record beyond it.
  EXPECT_EQ(Rec(1).trimark, (std::vector<std::int32_t>{2, -3}));
  EXPECT_EQ(Rec(2).trimark, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(Rec(3).trimark, (std::vector<std::int32_t>{2}));

  ASSERT_EQ(Links(1).codes, (std::vector<std::int32_t>{2, -3}));
  EXPECT_DOUBLE_EQ(Links(1).normalSums[0][0], 0.5);
  EXPECT_DOUBLE_EQ(Links(1).normalSums[1][1], -0.5);
  EXPECT_EQ(Links(1).columns.size(), 2u);
  EXPECT_EQ(Links(1).coefs.size(), 3u);
  ASSERT_EQ(Links(3).codes, (std::vector<std::int32_t>{2}));
  EXPECT_NEAR(Links(3).normalSums[0][0], Flipped(tilted).normal[0], 1e-15);

  // The trace of the link pass.
  Diag_Close();
  std::ifstream in("fort.555");
  std::stringstream trace;
  trace << in.rdbuf();
  EXPECT_NE(trace.str().find("nc, i, j, k:     2    2    2    1"), std::string::npos) << trace.str();
  EXPECT_NE(trace.str().find("NTri, s, nghb:     1  2.50000E-01   -1"), std::string::npos) << trace.str();
}

// The triangle turned so that its normal points away from `inside`.
HybridTri Outward(HybridTri t, Point inside) {
  const double d = t.normal[0] * (t.p1[0] - inside[0]) + t.normal[1] * (t.p1[1] - inside[1]) +
                   t.normal[2] * (t.p1[2] - inside[2]);
  return d < 0 ? Flipped(t) : t;
}

// The quadrilateral a, b, c, d as two triangles facing away from `inside`.
void Quad(std::vector<HybridTri>& out, Point a, Point b, Point c, Point d, Point inside) {
  out.push_back(Outward(Tri(a, b, c), inside));
  out.push_back(Outward(Tri(a, c, d), inside));
}

TEST_F(HybridCells, VolumeOfEachPartIsWhatItsTrianglesClose) {
  // Cell (2,2,2) = [1,2]^3 split by the plane x + y = 3 into a fluid and a solid wedge, each
  // closed by its own triangles; the shared slanted face links them.
  const Point a{1, 1, 1}, b{2, 1, 1}, c{1, 2, 1}, d{2, 2, 1};
  const Point a2{1, 1, 2}, b2{2, 1, 2}, c2{1, 2, 2}, d2{2, 2, 2};
  const Point in_low{1.25, 1.25, 1.5}, in_high{1.75, 1.75, 1.5};
  std::vector<HybridTri> low, high;
  Quad(low, a, c, c2, a2, in_low);  // x = 1
  Quad(low, a, b, b2, a2, in_low);  // y = 1
  low.push_back(Outward(Tri(a, b, c), in_low));
  low.push_back(Outward(Tri(a2, b2, c2), in_low));
  Quad(low, b, c, c2, b2, in_low);  // the cut
  Quad(high, b, d, d2, b2, in_high);  // x = 2
  Quad(high, c, d, d2, c2, in_high);  // y = 2
  high.push_back(Outward(Tri(b, d, c), in_high));
  high.push_back(Outward(Tri(b2, d2, c2), in_high));
  Quad(high, b, c, c2, b2, in_high);
  Start({Record(1, 2, 2, 2, low), Record(5, 2, 2, 2, high)});
  std::string out;
  ASSERT_EQ(Build(&out), -1) << out;
  EXPECT_NEAR(Rec(1).volume, 0.5, 1e-14);
  EXPECT_NEAR(Rec(2).volume, 0.5, 1e-14);
  EXPECT_EQ(Links(1).codes.back(), 2);  // the cut links the two parts
}

TEST_F(HybridCells, NeighbourListSumsTrianglesWithTheSameCode) {
  // Two triangles on the same open x-high face towards a plain cell make one entry.
  const HybridTri a = Tri({1, 0, 0}, {1, 1, 0}, {1, 0, 1});
  const HybridTri b = Tri({1, 1, 1}, {1, 0, 1}, {1, 1, 0});
  Start({Record(1, 1, 1, 1, {a, OnY(0.0, 0.0, 0.0, true), b})});
  ASSERT_EQ(Build(), -1);
  EXPECT_DOUBLE_EQ(Rec(1).faceOpen[1], 1.0);
  ASSERT_EQ(Links(1).codes, (std::vector<std::int32_t>{-2, -3}));
  EXPECT_DOUBLE_EQ(Links(1).normalSums[0][0], 1.0);
  EXPECT_EQ(Links(1).coefs.size(), 3u);
}

TEST_F(HybridCells, OnFaceToleranceIsRelativeToTheCoordinate) {
  // The x-high face of cell (2,1,1) is at x = 2. Off the face the triangle is a cut with no
  // neighbour holding it, which stops the run with 68 after the sums are stored.
  struct {
    double factor;
    double xHigh;
    std::int32_t side;
    int status;
  } cases[] = {{1.00005, 0.5, -2, -1}, {0.99995, 0.5, -2, -1}, {1.0002, 0.0, 0, 68}, {0.9998, 0.0, 0, 68}};
  for (const auto& c : cases) {
    Start({Record(1, 2, 1, 1, {OnX(2.0 * c.factor, 0.0, 0.0)})});
    std::string out;
    EXPECT_EQ(Build(&out), c.status) << c.factor;
    EXPECT_DOUBLE_EQ(Rec(1).faceOpen[1], c.xHigh) << c.factor;
    EXPECT_EQ(Rec(1).trimark[0], c.side) << c.factor;
  }
}

TEST_F(HybridCells, StaggeredRecordsClosedBySolidOrShutCutCellAreNeitherLinkedNorSummed) {
  // 2: x record between fluid (1,1,1) and SOLID (2,1,1): blocked.
  // 3: x record in (1,3,1) after a cut cell whose x-high face is shut (sum 0): blocked.
  // 4: x record in (1,2,1) between plain fluid cells: linked; its x range runs between the
  //    cell centres, so a triangle at x = 1.5 lies on its x-high bound.
  // 5: y record in (3,1,1) whose triangle lies on the cell's z-low face.
  Start({Record(1, 1, 3, 1, {OnY(2.0, 0.0, 0.0, true)}),
         Record(2, 1, 1, 1, {OnX(1.5, 0.0, 0.0)}),
         Record(2, 1, 3, 1, {OnX(1.5, 2.0, 0.0)}),
         Record(2, 1, 2, 1, {OnX(1.5, 1.0, 0.0), OnX(1.0, 1.0, 0.0)}),
         Record(3, 3, 1, 1, {Flipped(Tri({2, 0, 0}, {3, 0, 0}, {2, 1, 0}))})});
  IntField(IntArray::idCell, 1)(2, 1, 1) = Make_Code(kCellSolid, 1);
  ASSERT_EQ(Build(), -1);
  const auto& blocked = marking().HybridBlocked;
  EXPECT_EQ(std::vector<char>(blocked.begin(), blocked.end()), (std::vector<char>{0, 1, 1, 0, 0}));
  EXPECT_EQ(Hybrid_ChainHead(1, 1, 1), 0);
  EXPECT_EQ(Hybrid_ChainHead(1, 3, 1), Make_Code(1, 1));
  EXPECT_EQ(Rec(1).next, 0);
  for (double v : Rec(2).faceOpen) EXPECT_EQ(v, 0.0);
  EXPECT_TRUE(Links(2).codes.empty());
  EXPECT_TRUE(Links(3).codes.empty());

  EXPECT_EQ(Hybrid_ChainHead(1, 2, 1), Make_Code(2, 4));
  EXPECT_DOUBLE_EQ(Rec(4).faceOpen[1], 0.5);  // at the centre x = 1.5
  EXPECT_DOUBLE_EQ(Rec(4).faceOpen[0], 0.0);  // x = 1 is a cell face, inside the record's range
  EXPECT_DOUBLE_EQ(Rec(5).faceOpen[4], -0.5);
  // Staggered triangles all point to -7 once linked.
  EXPECT_EQ(Rec(4).trimark, (std::vector<std::int32_t>{-7, -7}));
  EXPECT_EQ(Rec(2).trimark, (std::vector<std::int32_t>{-7}));
  ASSERT_EQ(Links(4).codes, (std::vector<std::int32_t>{-7}));
  EXPECT_DOUBLE_EQ(Links(4).normalSums[0][0], 1.0);
}

TEST_F(HybridCells, ShutCutCellBlocksWhicheverOfItsRecordsIsShut) {
  // Cell (2,1,1) holds two kind-1 records; only the second has its x-low face shut, and that is
  // enough to close the x record between (1,1,1) and (2,1,1).
  Start({Record(1, 2, 1, 1, {OnX(1.0, 0.0, 0.0, true)}),
         Record(1, 2, 1, 1, {OnY(0.0, 1.0, 0.0, true)}),
         Record(2, 1, 1, 1, {OnX(1.5, 0.0, 0.0)})});
  std::string out;
  ASSERT_EQ(Build(&out), -1);
  EXPECT_EQ(marking().HybridBlocked[2], 1);
}

TEST_F(HybridCells, DuplicateRecordsInACellAreCountedByKindAndReported) {
  // Cell (2,2,2): two kind-1 records and one kind-5 (three scalar records); cell (1,1,1): a
  // kind-1 and a kind-5 (two scalar records, no kind twice); cell (3,3,3) a lone record.
  Start({Record(1, 2, 2, 2, {OnY(1.0, 1.0, 1.0, true)}),
         Record(1, 1, 1, 1, {OnY(0.0, 0.0, 0.0, true)}),
         Record(1, 2, 2, 2, {OnY(1.0, 1.0, 1.0, true)}),
         Record(5, 1, 1, 1, {OnY(0.0, 0.0, 0.0, true)}),
         Record(1, 3, 3, 3, {OnY(2.0, 2.0, 2.0, true)}),
         Record(5, 2, 2, 2, {OnY(1.0, 1.0, 1.0, true)})});
  std::string out;
  ASSERT_EQ(Build(&out), -1);
  EXPECT_EQ(out, "There are cells with multiple hybrid cells       2       0       0       0       5\n");
  // Chains in file order.
  EXPECT_EQ(Hybrid_ChainHead(2, 2, 2), Make_Code(1, 1));
  EXPECT_EQ(Rec(1).next, 3);
  EXPECT_EQ(Rec(3).next, 6);
  EXPECT_EQ(Rec(6).next, 0);
  EXPECT_EQ(Hybrid_ChainHead(1, 1, 1), Make_Code(1, 2));
  EXPECT_EQ(Rec(2).next, 4);
  const auto& single = marking().HybridSingle;
  EXPECT_EQ(std::vector<char>(single.begin(), single.end()), (std::vector<char>{0, 0, 1, 1, 1, 1}));
  // Records stay usable: each open face keeps its code.
  EXPECT_EQ(Rec(6).trimark, (std::vector<std::int32_t>{-3}));

  // A second build over the same records makes the same chains, not a chain through itself.
  std::string again;
  ASSERT_EQ(Build(&again), -1);
  EXPECT_EQ(again, out);
  EXPECT_EQ(Rec(1).next, 3);
  EXPECT_EQ(Rec(3).next, 6);
  EXPECT_EQ(Rec(6).next, 0);
}

TEST_F(HybridCells, StopsAndQuietRuns) {
  // Without records nothing is printed and every chain is empty.
  Start({});
  std::string out;
  EXPECT_EQ(Build(&out), -1);
  EXPECT_EQ(out, "");
  for (std::int32_t w : marking().HybridChain) ASSERT_EQ(w, 0);

  // A kind-1 record in a cell an element already occupies.
  Start({Record(1, 2, 2, 2, {OnY(1.0, 1.0, 1.0, true)})});
  IntField(IntArray::idCell, 1)(2, 2, 2) = Make_Code(kCellSolid, 3);
  EXPECT_EQ(Build(), 66);

  // A record whose indices lie outside the block is refused before anything is indexed.
  Start({Record(1, 4, 2, 2, {OnY(1.0, 3.0, 1.0, true)})});
  EXPECT_EQ(Build(), 66);
  Start({Record(2, 0, 1, 1, {OnX(0.5, 0.0, 0.0)})});
  EXPECT_EQ(Build(), 66);

  // A cut triangle that no neighbouring record holds.
  Start({Record(1, 2, 2, 2, {Tri({1.2, 1.2, 1.2}, {1.8, 1.2, 1.5}, {1.2, 1.8, 1.7})})});
  EXPECT_EQ(Build(), 68);

  // Hybrid records in a model of two blocks stop when block 2 is marked; block 1 goes through.
  Start({Record(1, 2, 2, 2, {OnY(1.0, 1.0, 1.0, true)})}, 2);
  EXPECT_EQ(Build(), -1);
  Use_Block(2);
  EXPECT_EQ(Build(), 62);
  // Without records block 2 passes.
  Start({}, 2);
  Use_Block(2);
  EXPECT_EQ(Build(), -1);
}

}  // namespace
}  // namespace solver
