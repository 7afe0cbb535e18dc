#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <typeinfo>

#include "modeller/grid/elements/tests/body_fixture.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::Box;
using elements_testing::BodyFixture;

// The material of a body's elements: boxes whole, cut cells by the part of their cell they fill
// (prism 1/2, pyramid 1/3, tetrahedron 1/6, heptahedron 5/6), plates by area per normal axis;
// heat-source companions and the body's surface left out.
struct Material {
  double volume = 0.0;
  double moment[3] = {0, 0, 0};
  double area[3] = {0, 0, 0};
  int boxes = 0, prisms = 0, plates = 0;
  double Centroid(int a) const { return moment[a] / volume; }
};

Material MaterialOf(const std::vector<CSolvElem*>& elements) {
  Material m;
  for (const CSolvElem* e : elements) {
    if (e->PropsKind() == kPropsHS3 || e->IsSurface()) continue;
    TBox3D b;
    e->GetBox(b);
    const double d[3] = {b.xmax - b.xmin, b.ymax - b.ymin, b.zmax - b.zmin};
    const double c[3] = {(b.xmin + b.xmax) / 2, (b.ymin + b.ymax) / 2, (b.zmin + b.zmax) / 2};
    const int axis = e->GetPlateAxis();
    if (dynamic_cast<const CSolvElemPlate*>(e) != nullptr) {
      ++m.plates;
      m.area[axis] += d[(axis + 1) % 3] * d[(axis + 2) % 3];
      continue;
    }
    double weight = 1.0;
    if (dynamic_cast<const CSolvElemPrism*>(e) != nullptr) {
      weight = 0.5;
      ++m.prisms;
    } else if (dynamic_cast<const CSolvElemPyramid*>(e) != nullptr) {
      weight = 1.0 / 3;
    } else if (dynamic_cast<const CSolvElemTetrahedron*>(e) != nullptr) {
      weight = 1.0 / 6;
    } else if (dynamic_cast<const CSolvElemHeptahedron*>(e) != nullptr) {
      weight = 5.0 / 6;
    } else {
      ++m.boxes;
    }
    const double v = weight * d[0] * d[1] * d[2];
    m.volume += v;
    for (int k = 0; k < 3; ++k) m.moment[k] += v * c[k];
  }
  return m;
}

CCompObj* AddBody(CGroupObj* parent, std::int32_t geometry, const TBox3D& box, const char* name) {
  return AddBlock(parent, box, name, geometry);
}

TEST(BodyBuilders, ACylinderApproachesItsVolumeAsTheGridIsRefined) {
  // Axis along z, diameters 0.06 and 0.04, height 0.04.
  const double exact = std::numbers::pi * 0.03 * 0.02 * 0.04;
  double previous = 1.0;
  for (int cells : {10, 20, 40}) {
    BodyFixture f(cells);
    AddBody(f.interior, kGeomCylinder, Box(0.02, 0.03, 0.03, 0.08, 0.07, 0.07), "C");
    const Material m = MaterialOf(f.Of("C"));
    const double error = std::fabs(m.volume - exact) / exact;
    SCOPED_TRACE(cells);
    EXPECT_GT(m.prisms, 0);
    // Each halving of the cells cuts the error by at least a third.
    EXPECT_LT(error, previous / 1.5);
    previous = error;
    const double h = 0.1 / cells;
    EXPECT_NEAR(m.Centroid(0), 0.05, h / 4);
    EXPECT_NEAR(m.Centroid(1), 0.05, h / 4);
    EXPECT_NEAR(m.Centroid(2), 0.05, 1e-12);
    // A cut cell's orientation points out of the body: its signs are those of the outward
    // normal where the cell sits (zero along the axis of a run's end it does not lean on).
    for (const CSolvElem* e : f.Of("C")) {
      const auto* cut = dynamic_cast<const CSolvElemPrism*>(e);
      if (cut == nullptr) continue;
      TBox3D b;
      e->GetBox(b);
      const double cx = (b.xmin + b.xmax) / 2 - 0.05, cy = (b.ymin + b.ymax) / 2 - 0.05;
      EXPECT_EQ(cut->orientation[1], cy > 0 ? 1.0 : -1.0);
      if (cut->orientation[0] != 0.0) {
        EXPECT_EQ(cut->orientation[0], cx > 0 ? 1.0 : -1.0) << cx << " " << cy;
      }
      EXPECT_EQ(cut->orientation[2], 0.0);
    }
  }
  EXPECT_LT(previous, 0.03);
}

