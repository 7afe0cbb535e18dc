// The solid shapes of the object kinds that are not boxes, in the object's own frame (its size
// sx, sy, sz) and turned into the container's by its placement: cylinders and planar disks (32
// sides), prisms, tetrahedra, pyramids, domes (16 latitudes, 32 longitudes), inclined plates
// and inclined blocks; their faces as
// triangles and their outlines as lines into a sink (Normal, Vertex), as the 3D view draws its
// boxes.
#pragma once

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "common/model-base/transform.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/views/shape_faces_3d.hpp"

namespace modeller::ui {

inline bool IsSolidShape(std::int32_t geometry) {
  return geometry == kGeomCylinder || geometry == kGeomPrism || geometry == kGeomTetrahedron ||
         geometry == kGeomPyramid || geometry == kGeomCap || geometry == kGeomDisk || geometry == kGeomBaffle ||
         geometry == kGeomIBlock;
}

// An inclined block's height at its low end (0 for other shapes).
inline double SecondHeightOf(const CCompObj& node) {
  const auto* block = dynamic_cast<const CGeom_IBlock*>(node.GetGeometry());
  return block != nullptr ? block->GetSecondHeight() : 0;
}

// The slabs the object's shape is drawn as (a cylinder or prism that cut-outs split: one per
// stretch of its pieces), moved by `shift` while a drag carries the object.
inline std::vector<ShapeSlab> DrawnSlabs(const CPreprocObj& o, const double size[3], const common::TPoint3D& shift) {
  std::vector<ShapeSlab> slabs = ShapeSlabs(o.GetGeomKind(), o.GetTransform(), size, o.GetSplitBox().Pieces());
  for (ShapeSlab& s : slabs) s.placement.Trans[0] += shift.x, s.placement.Trans[1] += shift.y, s.placement.Trans[2] += shift.z;
  return slabs;
}

template <class Sink>
class ShapeEmitter {
 public:
  // `second_height`: an inclined block's height at its low end.
  ShapeEmitter(Sink& sink, const common::CTransform& placement, const double size[3], double second_height = 0)
      : sink_(sink), t_(placement), sx_(size[0]), sy_(size[1]), sz_(size[2]), h_(second_height) {}

  // Inside a batch of triangles.
  void Faces(std::int32_t geometry) {
    switch (geometry) {
      case kGeomCylinder:
        Cylinder(0, sz_);
        break;
      case kGeomDisk: {
        const double e = std::min(sx_ / 2, sy_ / 2) * 0.5 * 0.11999999731779099;
        Cylinder(-e / 2, e / 2);
        break;
      }
      case kGeomPyramid:
        Pyramid({P{0, 0, 0}, P{0, sy_, 0}, P{sx_, sy_, 0}, P{sx_, 0, 0}}, 4);
        break;
      case kGeomTetrahedron:
        Pyramid({P{0, 0, 0}, P{0, sy_, 0}, P{sx_, 0, 0}, P{}}, 3);
        break;
      case kGeomPrism:
        Prism();
        break;
      case kGeomCap:
        Dome();
        break;
      case kGeomBaffle:  // an inclined plate, seen from both sides
        InclinedFace(0, sz_, true), InclinedFace(0, sz_, false);
        break;
      case kGeomIBlock:
        InclinedBlock();
        break;
      default:
        break;
    }
  }

