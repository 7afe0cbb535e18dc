#include "modeller/model/geometry/convex_solid.hpp"

namespace modeller {

bool CConvexPolyhedron::AddEdge(std::int32_t first, std::int32_t second, std::int32_t& reference) {
  for (std::size_t i = 0; i < edges_.size(); ++i) {
    if (edges_[i].first == first && edges_[i].second == second) {
      reference = static_cast<std::int32_t>(i) + 1;
      return false;
    }
    if (edges_[i].first == second && edges_[i].second == first) {
      reference = -(static_cast<std::int32_t>(i) + 1);
      return false;
    }
  }
  Edge e;
  e.first = first;
  e.second = second;
  const TPoint3D& a = points_[first];
  const TPoint3D& b = points_[second];
  e.direction = {b.x - a.x, b.y - a.y, b.z - a.z};
  edges_.push_back(e);
  reference = static_cast<std::int32_t>(edges_.size());
  return true;
}

void CConvexPolyhedron::AddFace(const std::int32_t* points, std::int32_t count) {
  const auto index = static_cast<std::int32_t>(faces_.size());
  Face f;
  f.edges.resize(count);
  for (std::int32_t i = 0; i < count; ++i) {
    // The pair (points[i-1], points[i]) goes to slot i-1; the closing pair to the last slot.
    const std::int32_t from = points[i == 0 ? count - 1 : i - 1];
    const std::int32_t to = points[i];
    std::int32_t ref = 0;
    AddEdge(from, to, ref);
    f.edges[i == 0 ? count - 1 : i - 1] = ref;
    Edge& e = edges_[(ref > 0 ? ref : -ref) - 1];
    (ref > 0 ? e.forward_face : e.reverse_face) = index;
  }
  f.plane = common::PlaneFromPoints(points_[points[0]], points_[points[1]], points_[points[2]]);
  faces_.push_back(std::move(f));
}

void CConvexPolyhedron::Transform(const common::CTransform& t) {
  for (auto& p : points_) {
    const double in[3] = {p.x, p.y, p.z};
    double out[3];
    t.Apply(in, out);
    p = {out[0], out[1], out[2]};
  }
  for (auto& e : edges_) {
    const double in[3] = {e.direction.x, e.direction.y, e.direction.z};
    double out[3];
    common::ApplyAxisRotation(in, t.Rot, out);
    e.direction = {out[0], out[1], out[2]};
  }
  for (auto& f : faces_) f.plane.Transform(t);
}

std::int32_t CConvexPolyhedron::SideOfPlane(const TPlane& plane, double tolerance, bool touching_allowed) const {
  std::int32_t side = 0;
  bool any = false;
  for (const auto& p : points_) {
    const int s = common::PlaneSide(plane, p, tolerance);
    if (s == 0) {
      if (!touching_allowed) return 0;
      continue;
    }
    if (!any) {
      side = s;
      any = true;
    } else if (s != side) {
      return 0;
    }
  }
  return side;
}

bool CConvexPolyhedron::Intersects(const CConvexPolyhedron& other, double tolerance, bool touching_allowed) const {
  for (const auto& f : faces_)
    if (other.SideOfPlane(f.plane, tolerance, touching_allowed) == 1) return false;
  for (const auto& f : other.faces_)
    if (SideOfPlane(f.plane, tolerance, touching_allowed) == 1) return false;
  for (const auto& ea : edges_) {
    for (const auto& eb : other.edges_) {
      TPoint3D n;
      common::CrossProduct(n, ea.direction, eb.direction);
      if (n.x == 0 && n.y == 0 && n.z == 0) continue;
      common::NormalizeVector(n);
      const TPoint3D& p = points_[ea.first];
      const TPlane plane{n.x, n.y, n.z, -(n.x * p.x + n.y * p.y + n.z * p.z)};
      const std::int32_t sa = SideOfPlane(plane, tolerance, touching_allowed);
      const std::int32_t sb = other.SideOfPlane(plane, tolerance, touching_allowed);
      if (sa * sb < 0) return false;
    }
  }
  return true;
}

}  // namespace modeller
