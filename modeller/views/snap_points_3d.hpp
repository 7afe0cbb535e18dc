// The snap points the 3D view offers while the distance measurement is open: every object's own
// points (a box's corners) in the active container's frame, then the ends of its outline's edges
// (the corners a cut-out leaves; for a body an imported object draws, the body's edges) that are
// none of them, and every parametric object's
// bounding-box corners; the size of the box picking finds a point by; the point nearest a pixel
// (where no GL selection can be made).
#pragma once

#include <cstdint>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "modeller/views/camera_3d.hpp"

namespace modeller {

using common::TPoint3D;
class CKelviaDoc;
class CNodeObj;
class CPreprocModelData;

struct SnapPoint {
  TPoint3D point;
  CNodeObj* node = nullptr;
  std::int32_t index = 0;  // within its owner's points
};

// Lexicographic on x, y, z; coordinates within 1e-6 count as equal.
bool ComparePointsTol(const TPoint3D& a, const TPoint3D& b);
// The own points in their order, then one point of each run of equal extra points that holds
// none of the own points.
std::vector<TPoint3D> MergeSnapPoints(const std::vector<TPoint3D>& own, const std::vector<TPoint3D>& extra);

// Hidden or disabled objects offer none, nor a resistor inside a package.
std::vector<SnapPoint> CollectSnapPoints(CKelviaDoc& doc, const CPreprocModelData& data);

// Half the side of the box about each point that picking finds it by, and half the radius of the
// chosen point's sphere, at the view's zoom: in build mode a hundredth of the largest enclosure
// side, less a little; in components mode a hundredth of the edited container's far corner; else 1.
double SnapMarkHalfSize(CKelviaDoc& doc, double zoom);

// The point whose picture lies nearest the client pixel, within `radius` pixels; -1 for none.
int NearestSnapPoint(const std::vector<SnapPoint>& points, const C3DCamera& camera, std::int32_t px, std::int32_t py,
                     std::int32_t client_height, double radius);

}  // namespace modeller
