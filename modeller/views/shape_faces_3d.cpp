#include "modeller/views/shape_faces_3d.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "modeller/model/geometry/comp_geom.hpp"

namespace modeller {

using common::TPoint3D;

namespace {

void CylinderParts(double sx, double sy, double z0, double z1, std::vector<ShapeFacePart>& parts) {
  const double rx = sx / 2, ry = sy / 2;
  TPoint3D rim[33];
  TPoint3D normal[33];
  double around[33];
  for (int k = 0; k <= 32; ++k) {
    const double a = 2 * std::numbers::pi * k / 32, c = std::cos(a), s = std::sin(a);
    rim[k] = {rx + rx * c, ry + ry * s, 0};
    // Outward across the ellipse (the circle's normal scaled by the other axis).
    const double nx = c * ry, ny = s * rx, l = std::hypot(nx, ny);
    normal[k] = l > 0 ? TPoint3D{nx / l, ny / l, 0} : TPoint3D{c, s, 0};
    around[k] = k == 0 ? 0 : around[k - 1] + std::hypot(rim[k].x - rim[k - 1].x, rim[k].y - rim[k - 1].y);
  }
  ShapeFacePart top{5, false, 0, {}}, bottom{4, false, 0, {}}, side{5, true, around[32], {}};
  const TPoint3D up{0, 0, 1}, down{0, 0, -1};
  for (int k = 0; k < 32; ++k) {
    const TPoint3D a{rim[k].x, rim[k].y, z1}, b{rim[k + 1].x, rim[k + 1].y, z1};
    top.triangles.insert(top.triangles.end(), {{{rx, ry, z1}, up}, {a, up}, {b, up}});
    const TPoint3D c{rim[k].x, rim[k].y, z0}, d{rim[k + 1].x, rim[k + 1].y, z0};
    bottom.triangles.insert(bottom.triangles.end(), {{{rx, ry, z0}, down}, {d, down}, {c, down}});
    const ShapeFaceVertex c0{c, normal[k], around[k]}, d0{d, normal[k + 1], around[k + 1]};
    const ShapeFaceVertex a1{a, normal[k], around[k]}, b1{b, normal[k + 1], around[k + 1]};
    side.triangles.insert(side.triangles.end(), {c0, d0, b1, c0, b1, a1});
  }
  parts.push_back(std::move(top));
  parts.push_back(std::move(bottom));
  parts.push_back(std::move(side));
}

void PrismParts(double sx, double sy, double sz, std::vector<ShapeFacePart>& parts) {
  const auto part = [&](int face, const TPoint3D& n, std::initializer_list<TPoint3D> corners) {
    ShapeFacePart p{face, false, 0, {}};
    const std::vector<TPoint3D> c(corners);
    for (std::size_t i = 1; i + 1 < c.size(); ++i)
      p.triangles.insert(p.triangles.end(), {{c[0], n}, {c[i], n}, {c[i + 1], n}});
    parts.push_back(std::move(p));
  };
  part(0, {-1, 0, 0}, {{0, 0, 0}, {0, 0, sz}, {0, sy, sz}});
  part(1, {1, 0, 0}, {{sx, 0, 0}, {sx, sy, sz}, {sx, 0, sz}});
  part(2, {0, -1, 0}, {{0, 0, 0}, {sx, 0, 0}, {sx, 0, sz}, {0, 0, sz}});
  part(4, {0, 0, 1}, {{0, 0, sz}, {sx, 0, sz}, {sx, sy, sz}, {0, sy, sz}});
  const double l = std::hypot(sy, sz);
  part(4, l > 0 ? TPoint3D{0, sz / l, -sy / l} : TPoint3D{0, 0, -1}, {{0, 0, 0}, {0, sy, sz}, {sx, sy, sz}, {sx, 0, 0}});
}

}  // namespace

std::vector<ShapeSlab> ShapeSlabs(std::int32_t geometry, const common::CTransform& placement, const double size[3],
                                  const common::TBoxRing& pieces) {
  const auto slab = [&](double from, double to, int axis) {
    ShapeSlab out{placement, {size[0], size[1], size[2]}};
    double shift[3] = {0, 0, 0};
    shift[axis] = from;
    out.placement.TranslateLocal(shift);
    out.size[axis] = to - from;
    return out;
  };
  if (geometry != kGeomCylinder && geometry != kGeomPrism) return {slab(0, size[2], 2)};
  const int axis = geometry == kGeomCylinder ? 2 : 0;
  // The container's axis that the shape's axis lies along, and which way.
  const int world = placement.InverseAxisIndex(axis);
  if (world < 0 || world > 2) return {slab(0, size[axis], axis)};
  const double sign = placement.Rot.sign[static_cast<std::size_t>(world)] < 0 ? -1 : 1;
  const double origin = placement.Trans[static_cast<std::size_t>(world)];
  std::vector<std::pair<double, double>> ranges;
  for (const common::TBoxNode& piece : pieces) {
    const double a = sign * (piece.box.min(world) - origin), b = sign * (piece.box.max(world) - origin);
    const double from = std::max(0.0, std::min(a, b)), to = std::min(size[axis], std::max(a, b));
    if (to > from) ranges.emplace_back(from, to);
  }
  std::sort(ranges.begin(), ranges.end());
  std::vector<ShapeSlab> slabs;
  const double touching = 1e-9 * std::max(size[axis], 1e-300);
  for (std::size_t i = 0; i < ranges.size();) {
    double from = ranges[i].first, to = ranges[i].second;
    for (++i; i < ranges.size() && ranges[i].first <= to + touching; ++i) to = std::max(to, ranges[i].second);
    slabs.push_back(slab(from, to, axis));
  }
  return slabs;
}

double PlanarDiskThickness(double sx, double sy) { return std::min(sx / 2, sy / 2) * 0.5 * 0.11999999731779099; }

std::vector<ShapeFacePart> ShapeFaceParts(std::int32_t geometry, const double size[3]) {
  std::vector<ShapeFacePart> parts;
  if (geometry == kGeomCylinder) {
    CylinderParts(size[0], size[1], 0, size[2], parts);
  } else if (geometry == kGeomDisk) {
    const double e = PlanarDiskThickness(size[0], size[1]);
    CylinderParts(size[0], size[1], -e / 2, e / 2, parts);
  } else if (geometry == kGeomPrism) {
    PrismParts(size[0], size[1], size[2], parts);
  }
  return parts;
}

}  // namespace modeller
