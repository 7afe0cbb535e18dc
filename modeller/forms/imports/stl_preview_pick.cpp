#include "modeller/forms/imports/stl_preview_pick.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modeller {
namespace {

using common::TPoint3D;

TPoint3D Sub(const StlPoint& a, const StlPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TPoint3D Cross(const TPoint3D& a, const TPoint3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const TPoint3D& a, const TPoint3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The ray's distance to the triangle (both sides count), or infinity when it misses.
double RayHit(const PickRay& ray, const StlFacet& f) {
  const TPoint3D e1 = Sub(f.b, f.a), e2 = Sub(f.c, f.a);
  const TPoint3D p = Cross(ray.direction, e2);
  const double det = Dot(e1, p);
  if (std::fabs(det) < 1e-300) return std::numeric_limits<double>::infinity();
  const TPoint3D t = {ray.origin.x - f.a.x, ray.origin.y - f.a.y, ray.origin.z - f.a.z};
  const double u = Dot(t, p) / det;
  if (u < 0 || u > 1) return std::numeric_limits<double>::infinity();
  const TPoint3D q = Cross(t, e1);
  const double v = Dot(ray.direction, q) / det;
  if (v < 0 || u + v > 1) return std::numeric_limits<double>::infinity();
  const double s = Dot(e2, q) / det;
  return s >= 0 ? s : std::numeric_limits<double>::infinity();
}

}  // namespace

bool FitStlCamera(const CStlImportSession& session, C3DCamera& camera) {
  const BoundingBox& b = session.Assembly().bounds;
  if (b.IsEmpty()) return false;
  common::TBox3D box;
  box.xmin = b.min[0], box.ymin = b.min[1], box.zmin = b.min[2];
  box.xmax = b.max[0], box.ymax = b.max[1], box.zmax = b.max[2];
  camera.ResetView();
  return camera.FitToBox(box);
}

const CStlObject* PickStlPart(const CStlImportSession& session, const C3DCamera& camera, int x, int y) {
  PickRay ray;
  if (!camera.PickRayAt(x, y, ray)) return nullptr;
  const CStlObject* best = nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < session.Count(); ++i) {
    const CStlObject& part = session.Part(i);
    if (!part.visible) continue;
    for (const StlFacet& f : part.facets) {
      const double d = RayHit(ray, f);
      if (d < nearest) {
        nearest = d;
        best = &part;
      }
    }
  }
  return best;
}

std::vector<const CStlObject*> StlPartsInBand(const CStlImportSession& session, const C3DCamera& camera, int x0,
                                              int y0, int x1, int y1) {
  std::vector<const CStlObject*> out;
  const int left = std::min(x0, x1), right = std::max(x0, x1), top = std::min(y0, y1), bottom = std::max(y0, y1);
  if (left == right || top == bottom) return out;
  const GLViewRect view = camera.Viewport();
  const auto inside = [&](const StlPoint& p) {
    TPoint3D w;
    if (!camera.Project({p.x, p.y, p.z}, w)) return false;
    // GL rows run upwards from the viewport's bottom; client rows downwards from its top.
    const double cx = w.x, cy = view.y + view.height - w.y;
    return cx >= left && cx <= right && cy >= top && cy <= bottom;
  };
  for (std::size_t i = 1; i < session.Count(); ++i) {
    const CStlObject& part = session.Part(i);
    if (!part.visible) continue;
    const bool any = std::any_of(part.facets.begin(), part.facets.end(), [&](const StlFacet& f) {
      return inside(f.a) || inside(f.b) || inside(f.c);
    });
    if (any) out.push_back(&part);
  }
  return out;
}

}  // namespace modeller
