#include "modeller/checks/geometric_tests.hpp"

#include <cfloat>
#include <cmath>
#include <memory>

#include "modeller/checks/conflict_classes.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/geometry/convex_solid.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {

namespace {

enum class GeomTest { kNone, kBoxes, kBoxBaffle, kBaffles, kBoxCylinder, kCylinders, kBoxPrism, kConvex };

constexpr bool IsBoxLike(int g) { return g == kGeomRect || g == kGeomBox || g == kGeomFlatBox; }
constexpr bool IsSolidShape(int g) { return g >= 0 && g <= kGeomCap; }  // kinds 0-8

// The test of an ordered pair of geometries, `a`'s object taking the test's first argument
// where the test names a shape first.
GeomTest TestOf(int a, int b) {
  if (IsBoxLike(a) && IsBoxLike(b)) return GeomTest::kBoxes;
  if (IsBoxLike(a) && b == kGeomBaffle) return GeomTest::kBoxBaffle;
  if (a == kGeomBaffle && b == kGeomBaffle) return GeomTest::kBaffles;
  if (IsBoxLike(a) && b == kGeomCylinder) return GeomTest::kBoxCylinder;
  if (a == kGeomBaffle && b == kGeomCylinder) return GeomTest::kBoxes;
  if ((a == kGeomCylinder || a == kGeomDisk) && (b == kGeomCylinder || b == kGeomDisk)) return GeomTest::kCylinders;
  if (IsBoxLike(a) && b == kGeomPrism) return GeomTest::kBoxPrism;
  if (a == kGeomPrism && (b == kGeomBaffle || b == kGeomCylinder || b == kGeomPrism)) return GeomTest::kConvex;
  if ((a == kGeomTetrahedron || a == kGeomPyramid || a == kGeomCap) && IsSolidShape(b)) return GeomTest::kConvex;
  if (a == kGeomDisk && IsSolidShape(b) && b != kGeomCylinder) return GeomTest::kConvex;
  if (a == kGeomIBlock && (IsSolidShape(b) || b == kGeomDisk || b == kGeomIBlock)) return GeomTest::kConvex;
  return GeomTest::kNone;
}

const CCompGeom* GeometryOf(const CPreprocObj& o) { return o.GetNode() ? o.GetNode()->GetGeometry() : nullptr; }

bool IsVentOrOpen(const CPreprocObj& o) { return o.GetPropsKind() == kPropsEVT || o.GetPropsKind() == kPropsEOP; }

bool Overlaps(const CPreprocObj& a, const CPreprocObj& b, double tol) {
  return a.GetSplitBox().TouchesAnyPieceOf(b.GetSplitBox(), tol);
}

bool TestBoxes(const CPreprocObj& a, const CPreprocObj& b, int cls, double tol) {
  if (cls == kConflictOnOverlap) return !Overlaps(a, b, tol);
  if (cls == kConflictOnTouch) return !a.GetSplitBox().PiecesTouch(b.GetSplitBox(), tol);
  return true;
}

bool IsInclinedBaffle(const CPreprocObj& o) {
  const CCompGeom* g = GeometryOf(o);
  return g != nullptr && !g->IsPlanar();
}

TPlane BafflePlane(const CPreprocObj& o) {
  TPlane plane;
  static_cast<const CGeom_Baffle*>(GeometryOf(o))->GetPlane(plane, o.GetTransform());
  return plane;
}

double PlaneValue(const TPlane& p, const TPoint3D& q) { return p.nx * q[0] + p.ny * q[1] + p.nz * q[2] + p.d; }

TPoint3D Corner(const TBox3D& b, int i) {
  return {i & 1 ? b.xmax : b.xmin, i & 2 ? b.ymax : b.ymin, i & 4 ? b.zmax : b.zmin};
}

bool TestBoxBaffle(const CPreprocObj& box, const CPreprocObj& baffle, int cls, double tol) {
  if (!IsInclinedBaffle(baffle)) return TestBoxes(box, baffle, cls, tol);
  if (!BoxesOverlapTol(box.GetBox(), baffle.GetBox(), tol)) return true;
  const TPlane plane = BafflePlane(baffle);
  for (const auto& piece : box.GetSplitBox().Pieces()) {
    if (!BoxesOverlapTol(piece.box, baffle.GetBox(), tol)) continue;
    int above = 0, below = 0;
    for (int i = 0; i < 8; ++i) {
      const double v = PlaneValue(plane, Corner(piece.box, i));
      above += v > 0 ? 1 : 0;
      below += v < 0 ? 1 : 0;
    }
    if ((above > 0 && below > 0) || (above == 0 && below == 0)) return false;
  }
  return true;
}

bool TestBaffles(const CPreprocObj& a, const CPreprocObj& b, int cls, double tol) {
  if (!IsInclinedBaffle(a) && !IsInclinedBaffle(b)) return TestBoxes(a, b, cls, tol);
  if (!BoxesOverlapTol(a.GetBox(), b.GetBox(), tol)) return true;
  TPoint3D corners[4];
  static_cast<const CGeom_Baffle*>(GeometryOf(a))->GetCorners(corners, a.GetTransform());
  const TPlane plane = BafflePlane(b);
  TBox3D inner = b.GetBox();
  inner.Inflate(-tol);
  static constexpr int kEdges[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
  for (const auto& e : kEdges) {
    const TPoint3D& p = corners[e[0]];
    const TPoint3D& q = corners[e[1]];
    if (PlaneValue(plane, p) == 0 && PlaneValue(plane, q) == 0) return false;
    const TPoint3D x = plane.IntersectLine(p, q);
    if (x[0] != DBL_MAX && PointStrictlyInside(inner, x, 0.0)) return false;
  }
  return true;
}

// The cylinder's axis: the world axis of its local z.
int CylinderAxis(const CPreprocObj& c) { return c.GetTransform().InverseAxisIndex(2); }

struct Ellipse {
  int u = 0, v = 1;  // the two world axes across the cylinder
  double cu = 0, cv = 0, ru = 0, rv = 0;
  // Below 0 inside, 0 on, above 0 outside (scaled by both semi-axes squared).
  double Form(double pu, double pv) const {
    const double du = pu - cu, dv = pv - cv;
    return du * du * rv * rv + dv * dv * ru * ru - ru * ru * rv * rv;
  }
};

Ellipse SectionOf(const CPreprocObj& c) {
  Ellipse e;
  const int axis = CylinderAxis(c);
  e.u = (axis + 1) % 3;
  e.v = (axis + 2) % 3;
  const TBox3D& b = c.GetBox();
  e.cu = (b.min(e.u) + b.max(e.u)) / 2;
  e.cv = (b.min(e.v) + b.max(e.v)) / 2;
  e.ru = (b.max(e.u) - b.min(e.u)) / 2;
  e.rv = (b.max(e.v) - b.min(e.v)) / 2;
  return e;
}

bool TestBoxCylinder(const CPreprocObj& a, const CPreprocObj& cyl, double tol) {
  const TBox3D& cb = cyl.GetBox();
  if (!a.GetBox().IntersectsTol(cb, tol)) return true;
  const Ellipse e = SectionOf(cyl);
  const TBox3D& ab = a.GetBox();
  const auto spans = [&](int k) { return ab.min(k) <= cb.min(k) + tol && ab.max(k) >= cb.max(k) - tol; };
  if ((a.GetPropsKind() == kPropsSBL || a.GetPropsKind() == kPropsCUT) && spans(e.u) && spans(e.v)) return true;
  if (!Overlaps(a, cyl, tol)) return true;
  const bool loose = IsVentOrOpen(a);
  for (const auto& piece : a.GetSplitBox().Pieces()) {
    const TBox3D& p = piece.box;
    if (loose ? !p.IntersectsTol(cb, tol) : !BoxesOverlapTol(p, cb, tol)) continue;
    const auto in_rect = [&](double pu, double pv) {
      return pu >= p.min(e.u) && pu <= p.max(e.u) && pv >= p.min(e.v) && pv <= p.max(e.v);
    };
    if (in_rect(e.cu - e.ru, e.cv) || in_rect(e.cu + e.ru, e.cv) || in_rect(e.cu, e.cv - e.rv) ||
        in_rect(e.cu, e.cv + e.rv))
      return false;
    for (double pu : {p.min(e.u), p.max(e.u)})
      for (double pv : {p.min(e.v), p.max(e.v)})
        if (e.Form(pu, pv) < 0) return false;
  }
  return true;
}

bool TestCylinders(const CPreprocObj& a, const CPreprocObj& b, double tol) {
  if (CylinderAxis(a) != CylinderAxis(b)) return TestBoxCylinder(a, b, tol);
  const bool disk = GeometryOf(a)->GetGeomKind() == kGeomDisk || GeometryOf(b)->GetGeomKind() == kGeomDisk;
  const bool near = disk ? a.GetBox().IntersectsTol(b.GetBox(), tol) : BoxesOverlapTol(a.GetBox(), b.GetBox(), tol);
  if (!near || !Overlaps(a, b, tol)) return true;
  const auto reaches = [tol](const Ellipse& into, const Ellipse& from) {
    const double pts[4][2] = {{from.cu - from.ru, from.cv}, {from.cu + from.ru, from.cv},
                              {from.cu, from.cv - from.rv}, {from.cu, from.cv + from.rv}};
    for (const auto& p : pts)
      if (into.Form(p[0], p[1]) < tol) return true;
    return false;
  };
  const Ellipse ea = SectionOf(a), eb = SectionOf(b);
  return !(reaches(ea, eb) || reaches(eb, ea));
}

bool ConvexSolidsMeet(const CPreprocObj& a, const CPreprocObj& b, double tol) {
  std::unique_ptr<CConvexPolyhedron> sa, sb;
  if (!GeometryOf(a)->CreateConvexSolid(sa, a.GetTransform()) || !GeometryOf(b)->CreateConvexSolid(sb, b.GetTransform()))
    return false;
  // Solids may share a face; a vent or an opening meeting a solid's face is a conflict.
  const bool touching_allowed = !(IsVentOrOpen(a) || IsVentOrOpen(b));
  return sa->Intersects(*sb, tol, touching_allowed);
}

bool TestConvexSolids(const CPreprocObj& a, const CPreprocObj& b, double tol) {
  if (!a.GetBox().IntersectsTol(b.GetBox(), tol)) return true;
  return !ConvexSolidsMeet(a, b, tol);
}

// Blocks and cutouts that cover the prism across its length leave it whole; other boxes meet
// the prism where their solids do.
bool TestBoxPrism(const CPreprocObj& a, const CPreprocObj& prism, double tol) {
  const TBox3D& pb = prism.GetBox();
  if (!a.GetBox().IntersectsTol(pb, tol)) return true;
  const TBox3D& ab = a.GetBox();
  const auto covers = [&](int k) { return ab.min(k) <= pb.min(k) + tol && ab.max(k) >= pb.max(k) - tol; };
  const int ky = prism.GetTransform().InverseAxisIndex(1), kz = prism.GetTransform().InverseAxisIndex(2);
  if ((a.GetPropsKind() == kPropsSBL || a.GetPropsKind() == kPropsCUT) && covers(ky) && covers(kz)) return true;
  return !ConvexSolidsMeet(a, prism, tol);
}

}  // namespace

bool PassesGeometricTest(const CPreprocObj& first, const CPreprocObj& second, int cls, double tol) {
  const CCompGeom* g1 = GeometryOf(first);
  const CCompGeom* g2 = GeometryOf(second);
  if (!g1 || !g2) return true;
  // The second's geometry is the row; an empty cell is read transposed with the two swapped.
  const CPreprocObj* a = &second;
  const CPreprocObj* b = &first;
  GeomTest test = TestOf(g2->GetGeomKind(), g1->GetGeomKind());
  if (test == GeomTest::kNone) {
    std::swap(a, b);
    test = TestOf(g1->GetGeomKind(), g2->GetGeomKind());
  }
  switch (test) {
    case GeomTest::kBoxes: return TestBoxes(first, second, cls, tol);
    case GeomTest::kBoxBaffle: return TestBoxBaffle(*a, *b, cls, tol);
    case GeomTest::kBaffles: return TestBaffles(first, second, cls, tol);
    case GeomTest::kBoxCylinder: return TestBoxCylinder(*a, *b, tol);
    case GeomTest::kCylinders: return TestCylinders(first, second, tol);
    case GeomTest::kBoxPrism: return TestBoxPrism(*a, *b, tol);
    case GeomTest::kConvex: return TestConvexSolids(first, second, tol);
    case GeomTest::kNone: break;
  }
  return true;
}

}  // namespace modeller