TEST(BodyBuilders, ACylinderShareOfPowerSumsToOne) {
  BodyFixture f(20);
  CCompObj* c = AddBody(f.interior, kGeomCylinder, Box(0.02, 0.02, 0.03, 0.08, 0.08, 0.07), "C");
  static_cast<CProps_SBL*>(c->GetProps())->heatSource->SetPower(10.0);
  double power = 0.0;
  for (CSolvElem* e : f.Of("C")) {
    if (e->PropsKind() != kPropsHS3) continue;
    CDependentPropImpl* p = nullptr;
    ASSERT_TRUE(e->props->GetPower(p));
    power += p->GetIndependentValue();
  }
  EXPECT_NEAR(power, 10.0, 1e-9);
}

// Cells are taken by their centres, so the area is off by at most the cells along the rim.
TEST(BodyBuilders, ADiskApproachesItsAreaAsTheGridIsRefined) {
  const double a = 0.03, b = 0.02, exact = std::numbers::pi * a * b;
  const double rim = std::numbers::pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
  double error = 1.0;
  for (int cells : {10, 20, 40}) {
    BodyFixture f(cells);
    AddBody(f.interior, kGeomDisk, Box(0.02, 0.03, 0.05, 0.08, 0.07, 0.05), "D");
    const Material m = MaterialOf(f.Of("D"));
    SCOPED_TRACE(cells);
    EXPECT_EQ(m.volume, 0.0);
    EXPECT_EQ(m.area[0] + m.area[1], 0.0);
    error = std::fabs(m.area[2] - exact);
    EXPECT_LT(error, rim * 0.1 / cells);
  }
  EXPECT_LT(error / exact, 0.01);
}

TEST(BodyBuilders, ADiskOneCellWideStillGetsAPlateInEveryRow) {
  BodyFixture f;
  AddBody(f.interior, kGeomDisk, Box(0.02, 0.04, 0.05, 0.08, 0.05, 0.05), "D");
  const Material m = MaterialOf(f.Of("D"));
  EXPECT_EQ(m.plates, 6);
  EXPECT_NEAR(m.area[2], 0.06 * 0.01, 1e-12);
}

// A prism's section is the half of its y-z rectangle with local z >= local y; the staircase with
// half cells on the diagonal holds that volume, and its material sits where the body is.
TEST(BodyBuilders, APrismKeepsItsVolumeAndSideInEitherPlacement) {
  struct Case {
    int cells_y, cells_z;  // grid refinement per axis (cells across the model)
    bool turned;           // local y and z mapped onto world -y and -z
    double tolerance;      // relative: exact on square cells, first order on cells of 2:1
  };
  for (const Case c : {Case{10, 10, false, 1e-9}, Case{20, 20, false, 1e-9}, Case{10, 10, true, 1e-9},
                       Case{20, 10, false, 0.13}, Case{10, 20, true, 0.13}, Case{40, 20, false, 0.07},
                       Case{20, 40, true, 0.07}}) {
    BodyFixture f;
    CObjectGrid* g = f.doc.GetRoot()->GetObjectGrid();
    const int per_axis[3] = {10, c.cells_y, c.cells_z};
    for (int a = 1; a < 3; ++a) {
      g->GetAxis(a)->RemoveAllNodes();
      for (int i = 1; i < per_axis[a]; ++i) g->GetAxis(a)->AddPosition(0.1 * i / per_axis[a]);
    }
    const TBox3D box = Box(0.02, 0.02, 0.04, 0.06, 0.06, 0.08);
    CCompObj* p = AddBody(f.interior, kGeomPrism, box, "P");
    if (c.turned) {
      CTransform t;
      t.Rot.sign = {1, -1, -1};
      t.Trans = {box.xmin, box.ymax, box.zmax};
      p->SetTransform(t);
    }
    const Material m = MaterialOf(f.Of("P"));
    SCOPED_TRACE(::testing::Message() << c.cells_y << "x" << c.cells_z << (c.turned ? " turned" : ""));
    const double exact = 0.04 * 0.04 * 0.04 / 2;
    EXPECT_NEAR(m.volume, exact, exact * c.tolerance);
    // Centroid of the section: a third of the way along local y, two thirds along local z.
    const double y = c.turned ? 0.06 - 0.04 / 3 : 0.02 + 0.04 / 3;
    const double z = c.turned ? 0.08 - 0.08 / 3 : 0.04 + 0.08 / 3;
    EXPECT_NEAR(m.Centroid(0), 0.04, 1e-12);
    EXPECT_NEAR(m.Centroid(1), y, 0.003);
    EXPECT_NEAR(m.Centroid(2), z, 0.003);
  }
}

