#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/views/element_draw.hpp"
#include "modeller/views/projections_2d.hpp"

namespace modeller {
namespace {

CSolvElem3DDraw Record(std::int32_t shape, std::int32_t axis, std::int32_t orientation, const TBox3D& b) {
  CSolvElem3DDraw r;
  r.shape = shape;
  r.axis = axis;
  r.orientation = orientation;
  r.props_kind = kPropsSBL;
  const double box[6] = {b.xmin, b.xmax, b.ymin, b.ymax, b.zmin, b.zmax};
  std::copy(box, box + 6, r.box);
  return r;
}

// The projection kind that looks along the world axis.
int KindAlong(int depth) {
  for (int kind = 0; kind < 6; ++kind) {
    common::CTransform view;
    MakeProjectionTransform(kind, view);
    if (AxesOf(view).depth == depth) return kind;
  }
  return -1;
}

struct Figures {
  explicit Figures(int depth_axis) {
    MakeProjectionTransform(KindAlong(depth_axis), view);
    context.SetClientRect(0, 0, 201, 201);
    const TBox3D m = ToViewBox(view, grid_testing::Box(0, 0, 0, 0.1, 0.1, 0.1));
    context.SetModelRect({m.xmin, m.ymin, m.xmax, m.ymax});
  }
  std::pair<std::int32_t, std::int32_t> Pixel(double x, double y, double z) const {
    const common::TPoint2D p = ToViewPlane(view, {x, y, z});
    return {context.ToDeviceX(p.x), context.ToDeviceY(p.y)};
  }
  std::vector<ElementFigure2D> Of(std::vector<CSolvElem3DDraw> records) const {
    CSolvElem3DDrawContainer elements;
    elements.Assign(std::move(records));
    return ElementFigures2D(elements, context, view);
  }
  common::CTransform view;
  C2DDrawContext context;
};

const TBox3D kCell = grid_testing::Box(0.02, 0.03, 0.04, 0.05, 0.07, 0.06);

TEST(ElementDraw2D, CutCellShapesAreTrianglesLinesOrTheirRectangleAsTheirCornersProject) {
  using Kind = ElementFigure2D::Kind;
  struct Case {
    std::int32_t shape, axis, orientation, depth;
    Kind kind;
    std::size_t points;
  } cases[] = {
      {CSolvElem3DDraw::kTetrahedron, 0, 0, 2, Kind::kPolygon, 3},  // seen along z: a triangle
      {CSolvElem3DDraw::kTetrahedron, 0, 0, 0, Kind::kPolygon, 3},  // along x too
      {CSolvElem3DDraw::kBaffle, 2, 0, 2, Kind::kLine, 2},          // along its axis: a line
      {CSolvElem3DDraw::kBaffle, 2, 0, 0, Kind::kRect, 0},          // across: its box
      {CSolvElem3DDraw::kPyramid, 2, 0, 2, Kind::kRect, 0},         // along its axis: the base
      {CSolvElem3DDraw::kPyramid, 2, 0, 0, Kind::kPolygon, 3},      // across: a triangle
      {CSolvElem3DDraw::kPrism, 1, 0, 1, Kind::kPolygon, 3},        // along its axis: its end
      {CSolvElem3DDraw::kPrism, 1, 0, 2, Kind::kRect, 0},
      {CSolvElem3DDraw::kHeptahedron, 0, 3, 2, Kind::kRect, 0},
  };
  for (const Case& c : cases) {
    const Figures f(c.depth);
    const std::vector<ElementFigure2D> figures = f.Of({Record(c.shape, c.axis, c.orientation, kCell)});
    ASSERT_EQ(figures.size(), 1u) << c.shape << " along " << c.depth;
    EXPECT_EQ(figures[0].kind, c.kind) << c.shape << " along " << c.depth;
    EXPECT_EQ(figures[0].points.size(), c.points) << c.shape << " along " << c.depth;
    if (c.kind == Kind::kRect) {
      const DeviceRect expected = f.context.BoxToDevice(ToViewBox(f.view, kCell));
      EXPECT_EQ(figures[0].rect.left, expected.left);
      EXPECT_EQ(figures[0].rect.bottom, expected.bottom);
    }
  }
  // The tetrahedron's right-angle corner at the box's low corner, seen along z: its three
  // distinct corners in the table's order.
  const Figures along_z(2);
  const auto tetrahedron = along_z.Of({Record(CSolvElem3DDraw::kTetrahedron, 0, 0, kCell)})[0].points;
  EXPECT_EQ(tetrahedron, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                             along_z.Pixel(0.02, 0.03, 0.04), along_z.Pixel(0.02, 0.07, 0.04), along_z.Pixel(0.05, 0.03, 0.04)}));
  const auto baffle = along_z.Of({Record(CSolvElem3DDraw::kBaffle, 2, 0, kCell)})[0].points;
  EXPECT_EQ(baffle, (std::vector<std::pair<std::int32_t, std::int32_t>>{along_z.Pixel(0.02, 0.07, 0.04),
                                                                          along_z.Pixel(0.05, 0.03, 0.04)}));
}