  // Inside a batch of lines.
  void Edges(std::int32_t geometry) {
    if (geometry == kGeomCylinder || geometry == kGeomDisk) {
      const double e = geometry == kGeomDisk ? std::min(sx_ / 2, sy_ / 2) * 0.5 * 0.11999999731779099 : 0;
      for (double z : geometry == kGeomDisk ? std::array<double, 2>{-e / 2, e / 2} : std::array<double, 2>{0, sz_})
        Ellipse(z);
    } else if (geometry == kGeomPyramid || geometry == kGeomTetrahedron) {
      const P apex{0, 0, sz_};
      const std::array<P, 4> base = {P{0, 0, 0}, P{0, sy_, 0}, geometry == kGeomPyramid ? P{sx_, sy_, 0} : P{sx_, 0, 0},
                                     P{sx_, 0, 0}};
      const int n = geometry == kGeomPyramid ? 4 : 3;
      for (int i = 0; i < n; ++i)
        Line(base[static_cast<std::size_t>(i)], base[static_cast<std::size_t>((i + 1) % n)]),
            Line(apex, base[static_cast<std::size_t>(i)]);
    } else if (geometry == kGeomPrism) {
      for (double x : {0.0, sx_})
        Line({x, 0, 0}, {x, 0, sz_}), Line({x, 0, sz_}, {x, sy_, sz_}), Line({x, sy_, sz_}, {x, 0, 0});
      Line({0, 0, 0}, {sx_, 0, 0}), Line({0, 0, sz_}, {sx_, 0, sz_}), Line({0, sy_, sz_}, {sx_, sy_, sz_});
    } else if (geometry == kGeomCap) {
      Ellipse(0);
    } else if (geometry == kGeomBaffle) {
      Line({0, 0, 0}, {sx_, 0, 0}), Line({sx_, 0, 0}, {sx_, sy_, sz_});
      Line({sx_, sy_, sz_}, {0, sy_, sz_}), Line({0, sy_, sz_}, {0, 0, 0});
    } else if (geometry == kGeomIBlock) {
      const double t = std::clamp(h_, 0.0, sz_);
      for (double x : {0.0, sx_})
        Line({x, 0, 0}, {x, sy_, sz_ - t}), Line({x, sy_, sz_ - t}, {x, sy_, sz_}), Line({x, sy_, sz_}, {x, 0, t}),
            Line({x, 0, t}, {x, 0, 0});
      for (const P& p : {P{0, 0, 0}, P{0, sy_, sz_ - t}, P{0, sy_, sz_}, P{0, 0, t}}) Line(p, {sx_, p.y, p.z});
    }
  }

 private:
  struct P {
    double x = 0, y = 0, z = 0;
  };
  void Normal(P n) {
    const double local[3] = {n.x, n.y, n.z};
    double out[3];
    common::ApplyAxisRotation(local, t_.Rot, out);
    sink_.Normal(out);
  }
  void Vertex(P p) {
    const double local[3] = {p.x, p.y, p.z};
    double out[3];
    t_.Apply(local, out);
    sink_.Vertex(out);
  }
  void Triangle(P n, P a, P b, P c) {
    Normal(n);
    Vertex(a), Vertex(b), Vertex(c);
  }
  void Line(P a, P b) { Vertex(a), Vertex(b); }
  static double Angle(int k) { return 2 * std::numbers::pi * k / 32; }
  P Around(int k, double z) const {
    return {sx_ / 2 + sx_ / 2 * std::cos(Angle(k)), sy_ / 2 + sy_ / 2 * std::sin(Angle(k)), z};
  }
  // The ellipse's outward normal, in the frame of its own axes.
  P Outward(int k) const {
    const double nx = std::cos(Angle(k)) / std::max(sx_, 1e-300), ny = std::sin(Angle(k)) / std::max(sy_, 1e-300);
    const double l = std::hypot(nx, ny);
    return {nx / l, ny / l, 0};
  }
  void Cylinder(double z0, double z1) {
    const P bottom{sx_ / 2, sy_ / 2, z0}, top{sx_ / 2, sy_ / 2, z1};
    for (int k = 0; k < 32; ++k) {
      const P a0 = Around(k, z0), b0 = Around(k + 1, z0), a1 = Around(k, z1), b1 = Around(k + 1, z1);
      Normal(Outward(k)), Vertex(a0), Normal(Outward(k + 1)), Vertex(b0), Vertex(b1);
      Normal(Outward(k)), Vertex(a0), Normal(Outward(k + 1)), Vertex(b1), Normal(Outward(k)), Vertex(a1);
      Triangle({0, 0, 1}, top, a1, b1);
      Triangle({0, 0, -1}, bottom, b0, a0);
    }
  }
  void Ellipse(double z) {
    for (int k = 0; k < 32; ++k) Line(Around(k, z), Around(k + 1, z));
  }
  void Pyramid(const std::array<P, 4>& base, int n) {
    const P apex{0, 0, sz_};
    static constexpr double s = 0.707107;
    const std::array<P, 4> sides = n == 4 ? std::array<P, 4>{P{-1, 0, 0}, P{0, 1, 0}, P{1, 0, 0}, P{0, -1, 0}}
                                          : std::array<P, 4>{P{-1, 0, 0}, P{s, s, 0}, P{0, -1, 0}, P{}};
    for (int i = 0; i < n; ++i)
      Triangle(sides[static_cast<std::size_t>(i)], base[static_cast<std::size_t>((i + 1) % n)],
               base[static_cast<std::size_t>(i)], apex);
    for (int i = 1; i + 1 < n; ++i)
      Triangle({0, 0, -1}, base[0], base[static_cast<std::size_t>(i)], base[static_cast<std::size_t>(i + 1)]);
  }
  void Prism() {
    const double l = std::hypot(sy_, sz_);
    const P slant = l > 0 ? P{0, sz_ / l, -sy_ / l} : P{0, 0, 1};
    for (double x : {0.0, sx_}) Triangle({x == 0 ? -1.0 : 1.0, 0, 0}, {x, 0, 0}, {x, 0, sz_}, {x, sy_, sz_});
    const auto quad = [&](P n, P a, P b, P c, P d) { Triangle(n, a, b, c), Triangle(n, a, c, d); };
    quad({0, -1, 0}, {0, 0, 0}, {sx_, 0, 0}, {sx_, 0, sz_}, {0, 0, sz_});
    quad({0, 0, 1}, {0, 0, sz_}, {sx_, 0, sz_}, {sx_, sy_, sz_}, {0, sy_, sz_});
    quad(slant, {0, 0, 0}, {0, sy_, sz_}, {sx_, sy_, sz_}, {sx_, 0, 0});
  }
  void Dome() {
    const double a = sx_ / 2, b = sy_ / 2;
    const auto at = [&](int j, int k) {
      const double phi = j * (std::numbers::pi / 2) / 16, theta = Angle(k);
      return std::array<P, 2>{
          P{a + a * std::cos(theta) * std::cos(phi), b + b * std::sin(theta) * std::cos(phi), sz_ * std::sin(phi)},
          P{std::cos(theta) * std::cos(phi), std::sin(theta) * std::cos(phi), std::sin(phi)}};
    };
    for (int j = 0; j < 16; ++j)
      for (int k = 0; k < 32; ++k) {
        const auto p00 = at(j, k), p01 = at(j, k + 1), p10 = at(j + 1, k), p11 = at(j + 1, k + 1);
        Normal(p00[1]), Vertex(p00[0]), Normal(p01[1]), Vertex(p01[0]), Normal(p11[1]), Vertex(p11[0]);
        Normal(p00[1]), Vertex(p00[0]), Normal(p11[1]), Vertex(p11[0]), Normal(p10[1]), Vertex(p10[0]);
      }
    for (int k = 0; k < 32; ++k) Triangle({0, 0, -1}, {a, b, 0}, Around(k + 1, 0), Around(k, 0));
  }

