// What the views get of a layered board's drawing: the entities of shown drawn layers only, on
// the board solid's top face, held within its length and width, placed with the board.
#include <gtest/gtest.h>

#include <algorithm>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/objects/boards/layer_drawing.hpp"
#include "modeller/objects/boards/layer_entities.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {
namespace {

CNewPcbLayerEntity_Line* SquareEndedTrack(float x1, float y1, float x2, float y2, float area) {
  auto* t = new CNewPcbLayerEntity_Line;
  t->x1 = x1, t->y1 = y1, t->x2 = x2, t->y2 = y2, t->area = area;
  t->cap = 3;
  return t;
}

// A board of 0.1 x 0.08 x 0.002 at (0.2, 0.1, 0.05) in a 0.4 m model, its top layer drawn.
struct BoardDrawing : doc_testing::DocFixture {
  BoardDrawing() {
    doc.InitNewDocument();
    const double size[3] = {0.4, 0.4, 0.4};
    doc.ResizeModel(size, nullptr, false);
    held = Ref<CNewPcbObj>(new CNewPcbObj);
    pcb = held.get();
    const double board[3] = {0.1, 0.08, 0.002};
    pcb->GetBoardGroup()->SetSize(board);
    CTransform at;
    at.Trans = {0.2, 0.1, 0.05};
    pcb->SetTransform(at);
    doc.GetRoot()->GetInterior()->AddChild(pcb);
    top = pcb->GetLayer(pcb->GetLayerCount() - 1);
    top->drawn = 1;
  }
  // The placed shapes of the board solid's preprocessed object.
  bool Placed(std::vector<PlacedLayerShape>& out) {
    data.Rebuild(doc.GetRoot());
    for (const auto& o : data.Objects())
      if (FindEnclosingBoardGroup(o->GetNode()) == pcb->GetBoardGroup())
        return CollectBoardLayerShapes(*o, o->GetTransform(), out);
    ADD_FAILURE() << "no board solid";
    return false;
  }
  Ref<CNewPcbObj> held;
  CNewPcbObj* pcb = nullptr;
  CNewPcbLayer* top = nullptr;
  CPreprocModelData data{&doc};
};

TEST(BoardLayerDrawing, ATrackPastTheBoardIsHeldAtItsEdgeOnTheTopFacePlacedWithTheBoard) {
  BoardDrawing f;
  f.top->AddEntity(SquareEndedTrack(0.05f, 0.04f, 0.15f, 0.04f, 0.001f));  // 10 mm wide, reaching 50 mm past
  std::vector<PlacedLayerShape> shapes;
  ASSERT_TRUE(f.Placed(shapes));
  ASSERT_EQ(shapes.size(), 1u);
  const PlacedLayerShape& s = shapes[0];
  EXPECT_EQ(s.kind, BoardLayerShape::kTrack);
  ASSERT_EQ(s.points.size(), 4u);
  EXPECT_EQ(s.triangles, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  double xmax = -1, ymin = 1, ymax = -1;
  for (const common::TPoint3D& p : s.points) {
    EXPECT_NEAR(p.z, 0.052, 1e-12);
    xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  }
  EXPECT_NEAR(xmax, 0.3, 1e-9);  // the board's far edge, not 0.35
  EXPECT_NEAR(ymin, 0.135, 1e-6);
  EXPECT_NEAR(ymax, 0.145, 1e-6);
}

TEST(BoardLayerDrawing, OnlyShownDrawnLayersGiveShapesAndAWidthlessTrackIsALine) {
  BoardDrawing f;
  std::vector<BoardLayerShape> shapes;
  const CNodeObj* solid = f.pcb->GetBoardGroup()->GetChildAt(0);
  f.top->AddEntity(SquareEndedTrack(0.01f, 0.01f, 0.05f, 0.01f, 0.0f));
  // A layer with a drawing but entered by hand shows nothing.
  f.pcb->GetLayer(0)->AddEntity(SquareEndedTrack(0.01f, 0.02f, 0.05f, 0.02f, 4e-4f));
  ASSERT_TRUE(BoardLayerShapesOf(solid, shapes));
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].kind, BoardLayerShape::kLine);
  EXPECT_EQ(shapes[0].points.size(), 4u);
  f.top->shown = 0;
  ASSERT_TRUE(BoardLayerShapesOf(solid, shapes));
  EXPECT_TRUE(shapes.empty());
  f.top->drawn = 0;
  EXPECT_FALSE(BoardLayerShapesOf(solid, shapes));
  EXPECT_FALSE(BoardLayerShapesOf(f.pcb, shapes));  // the board itself is no board solid
}

TEST(BoardLayerDrawing, AnAreaKeepsItsContoursAndDropsTrianglesThatPointPastItsPoints) {
  BoardDrawing f;
  TDXFPolygon p;
  p.x = {0.01, 0.05, 0.05, 0.01, 0.02, 0.02, 0.04, 0.04};
  p.y = {0.01, 0.01, 0.05, 0.05, 0.02, 0.04, 0.04, 0.02};
  p.contours = {4, 4};
  p.area = 0.0016 - 0.0004;
  auto* area = new CNewPcbLayerEntity_Polygon(p, 1.0, DrawingPlacement{});
  f.top->AddEntity(area);
  std::vector<PlacedLayerShape> shapes;
  ASSERT_TRUE(f.Placed(shapes));
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].kind, BoardLayerShape::kArea);
  EXPECT_EQ(shapes[0].contours, (std::vector<std::int32_t>{4, 4}));
  EXPECT_EQ(shapes[0].points.size(), 8u);
  EXPECT_EQ(shapes[0].triangles.size(), 24u);  // the ring between the squares: eight triangles
  area->triangles.back() = 8;
  ASSERT_TRUE(f.Placed(shapes));
  EXPECT_TRUE(shapes[0].triangles.empty());
}

TEST(BoardLayerDrawing, ListedViasShowOnlyInTheirModeHeldWithinTheBoard) {
  BoardDrawing f;
  CNewPcbBoardGrp* group = f.pcb->GetBoardGroup();
  group->importedVias = {{0.05, 0.04, 0.004}, {-0.001, 0.079, 0.004}};
  group->mode = CNewPcbBoardGrp::kLayersAndVias;  // spread vias: none drawn
  f.data.Rebuild(f.doc.GetRoot());
  const CPreprocObj* solid = nullptr;
  for (const auto& o : f.data.Objects())
    if (FindEnclosingBoardGroup(o->GetNode()) == group) solid = o.get();
  ASSERT_NE(solid, nullptr);
  std::vector<common::TBox3D> squares;
  EXPECT_FALSE(CollectBoardViaSquares(*solid, solid->GetTransform(), squares));
  group->mode = CNewPcbBoardGrp::kImportedVias;
  ASSERT_TRUE(CollectBoardViaSquares(*solid, solid->GetTransform(), squares));
  ASSERT_EQ(squares.size(), 2u);
  EXPECT_NEAR(squares[0].xmin, 0.248, 1e-12);
  EXPECT_NEAR(squares[0].ymax, 0.142, 1e-12);
  EXPECT_NEAR(squares[0].zmin, 0.052, 1e-12);
  // The second reaches past the board's corner: its square is cut at x = 0 and y = 0.08.
  EXPECT_NEAR(squares[1].xmin, 0.2, 1e-12);
  EXPECT_NEAR(squares[1].xmax, 0.201, 1e-12);
  EXPECT_NEAR(squares[1].ymax, 0.18, 1e-12);
}

}  // namespace
}  // namespace modeller
