// A convex solid of a placed component (points, edges, faces with outward planes) and the
// separating-plane test between two of them within a tolerance, for the model check.
#pragma once

#include <cstdint>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"

namespace modeller {

using common::TPlane;
using common::TPoint3D;

class CConvexPolyhedron {
 public:
  struct Edge {
    std::int32_t first = 0, second = 0;
    std::int32_t forward_face = -1, reverse_face = -1;
    TPoint3D direction;
  };
  struct Face {
    TPlane plane;
    std::vector<std::int32_t> edges;  // edge index + 1, negated when run in reverse
  };

  std::int32_t AddPoint(const TPoint3D& p) {
    points_.push_back(p);
    return static_cast<std::int32_t>(points_.size()) - 1;
  }
  bool AddEdge(std::int32_t first, std::int32_t second, std::int32_t& reference);
  void AddFace(const std::int32_t* points, std::int32_t count);
  void AddFace(std::initializer_list<std::int32_t> points) { AddFace(points.begin(), static_cast<std::int32_t>(points.size())); }
  void Transform(const common::CTransform& placement);
  std::int32_t SideOfPlane(const TPlane& plane, double tolerance, bool touching_allowed) const;
  bool Intersects(const CConvexPolyhedron& other, double tolerance, bool touching_allowed) const;
  void Reset() {
    points_.clear();
    edges_.clear();
    faces_.clear();
  }

  const std::vector<TPoint3D>& Points() const { return points_; }
  const std::vector<Edge>& Edges() const { return edges_; }
  const std::vector<Face>& Faces() const { return faces_; }

 private:
  std::vector<TPoint3D> points_;
  std::vector<Edge> edges_;
  std::vector<Face> faces_;
};

}  // namespace modeller
