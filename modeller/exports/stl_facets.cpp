#include "modeller/exports/stl_facets.hpp"

#include <cmath>
#include <memory>
#include <numbers>

#include "modeller/exports/world_axis.hpp"
#include "modeller/grid/elements/body_roles.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/geometry/convex_solid.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"

namespace modeller {

namespace {

using Point = std::array<double, 3>;

Point Minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point Cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

class FacetSink {
 public:
  FacetSink(const common::CUnitDef& unit, std::vector<StlExportFacet>& out) : unit_(unit), out_(out) {}

  // A triangle in metres facing away from `inside` (its normal from its vertices).
  void Triangle(const Point& inside, Point a, Point b, Point c) {
    Point n = Cross(Minus(b, a), Minus(c, a));
    const double length = std::sqrt(Dot(n, n));
    if (length <= 0.0) return;  // degenerate: no facet
    for (double& x : n) x /= length;
    if (Dot(Minus(a, inside), n) < 0) {
      for (double& x : n) x = -x;
      std::swap(b, c);
    }
    Facet(n, a, b, c);
  }
  void Facet(const Point& n, const Point& a, const Point& b, const Point& c) {
    StlExportFacet f;
    for (int i = 0; i < 3; ++i) f.normal[static_cast<std::size_t>(i)] = static_cast<float>(n[static_cast<std::size_t>(i)]);
    const Point* v[3] = {&a, &b, &c};
    for (std::size_t k = 0; k < 3; ++k)
      for (std::size_t i = 0; i < 3; ++i) f.vertex[k][i] = static_cast<float>(unit_.FromSI((*v[k])[i], false));
    out_.push_back(f);
  }
  // The twelve outward triangles of a box: -x, +x, -y, +y, -z, +z.
  void Box(const TBox3D& b) {
    Point c[8];
    for (int i = 0; i < 8; ++i)
      c[i] = {(i & 1) ? b.xmax : b.xmin, (i & 2) ? b.ymax : b.ymin, (i & 4) ? b.zmax : b.zmin};
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    static constexpr double kNormals[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
      const Point n = {kNormals[f][0], kNormals[f][1], kNormals[f][2]};
      const int* q = kFaces[f];
      Facet(n, c[q[0]], c[q[1]], c[q[2]]);
      Facet(n, c[q[0]], c[q[2]], c[q[3]]);
    }
  }