TEST(BodyBuilders, AnInclinedBlockApproachesItsSlabVolumeAsTheGridIsRefined) {
  double previous = 1.0;
  for (int cells : {10, 20, 40}) {
    BodyFixture f(cells);
    CCompObj* b = AddBody(f.interior, kGeomIBlock, Box(0.02, 0.02, 0.02, 0.06, 0.08, 0.08), "I");
    auto* geometry = dynamic_cast<CGeom_IBlock*>(b->GetGeometry());
    ASSERT_NE(geometry, nullptr);
    geometry->SetSecondHeight(0.02);
    const double exact = 0.04 * 0.06 * 0.02;
    const Material m = MaterialOf(f.Of("I"));
    SCOPED_TRACE(cells);
    // Cells within half a cell of the slab's faces are taken too: the excess halves with the cells.
    const double error = std::fabs(m.volume - exact) / exact;
    if (cells > 10) {
      EXPECT_NEAR(error, previous / 2, previous * 0.1);
    }
    previous = error;
    double shares = 0.0;
    for (CSolvElem* e : f.Of("I")) {
      for (const auto& entry : e->Object()->Elements())
        if (entry.element == e) shares += entry.share;
    }
    EXPECT_NEAR(shares, 1.0, 1e-12);
  }
  EXPECT_LT(previous, 0.2);
}

// Caps, pyramids and tetrahedra: boxes plus cut cells approach the body's volume (second order
// for the flat-faced bodies), standing on the fragment's floor or, with local z turned down,
// hanging from its ceiling.
TEST(BodyBuilders, CapsPyramidsAndTetrahedraApproachTheirVolumes) {
  struct Case {
    std::int32_t geometry;
    double volume;
    bool hanging;
  };
  const double a = 0.06, b = 0.04, h = 0.04;  // base x, y and height
  for (const Case c : {Case{kGeomCap, 2.0 / 3 * std::numbers::pi * (a / 2) * (b / 2) * h, false},
                       Case{kGeomCap, 2.0 / 3 * std::numbers::pi * (a / 2) * (b / 2) * h, true},
                       Case{kGeomPyramid, a * b * h / 3, false}, Case{kGeomPyramid, a * b * h / 3, true},
                       Case{kGeomTetrahedron, a * b * h / 6, false}, Case{kGeomTetrahedron, a * b * h / 6, true}}) {
    double previous = 1.0;
    for (int cells : {10, 20, 40}) {
      BodyFixture f(cells);
      const TBox3D box = Box(0.02, 0.03, 0.03, 0.02 + a, 0.03 + b, 0.03 + h);
      CCompObj* body = AddBody(f.interior, c.geometry, box, "S");
      if (c.hanging) {
        // Half a turn about x: local y onto -y, local z onto -z.
        CTransform t;
        t.Rot.sign = {1, -1, -1};
        t.Trans = {box.xmin, box.ymax, box.zmax};
        body->SetTransform(t);
      }
      const Material m = MaterialOf(f.Of("S"));
      SCOPED_TRACE(::testing::Message() << c.geometry << (c.hanging ? " hanging " : " ") << cells);
      const double error = std::fabs(m.volume - c.volume) / c.volume;
      EXPECT_LT(error, std::max(previous / 1.5, 1e-9));
      previous = error;
      // The centroid's height: 3/8 of the height for a half ellipsoid, 1/4 for the others, from
      // the base the body stands on or hangs from.
      const double rise = (c.geometry == kGeomCap ? 3.0 / 8 : 1.0 / 4) * h;
      EXPECT_NEAR(m.Centroid(2), c.hanging ? box.zmax - rise : box.zmin + rise, 0.002);
      // Cut cells point up standing and down hanging; W = 2 marks a single pyramid only.
      for (const CSolvElem* e : f.Of("S")) {
        const auto* cut = dynamic_cast<const CSolvElemNonRect*>(e);
        if (cut == nullptr) continue;
        const double up = cut->orientation[2];
        EXPECT_TRUE(c.hanging ? up <= 0 : up >= 0);
        if (c.geometry == kGeomCap) {
          // Across, the cut leans the way the dome's outward normal does at the cell.
          TBox3D cell;
          e->GetBox(cell);
          const double du = (cell.xmin + cell.xmax) / 2 - (box.xmin + a / 2);
          const double dv = (cell.ymin + cell.ymax) / 2 - (box.ymin + b / 2);
          EXPECT_TRUE(cut->orientation[0] == 0 || (cut->orientation[0] > 0) == (du > 0)) << du;
          EXPECT_TRUE(cut->orientation[1] == 0 || (cut->orientation[1] > 0) == (dv > 0)) << dv;
        }
        if (std::fabs(up) == 2) {
          EXPECT_NE(dynamic_cast<const CSolvElemPyramid*>(e), nullptr);
        }
      }
    }
    EXPECT_LT(previous, 0.03);
  }
}

