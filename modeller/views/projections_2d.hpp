// The six orthographic projections of the 2D views (kinds 0 front, 1 rear, 2 top, 3 bottom,
// 4 left, 5 right): the quarter turns that map model coordinates into view coordinates (x to the
// right, y up, z towards the viewer), and the world axes shown across, up and in depth with
// their signs, read back from that transform.
#pragma once

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"

namespace modeller {

constexpr int kProjectionKinds = 6;

struct ProjectionAxes {
  int h = 0, sh = 1;          // world axis shown left to right, and its sign
  int v = 1, sv = 1;          // world axis shown bottom to top
  int depth = 2, sdepth = 1;  // world axis towards the viewer
  bool LooksAlongY() const { return depth == 1; }
};

// False, and the identity, for a kind outside 0..5.
bool MakeProjectionTransform(int kind, common::CTransform& out);
ProjectionAxes AxesOf(const common::CTransform& view);
// The view-plane point (first two view coordinates) of a model point, and its depth.
common::TPoint2D ToViewPlane(const common::CTransform& view, const common::TPoint3D& p, double* depth = nullptr);
// A box through a quarter-turn transform (a model box into view coordinates, or back).
common::TBox3D ToViewBox(const common::CTransform& view, const common::TBox3D& box);
// The model box of a view-plane rectangle with the given depth range.
common::TBox3D FromViewPlane(const common::CTransform& view, const common::TRect2D& r, double depth0, double depth1);

}  // namespace modeller