 private:
  const common::CUnitDef& unit_;
  std::vector<StlExportFacet>& out_;
};

void Grow(TBox3D& b, int axis, double half) {
  double* lo[3] = {&b.xmin, &b.ymin, &b.zmin};
  double* hi[3] = {&b.xmax, &b.ymax, &b.zmax};
  *lo[axis] -= half;
  *hi[axis] += half;
}

// Round outlines get enough sides that a chord stands off its curve by at most a thousandth of
// the radius, in whatever unit the model is drawn: the polygon then holds the ellipse's area
// within 0.13 %. (The grid's own 16-sided solids are left as they are: they only place cells.)
constexpr int kRoundSides = 72;

// The box's corner coordinate along `axis`, low or high.
double Side(const TBox3D& b, int axis, bool high) {
  const double lo[3] = {b.xmin, b.ymin, b.zmin}, hi[3] = {b.xmax, b.ymax, b.zmax};
  return high ? hi[axis] : lo[axis];
}

// A point of the ellipse inscribed in the box's section across `axis`, at `angle`, scaled by
// `radius` (1 on the outline) and standing at `height` along the axis.
Point OnSection(const TBox3D& b, int axis, double angle, double radius, double height) {
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  Point p{};
  const double cu = 0.5 * (Side(b, u, false) + Side(b, u, true)), cv = 0.5 * (Side(b, v, false) + Side(b, v, true));
  p[static_cast<std::size_t>(u)] = cu + radius * 0.5 * (Side(b, u, true) - Side(b, u, false)) * std::cos(angle);
  p[static_cast<std::size_t>(v)] = cv + radius * 0.5 * (Side(b, v, true) - Side(b, v, false)) * std::sin(angle);
  p[static_cast<std::size_t>(axis)] = height;
  return p;
}

double Angle(int k) { return 2 * std::numbers::pi * k / kRoundSides; }

// The elliptic cylinder inscribed in a world box along one of its axes: two caps and the side.
void InscribedCylinder(const TBox3D& b, int axis, FacetSink& sink) {
  const double lo = Side(b, axis, false), hi = Side(b, axis, true);
  if (!(hi > lo)) return;
  const Point inside = OnSection(b, axis, 0, 0, 0.5 * (lo + hi));
  const Point end0 = OnSection(b, axis, 0, 0, lo), end1 = OnSection(b, axis, 0, 0, hi);
  for (int k = 0; k < kRoundSides; ++k) {
    const Point a0 = OnSection(b, axis, Angle(k), 1, lo), b0 = OnSection(b, axis, Angle(k + 1), 1, lo);
    const Point a1 = OnSection(b, axis, Angle(k), 1, hi), b1 = OnSection(b, axis, Angle(k + 1), 1, hi);
    sink.Triangle(inside, end0, a0, b0);
    sink.Triangle(inside, end1, a1, b1);
    sink.Triangle(inside, a0, b0, a1);
    sink.Triangle(inside, a1, b0, b1);
  }
}

// The half ellipsoid inscribed in a world box, its base on the box's face across `axis` and
// rising towards the other (down the axis when `down`): its base and its rings to the apex.
void InscribedCap(const TBox3D& b, int axis, bool down, FacetSink& sink) {
  const double base = Side(b, axis, down), top = Side(b, axis, !down);
  if (base == top) return;
  constexpr int kRings = kRoundSides / 4;  // the same step in elevation as round the base
  auto at = [&](int k, int ring) {
    const double elevation = 0.5 * std::numbers::pi * ring / kRings;
    return OnSection(b, axis, Angle(k), std::cos(elevation), base + (top - base) * std::sin(elevation));
  };
  const Point centre = OnSection(b, axis, 0, 0, base), apex = OnSection(b, axis, 0, 0, top);
  const Point inside = OnSection(b, axis, 0, 0, base + 0.375 * (top - base));  // its centroid
  for (int k = 0; k < kRoundSides; ++k) {
    sink.Triangle(inside, centre, at(k, 0), at(k + 1, 0));
    for (int ring = 0; ring + 1 < kRings; ++ring) {
      sink.Triangle(inside, at(k, ring), at(k + 1, ring), at(k, ring + 1));
      sink.Triangle(inside, at(k, ring + 1), at(k + 1, ring), at(k + 1, ring + 1));
    }
    sink.Triangle(inside, at(k, kRings - 1), at(k + 1, kRings - 1), apex);
  }
}

void ConvexSolid(const CPreprocObj& object, FacetSink& sink) {
  CCompObj* node = object.GetNode();
  const CCompGeom* geometry = node != nullptr ? node->GetGeometry() : nullptr;
  std::unique_ptr<CConvexPolyhedron> solid;
  if (geometry == nullptr || !geometry->CreateConvexSolid(solid, object.GetTransform()) || !solid) return;
  const auto& points = solid->Points();
  if (points.empty()) return;
  Point centre{0, 0, 0};
  for (const TPoint3D& p : points)
    for (int i = 0; i < 3; ++i) centre[static_cast<std::size_t>(i)] += p[i] / static_cast<double>(points.size());
  for (const CConvexPolyhedron::Face& face : solid->Faces()) {
    std::vector<Point> ring;
    for (std::int32_t e : face.edges) {
      const CConvexPolyhedron::Edge& edge = solid->Edges()[static_cast<std::size_t>(std::abs(e) - 1)];
      const TPoint3D& p = points[static_cast<std::size_t>(e > 0 ? edge.first : edge.second)];
      ring.push_back({p.x, p.y, p.z});
    }
    for (std::size_t k = 1; k + 1 < ring.size(); ++k) sink.Triangle(centre, ring[0], ring[k], ring[k + 1]);
  }
}

void ImportedBody(const CPreprocObj& object, FacetSink& sink) {
  CCompObj* node = object.GetNode();
  auto* body = node != nullptr ? dynamic_cast<CImportObj*>(node->GetParent()) : nullptr;
  const auto* layout = body != nullptr ? dynamic_cast<const CImportObjLayout*>(body->GetLayout()) : nullptr;
  if (layout == nullptr) return;
  // Where the layout stores them, each with its stored normal.
  for (const RenderTriangle& t : layout->faces) {
    const Point n = {t.normal[0], t.normal[1], t.normal[2]};
    for (int k = 1; k + 1 <= t.last; ++k)
      sink.Facet(n, {t.v[0][0], t.v[0][1], t.v[0][2]}, {t.v[k][0], t.v[k][1], t.v[k][2]},
                 {t.v[k + 1][0], t.v[k + 1][1], t.v[k + 1][2]});
  }
}

}  // namespace

void AppendObjectFacets(const CPreprocObj& object, const common::CUnitDef& unit, std::vector<StlExportFacet>& out) {
  if (object.GetEnclosureSide() >= 0) return;
  FacetSink sink(unit, out);
  switch (object.GetGeomKind()) {
    case kGeomBox:
      for (const common::TBoxNode& piece : object.GetSplitBox().Pieces()) sink.Box(piece.box);
      break;
    case kGeomRect:
    case kGeomDisk: {
      CCompObj* node = object.GetNode();
      ScalarView thickness;
      if (node == nullptr || node->GetProps() == nullptr || !node->GetProps()->GetThickness(thickness) || !thickness) break;
      const double half = 0.5 * thickness->Get();
      if (!(half > 0.0)) break;
      const int axis = WorldAxisOf(object.GetTransform(), 2).axis;
      if (object.GetGeomKind() == kGeomDisk) {
        // A disk is round whatever pieces its box was split into.
        TBox3D grown = object.GetBox();
        Grow(grown, axis, half);
        InscribedCylinder(grown, axis, sink);
        break;
      }
      for (const common::TBoxNode& piece : object.GetSplitBox().Pieces()) {
        TBox3D grown = piece.box;
        Grow(grown, axis, half);
        sink.Box(grown);
      }
      break;
    }
    case kGeomFlatBox:
    case kGeomPoint:
      break;
    case kGeomArbitrary:
      ImportedBody(object, sink);
      break;
    case kGeomCylinder:
      InscribedCylinder(object.GetBox(), WorldAxisOf(object.GetTransform(), 2).axis, sink);
      break;
    case kGeomCap: {
      const WorldAxis up = WorldAxisOf(object.GetTransform(), 2);
      InscribedCap(object.GetBox(), up.axis, up.reversed, sink);
      break;
    }
    default:
      ConvexSolid(object, sink);
      break;
  }
}

}  // namespace modeller