TEST(BodyBuilders, APoweredCapSharesItsPowerOverItsBoxesOnly) {
  BodyFixture f(20);
  CCompObj* cap = AddBody(f.interior, kGeomCap, Box(0.02, 0.02, 0.02, 0.08, 0.08, 0.06), "C");
  static_cast<CProps_SBL*>(cap->GetProps())->heatSource->SetPower(6.0);
  double power = 0.0;
  int sources = 0;
  for (CSolvElem* e : f.Of("C")) {
    if (e->PropsKind() != kPropsHS3) continue;
    ++sources;
    EXPECT_EQ(typeid(*e), typeid(CSolvElemBox));
    CDependentPropImpl* p = nullptr;
    ASSERT_TRUE(e->props->GetPower(p));
    power += p->GetIndependentValue();
  }
  EXPECT_GT(sources, 1);
  EXPECT_NEAR(power, 6.0, 1e-9);
}

TEST(BodyBuilders, SurfaceFunctionsGiveTheFaceHeight) {
  const EllipsoidFunction cap(2, 1, 3, 0, 0, 1);
  double w = 0;
  EXPECT_TRUE(cap.GetHeight(0, 0, w));
  EXPECT_DOUBLE_EQ(w, 4);
  // Just outside the rim within 1e-7 counts as the rim; farther out is outside.
  EXPECT_TRUE(cap.GetHeight(2 * std::sqrt(1 + 0.5e-7), 0, w));
  EXPECT_DOUBLE_EQ(w, 1);
  EXPECT_FALSE(cap.GetHeight(2 * std::sqrt(1 + 2e-7), 0, w));
  const TetrahedronSurfaceFunction tet(-1, -1, 1, 0, 1);
  EXPECT_TRUE(tet.GetHeight(0.25, 0.25, w));
  EXPECT_DOUBLE_EQ(w, 0.5);
  EXPECT_FALSE(tet.GetHeight(0.75, 0.75, w));
  // The lower of the two planes standing, the higher hanging.
  const PyramidSurfaceFunction up(-1, 1, -2, 2, 0, 1), down(-1, 1, -2, 2, 0, -1);
  EXPECT_TRUE(up.GetHeight(0.5, 0.5, w));
  EXPECT_DOUBLE_EQ(w, 0.5);
  EXPECT_TRUE(down.GetHeight(0.5, 0.5, w));
  EXPECT_DOUBLE_EQ(w, 1.0);
}