TEST(ElementDraw2D, BackToFrontWithEqualEndsInFillOrderAndOutlineOnlyKept) {
  const Figures front(2);
  CSolvElem3DDraw near_box = Record(CSolvElem3DDraw::kBox, 0, 0, grid_testing::Box(0, 0, 0.05, 0.01, 0.01, 0.09));
  CSolvElem3DDraw far_box = Record(CSolvElem3DDraw::kBox, 0, 0, grid_testing::Box(0, 0, 0.0, 0.01, 0.01, 0.02));
  near_box.props_kind = kPropsRGN;
  CSolvElem3DDraw level = far_box;
  level.props_kind = kPropsFAN;
  level.wireframe = true;
  const std::vector<ElementFigure2D> figures = front.Of({near_box, far_box, level});
  ASSERT_EQ(figures.size(), 3u);
  // The view looks along -z: the lowest high ends first, the two equal ones as filled.
  EXPECT_EQ(figures[0].props_kind, kPropsSBL);
  EXPECT_FALSE(figures[0].outline_only);
  EXPECT_EQ(figures[1].props_kind, kPropsFAN);
  EXPECT_TRUE(figures[1].outline_only);
  EXPECT_EQ(figures[2].props_kind, kPropsRGN);
  // From behind (along +z) the order turns round.
  common::CTransform rear;
  for (int kind = 0; kind < 6; ++kind) {
    MakeProjectionTransform(kind, rear);
    if (AxesOf(rear).depth == 2 && AxesOf(rear).sdepth < 0) break;
  }
  CSolvElem3DDrawContainer elements;
  elements.Assign({near_box, far_box});
  const std::vector<ElementFigure2D> from_behind = ElementFigures2D(elements, front.context, rear);
  ASSERT_EQ(from_behind.size(), 2u);
  EXPECT_EQ(from_behind[0].rect.left, from_behind[1].rect.left);
  EXPECT_EQ(from_behind[0].props_kind, kPropsRGN);  // the box at high z, far from this viewer
  EXPECT_EQ(from_behind[1].props_kind, kPropsSBL);
}

// The faces' signed volume (the divergence theorem over each face's triangle fan): the shape's
// own volume when every face turns outward.
double EnclosedVolume(const std::vector<std::vector<common::TPoint3D>>& faces) {
  double v = 0;
  for (const auto& f : faces)
    for (std::size_t i = 1; i + 1 < f.size(); ++i) {
      const common::TPoint3D &a = f[0], &b = f[i], &c = f[i + 1];
      v += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) / 6;
    }
  return v;
}

TEST(ElementDraw3D, EveryShapesFacesCloseItsVolumeTurnedOutward) {
  const double box = (0.05 - 0.02) * (0.07 - 0.03) * (0.06 - 0.04);
  struct Shape {
    std::int32_t shape, orientations, axes;
    double share;  // of the box
  } shapes[] = {
      {CSolvElem3DDraw::kBox, 1, 1, 1.0},         {CSolvElem3DDraw::kTetrahedron, 8, 1, 1.0 / 6},
      {CSolvElem3DDraw::kPyramid, 8, 3, 1.0 / 3}, {CSolvElem3DDraw::kHeptahedron, 8, 1, 5.0 / 6},
      {CSolvElem3DDraw::kPrism, 4, 3, 1.0 / 2},
  };
  for (const Shape& s : shapes)
    for (std::int32_t axis = 0; axis < s.axes; ++axis)
      for (std::int32_t o = 0; o < s.orientations; ++o)
        EXPECT_NEAR(EnclosedVolume(ShapeFaces(Record(s.shape, axis, o, kCell))), s.share * box, 1e-15)
            << s.shape << " axis " << axis << " orientation " << o;
  // A baffle is one diagonal face; an orientation outside its table gives no faces at all.
  EXPECT_EQ(ShapeFaces(Record(CSolvElem3DDraw::kBaffle, 1, 2, kCell)).size(), 1u);
  EXPECT_TRUE(ShapeFaces(Record(CSolvElem3DDraw::kTetrahedron, 0, 8, kCell)).empty());
  EXPECT_TRUE(ShapeFaces(Record(CSolvElem3DDraw::kPrism, 3, 0, kCell)).empty());
}

TEST(ElementDraw2D, FillTakesEveryDrawnElementOfTheTreeAndNoNodeLeavesNothing) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  const double size[3] = {0.1, 0.1, 0.1};
  f.doc.ResizeModel(size, nullptr, false);
  grid_testing::AddBlock(f.doc.GetRoot()->GetInterior(), kCell);
  CDocGrid grid{f.doc};
  CSolvElem3DDrawContainer elements;
  elements.Fill(grid.Pipeline().GetElements(true), true);
  ASSERT_FALSE(elements.Records().empty());
  // The block's elements cover its box, nothing outside it.
  TBox3D covered;
  for (const CSolvElem3DDraw& r : elements.Records()) {
    if (r.props_kind != kPropsSBL) continue;
    TBox3D b;
    b.SetCorners({r.box[0], r.box[2], r.box[4]}, {r.box[1], r.box[3], r.box[5]});
    covered.Include(b);
  }
  EXPECT_NEAR(covered.xmin, kCell.xmin, 1e-12);
  EXPECT_NEAR(covered.ymax, kCell.ymax, 1e-12);
  EXPECT_NEAR(covered.zmax, kCell.zmax, 1e-12);
  for (int a = 0; a < 3; ++a) EXPECT_EQ(elements.SortedAlong(a).size(), elements.Records().size());
  elements.Fill(nullptr, true);
  EXPECT_TRUE(elements.Records().empty());
  EXPECT_TRUE(elements.SortedAlong(0).empty());
}

}  // namespace
}  // namespace modeller