  // The slanted rectangle from height z0 at y = 0 to z1 at y = sy; the front faces down the
  // slope (normal (0, rise, -sy)), the back up it.
  void InclinedFace(double z0, double z1, bool front) {
    const double rise = z1 - z0, l = std::hypot(sy_, rise);
    const P n = l > 0 ? P{0, rise / l, -sy_ / l} : P{0, 0, -1};
    const P a{sx_, 0, z0}, b{0, 0, z0}, c{sx_, sy_, z1}, d{0, sy_, z1};
    if (front)
      Triangle(n, a, b, c), Triangle(n, c, b, d);
    else
      Triangle({-n.x, -n.y, -n.z}, b, a, c), Triangle({-n.x, -n.y, -n.z}, b, c, d);
  }
  // Between its slanted faces: the ends at x = 0 and sx, the low step at y = 0 and the high at sy.
  void InclinedBlock() {
    const double t = std::clamp(h_, 0.0, sz_);
    InclinedFace(0, sz_ - t, true);
    InclinedFace(t, sz_, false);
    for (double x : {0.0, sx_}) {
      const P a{x, 0, 0}, b{x, 0, t}, c{x, sy_, sz_}, d{x, sy_, sz_ - t};
      if (x == 0)
        Triangle({-1, 0, 0}, a, b, c), Triangle({-1, 0, 0}, a, c, d);
      else
        Triangle({1, 0, 0}, a, c, b), Triangle({1, 0, 0}, a, d, c);
    }
    Triangle({0, -1, 0}, {0, 0, 0}, {sx_, 0, 0}, {sx_, 0, t}), Triangle({0, -1, 0}, {0, 0, 0}, {sx_, 0, t}, {0, 0, t});
    Triangle({0, 1, 0}, {0, sy_, sz_ - t}, {0, sy_, sz_}, {sx_, sy_, sz_}),
        Triangle({0, 1, 0}, {0, sy_, sz_ - t}, {sx_, sy_, sz_}, {sx_, sy_, sz_ - t});
  }

  Sink& sink_;
  const common::CTransform& t_;
  double sx_, sy_, sz_, h_;
};

}  // namespace modeller::ui