TEST(BodyBuilders, PointInPolygonFollowsTheEvenOddRule) {
  const double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
  struct Case {
    double x, y;
    bool inside;
  };
  for (const Case c : {Case{0.5, 0.5, true}, Case{1.5, 0.5, false}, Case{0.5, -0.1, false}, Case{0.0, 0.5, true},
                       Case{1.0, 0.5, false}, Case{0.5, 1.0, false}, Case{0.5, 0.0, true}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(PointInPolygon(4, xs, ys, c.x, c.y), c.inside);
  }
  // A slanted parallelogram: a point above its sloping top edge is outside.
  const double px[4] = {0, 0, 4, 4}, py[4] = {0, 1, 5, 4};
  EXPECT_TRUE(PointInPolygon(4, px, py, 2, 2.5));
  EXPECT_FALSE(PointInPolygon(4, px, py, 1, 2.5));
}

std::vector<CSolvElem*> PlatesOf(const std::vector<CSolvElem*>& elements) {
  std::vector<CSolvElem*> out;
  for (CSolvElem* e : elements)
    if (dynamic_cast<CSolvElemPlate*>(e) != nullptr) out.push_back(e);
  return out;
}

// The staircase of an inclined plate: plates that join end to end from one corner of its
// rectangle to the other, each on a grid plane within a cell of the diagonal.
void ExpectStaircase(const std::vector<CSolvElem*>& plates, std::int32_t v0, std::int32_t w0, std::int32_t v1,
                     std::int32_t w1) {
  std::int32_t v = v0, w = w0;
  for (const CSolvElem* e : plates) {
    std::int32_t n[6];
    e->GetNodeIndices(n);
    EXPECT_EQ(n[0], 2);
    EXPECT_EQ(n[1], 8);
    if (e->GetPlateAxis() == 2) {
      ASSERT_EQ(n[4], w);
      ASSERT_EQ(n[5], w);
      ASSERT_TRUE(n[2] == v || n[3] == v);
      v = n[2] == v ? n[3] : n[2];
    } else {
      ASSERT_EQ(e->GetPlateAxis(), 1);
      ASSERT_EQ(n[2], v);
      ASSERT_EQ(n[3], v);
      ASSERT_TRUE(n[4] == w || n[5] == w);
      w = n[4] == w ? n[5] : n[4];
    }
  }
  EXPECT_EQ(v, v1);
  EXPECT_EQ(w, w1);
}

TEST(BodyBuilders, AnInclinedPlateIsAStaircaseOfPlatesWhoseSharesAreItsLengths) {
  BodyFixture f;
  CCompObj* b = AddBody(f.interior, kGeomBaffle, Box(0.02, 0.02, 0.03, 0.08, 0.06, 0.05), "B");
  b->SetProps(new CProps_PLT);
  const auto plates = PlatesOf(f.Of("B"));
  ASSERT_FALSE(plates.empty());
  ASSERT_NO_FATAL_FAILURE(ExpectStaircase(plates, 2, 3, 6, 5));
  const Material m = MaterialOf(plates);
  EXPECT_NEAR(m.area[2], 0.06 * 0.04, 1e-12);
  EXPECT_NEAR(m.area[1], 0.06 * 0.02, 1e-12);
  double along_v = 0.0, all = 0.0;
  for (const auto& entry : plates.front()->Object()->Elements()) {
    const auto* e = static_cast<const CSolvElem*>(entry.element);
    all += entry.share;
    if (e->GetPlateAxis() == 2) along_v += entry.share;
  }
  EXPECT_EQ(plates.front()->Object()->Elements().size(), plates.size());
  EXPECT_NEAR(all, 1.0, 1e-12);
  EXPECT_NEAR(along_v, 0.04 / 0.06, 1e-12);
}

TEST(BodyBuilders, AFanBaffleWeighsItsPlatesByTheDirectionCosinesAndBlowsAcrossTheSlope) {
  BodyFixture f;
  CCompObj* b = AddBody(f.interior, kGeomBaffle, Box(0.02, 0.02, 0.03, 0.08, 0.06, 0.05), "F");
  auto* fan = new CProps_FAN;
  fan->flowRate.SetValue(0.01);
  b->SetProps(fan);
  const auto plates = PlatesOf(f.Of("F"));
  ASSERT_FALSE(plates.empty());
  const double cv = 0.04 / std::hypot(0.04, 0.02), cw = 0.02 / std::hypot(0.04, 0.02);
  double along_v = 0.0, all = 0.0, flow = 0.0;
  for (const auto& entry : plates.front()->Object()->Elements()) {
    const auto* e = static_cast<const CSolvElem*>(entry.element);
    all += entry.share;
    if (e->GetPlateAxis() == 2) along_v += entry.share;
    const auto* set = dynamic_cast<const CProps_FANx*>(e->props.get());
    ASSERT_NE(set, nullptr);
    flow += set->flowRate.GetIndependentValue();
    EXPECT_NEAR(set->flowDirection[0], 0.0, 1e-12);
    EXPECT_NEAR(set->flowDirection[1], -cw, 1e-12);
    EXPECT_NEAR(set->flowDirection[2], cv, 1e-12);
  }
  EXPECT_NEAR(all, 1.0, 1e-12);
  EXPECT_NEAR(along_v, 0.04 * cv / (0.04 * cv + 0.02 * cw), 1e-12);
  EXPECT_NEAR(flow, 0.01, 1e-12);
}

// A block beside the start corner (its high v face there) makes the walk leave along v; one
// under it (its high w face there) along w; both at once, or none, leave the default (along w).
TEST(BodyBuilders, AnInclinedPlateLeavesItsStartCornerAlongTheFaceOfABlockThere) {
  struct Case {
    bool beside, under;
    int first_normal;  // normal axis of the first plate
  };
  for (const Case c : {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 1}, Case{true, true, 1}}) {
    BodyFixture f;
    if (c.beside) AddBlock(f.interior, Box(0.02, 0.0, 0.03, 0.08, 0.02, 0.04), "S");
    if (c.under) AddBlock(f.interior, Box(0.02, 0.02, 0.0, 0.08, 0.04, 0.03), "U");
    CCompObj* b = AddBody(f.interior, kGeomBaffle, Box(0.02, 0.02, 0.03, 0.08, 0.06, 0.07), "B");
    b->SetProps(new CProps_PLT);
    const auto plates = PlatesOf(f.Of("B"));
    SCOPED_TRACE(::testing::Message() << c.beside << c.under);
    ASSERT_FALSE(plates.empty());
    EXPECT_EQ(plates.front()->GetPlateAxis(), c.first_normal);
    ASSERT_NO_FATAL_FAILURE(ExpectStaircase(plates, 2, 3, 6, 7));
  }
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

using elements_testing::BodyFixture;
using grid_testing::Box;

// Integrals over a triangulated surface: area, the vector area (zero when closed) and the volume
// it encloses by the divergence theorem.
struct SurfaceMeasure {
  double area = 0.0;
  double vector_area[3] = {0, 0, 0};
  double volume = 0.0;
  int triangles = 0;
};

SurfaceMeasure Measure(const CSolvElemSurface& s) {
  SurfaceMeasure m;
  for (const SurfacePolygon& p : s.polygons) {
    double a[3], b[3], n[3];
    for (int k = 0; k < 3; ++k) a[k] = p.v[1][k] - p.v[0][k], b[k] = p.v[2][k] - p.v[0][k];
    n[0] = (a[1] * b[2] - a[2] * b[1]) / 2;
    n[1] = (a[2] * b[0] - a[0] * b[2]) / 2;
    n[2] = (a[0] * b[1] - a[1] * b[0]) / 2;
    const double area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    m.area += area;
    for (int k = 0; k < 3; ++k) {
      m.vector_area[k] += n[k];
      // The stored normal agrees with the vertex order.
      EXPECT_NEAR(p.normal[k] * area, n[k], 1e-6 * area + 1e-12);
      m.volume += p.v[0][k] * n[k] / 3;
    }
    ++m.triangles;
  }
  return m;
}

const CSolvElemSurface* SurfaceOf(const std::vector<CSolvElem*>& elements) {
  for (const CSolvElem* e : elements)
    if (e->IsSurface()) return static_cast<const CSolvElemSurface*>(e);
  return nullptr;
}

TEST(BodySurfaces, ClosedBodiesEncloseTheirVolumeWithOutwardNormals) {
  struct Case {
    std::int32_t geometry;
    int triangles;
    double volume;     // of the tessellated body
    double tolerance;  // relative
  };
  const double x = 0.06, y = 0.04, z = 0.03;
  const double polygon = 8 * (x / 2) * (y / 2) * std::sin(std::numbers::pi / 8);  // 16-gon in the ellipse
  for (const Case c : {Case{kGeomTetrahedron, 4, x * y * z / 6, 1e-5}, Case{kGeomPyramid, 6, x * y * z / 3, 1e-5},
                       Case{kGeomPrism, 8, x * y * z / 2, 1e-5}, Case{kGeomCylinder, 3 * 32 + 32, polygon * z, 1e-5},
                       // Inscribed in the half ellipsoid: a little short of it.
                       Case{kGeomCap, 256, 2.0 / 3 * std::numbers::pi * (x / 2) * (y / 2) * z * 0.975, 0.02}}) {
    for (bool turned : {false, true}) {
      BodyFixture f;
      const TBox3D box = Box(0.02, 0.03, 0.04, 0.02 + x, 0.03 + y, 0.04 + z);
      CCompObj* body = grid_testing::AddBlock(f.interior, box, "S", c.geometry);
      if (turned) {
        CTransform t;
        t.Rot.sign = {1, -1, -1};
        t.Trans = {box.xmin, box.ymax, box.zmax};
        body->SetTransform(t);
      }
      const CSolvElemSurface* s = SurfaceOf(f.Of("S"));
      SCOPED_TRACE(::testing::Message() << c.geometry << (turned ? " turned" : ""));
      ASSERT_NE(s, nullptr);
      const SurfaceMeasure m = Measure(*s);
      EXPECT_EQ(m.triangles, c.triangles);
      EXPECT_NEAR(m.volume, c.volume, c.volume * c.tolerance);
      for (double k : m.vector_area) EXPECT_NEAR(k, 0.0, 1e-9);
    }
  }
}

TEST(BodySurfaces, FlatBodiesFaceBothWaysAndCarryTheirRims) {
  {
    BodyFixture f;
    CCompObj* b = grid_testing::AddBlock(f.interior, Box(0.02, 0.02, 0.03, 0.08, 0.06, 0.05), "B", kGeomBaffle);
    b->SetProps(new CProps_PLT);
    const CSolvElemSurface* s = SurfaceOf(f.Of("B"));
    ASSERT_NE(s, nullptr);
    const SurfaceMeasure m = Measure(*s);
    EXPECT_EQ(m.triangles, 4);
    EXPECT_NEAR(m.area, 2 * 0.06 * std::hypot(0.04, 0.02), 1e-9);
    EXPECT_EQ(s->edges.size(), 4u);
    // The two sides' normals are opposite: the first pair faces one way, the second the other.
    EXPECT_NEAR(s->polygons[0].normal[2], -s->polygons[2].normal[2], 1e-6);
    EXPECT_NEAR(std::fabs(s->polygons[0].normal[2]), 0.04 / std::hypot(0.04, 0.02), 1e-6);
  }
  {
    BodyFixture f;
    grid_testing::AddBlock(f.interior, Box(0.02, 0.03, 0.05, 0.08, 0.07, 0.05), "D", kGeomDisk);
    const CSolvElemSurface* s = SurfaceOf(f.Of("D"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->polygons.size(), 64u);
    EXPECT_EQ(s->edges.size(), 32u);
    // Thickened by 1% of the smaller half-axis below and above.
    double low = 1, high = 0;
    for (const auto& e : s->edges) low = std::min(low, e.p[0][2]), high = std::max(high, e.p[0][2]);
    EXPECT_NEAR(low, 0.05 - 0.0002, 1e-12);
    EXPECT_NEAR(high, 0.05 + 0.0002, 1e-12);
    for (double k : Measure(*s).vector_area) EXPECT_NEAR(k, 0.0, 1e-9);
  }
}

TEST(BodySurfaces, ATriangleFacesAwayFromItsReferenceAndKeepsItsOrderWhenLevelWithIt) {
  CSolvElemSurface s(nullptr, nullptr, ElementNodes{});
  const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0};
  const double below[3] = {0, 0, -1}, above[3] = {0, 0, 1}, level[3] = {5, 5, 0};
  AddTriangle(below, p1, p2, p3, s);
  AddTriangle(above, p1, p2, p3, s);
  AddTriangle(level, p1, p2, p3, s);
  ASSERT_EQ(s.polygons.size(), 3u);
  EXPECT_EQ(s.polygons[0].normal[2], 1.0);
  EXPECT_EQ(s.polygons[1].normal[2], -1.0);
  EXPECT_EQ(s.polygons[1].v[1][1], 1.0);  // p2 and p3 swapped
  EXPECT_EQ(s.polygons[2].normal[2], 1.0);
  EXPECT_EQ(s.polygons[2].v[1][0], 1.0);
}

// An imported object's render interface and box layout, as the import layer would give them.
class FakeImport : public IRender, public IImportLayout {
 public:
  std::int32_t GetTriangleCount() const override { return 1; }
  void GetTriangle(std::int32_t, RenderTriangle& out) const override {
    const double v[3][3] = {{0, 0, 0}, {0.01, 0, 0}, {0, 0.01, 0}};
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) out.v[i][k] = v[i][k];
    out.normal[2] = 1;
  }
  std::int32_t GetEdgeCount() const override { return 2; }
  void GetEdge(std::int32_t i, RenderEdge& out) const override {
    out.p[1][0] = 0.01;
    out.flag = static_cast<std::uint8_t>(i);
  }
  std::int32_t GetBoxCount() const override { return static_cast<std::int32_t>(boxes.size()); }
  void GetBox(std::int32_t i, double lo[3], double hi[3], std::int32_t& flag) const override {
    for (int k = 0; k < 3; ++k) lo[k] = boxes[static_cast<std::size_t>(i)][k], hi[k] = boxes[static_cast<std::size_t>(i)][k + 3];
    flag = 0;
  }
  void SetGriddedVolume(double v) override { gridded = v; }
  std::vector<std::array<double, 6>> boxes;
  double gridded = -1.0;
};

