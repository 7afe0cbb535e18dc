#include "modeller/views/projections_2d.hpp"

#include <algorithm>

namespace modeller {

namespace {
struct ProjectionTurns {
  int axis;
  int turns;
};
// One row per view kind: front, rear, top, bottom, left, right.
constexpr ProjectionTurns kProjectionTurns[kProjectionKinds] = {{0, 0}, {1, 2}, {0, 1}, {0, 3}, {1, 1}, {1, 3}};
}  // namespace

bool MakeProjectionTransform(int kind, common::CTransform& out) {
  out = common::CTransform{};
  if (kind < 0 || kind >= kProjectionKinds) return false;
  out.RotateQuarterTurns(kProjectionTurns[kind].axis, kProjectionTurns[kind].turns);
  return true;
}

ProjectionAxes AxesOf(const common::CTransform& view) {
  const auto& r = view.Rot;
  return {r.index[0], r.sign[0], r.index[1], r.sign[1], r.index[2], r.sign[2]};
}

common::TPoint2D ToViewPlane(const common::CTransform& view, const common::TPoint3D& p, double* depth) {
  const double in[3] = {p.x, p.y, p.z};
  double out[3];
  view.Apply(in, out);
  if (depth) *depth = out[2];
  return {out[0], out[1]};
}

common::TBox3D ToViewBox(const common::CTransform& view, const common::TBox3D& box) {
  const double a[3] = {box.xmin, box.ymin, box.zmin}, b[3] = {box.xmax, box.ymax, box.zmax};
  double pa[3], pb[3];
  view.Apply(a, pa);
  view.Apply(b, pb);
  common::TBox3D out;
  out.SetCorners({pa[0], pa[1], pa[2]}, {pb[0], pb[1], pb[2]});
  return out;
}

common::TBox3D FromViewPlane(const common::CTransform& view, const common::TRect2D& r, double depth0, double depth1) {
  common::CTransform inverse = view;
  inverse.Invert();
  common::TBox3D box;
  box.SetCorners({r.xmin, r.ymin, depth0}, {r.xmax, r.ymax, depth1});
  return ToViewBox(inverse, box);
}

}  // namespace modeller