TEST(BodySurfaces, AnImportedObjectGetsItsRenderedSurfaceAndDisjointSnappedBlocks) {
  BodyFixture f;
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("Import");
  f.interior->AddChild(group.get());
  CCompObj* body = grid_testing::AddBlock(group.get(), Box(0.02, 0.02, 0.02, 0.08, 0.08, 0.08), "I", kGeomArbitrary);
  body->SetProps(new CProps_SBL);
  static_cast<CProps_SBL*>(body->GetProps())->heatSource->SetPower(3.0);
  FakeImport import;
  // In the object's frame (origin at 0.02): two overlapping boxes and one thinner than a cell
  // whose upper face is the farther from the line it snaps to.
  import.boxes = {{0.0, 0.0, 0.0, 0.03, 0.02, 0.02}, {0.01, 0.01, 0.0, 0.04, 0.03, 0.02},
                  {0.0, 0.04, 0.0, 0.02, 0.0426, 0.02}};
  SetArbitraryBodyLookup([&](const CGroupObj* parent) {
    ArbitraryBodyRoles roles;
    if (parent == group.get()) roles.render = &import, roles.layout = &import;
    return roles;
  });
  const auto elements = f.Of("I");
  SetArbitraryBodyLookup({});
  const CSolvElemSurface* s = SurfaceOf(elements);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->polygons.size(), 1u);
  EXPECT_NEAR(s->polygons[0].v[1][0], 0.03, 1e-9);  // moved by the placement
  EXPECT_EQ(s->edges.size(), 1u);                   // only flag-0 edges
  double volume = 0.0, power = 0.0;
  std::vector<std::array<std::int32_t, 6>> blocks;
  for (const CSolvElem* e : elements) {
    if (e->IsSurface()) continue;
    std::int32_t n[6];
    e->GetNodeIndices(n);
    if (e->PropsKind() == kPropsHS3) {
      CDependentPropImpl* p = nullptr;
      ASSERT_TRUE(e->props->GetPower(p));
      power += p->GetIndependentValue();
      continue;
    }
    blocks.push_back({n[0], n[1], n[2], n[3], n[4], n[5]});
    volume += (n[1] - n[0]) * (n[3] - n[2]) * (n[5] - n[4]) * 1e-6;
  }
  // Union of the first two: 3x2 + 3x2 - 2x1 cells of 2 layers; the thin one a 2x1x2 slab at y 6..7.
  EXPECT_NEAR(volume, (6 + 6 - 2) * 2e-6 + 4e-6, 1e-12);
  EXPECT_NEAR(import.gridded, volume, 1e-12);
  EXPECT_NEAR(power, 3.0, 1e-9);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    for (std::size_t j = i + 1; j < blocks.size(); ++j) {
      bool overlap = true;
      for (int k = 0; k < 3; ++k)
        overlap = overlap && std::max(blocks[i][2 * k], blocks[j][2 * k]) < std::min(blocks[i][2 * k + 1], blocks[j][2 * k + 1]);
      EXPECT_FALSE(overlap);
    }
  }
  bool thin_found = false;
  for (const auto& b : blocks) thin_found = thin_found || (b[2] == 6 && b[3] == 7);
  EXPECT_TRUE(thin_found);
}

}  // namespace
}  // namespace modeller
