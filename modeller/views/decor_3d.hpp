// What the 3D view draws beside the objects, placed without GL: an object's label on its top
// face, the axes of the current object, the room's floor and ceiling tile grid, the sun marker
// and the lines through the reference point. The view draws what these give.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/model-base/geometry.hpp"

namespace modeller {

struct Segment3D {
  common::TPoint3D from, to;
};

// Whether objects of the kind (property-set kind, geometry kind) carry their label in 3D:
// boxes, porous volumes, fans, flow sources, the planar kinds, vents, openings, fluid regions
// and groups that draw themselves.
bool DrawsLabel3D(std::int32_t props_kind, std::int32_t geom_kind);

// A label of `characters` letters on an object of local size `size`, in a font whose widest
// letter is `advance` and whose line (ascent and descent) is `line` high: the text's scale
// (model length per font unit) and where its baseline starts in the object's frame, near the
// top of its +z face, just above it. Whole text no wider than the object, on a thick object
// no higher than it; none for an empty label or a font without size.
struct LabelPlacement3D {
  double scale = 0;
  common::TPoint3D baseline{0, 0, 0};
};
std::optional<LabelPlacement3D> PlaceLabel3D(const double size[3], std::size_t characters, double advance,
                                             double line);

// The current object's axes: shafts of radius `shaft` to 0.75 `length`, heads of radius `head`
// to `length`, in proportion to the reference size, the zoom and the viewport's height in
// pixels (0: not known). None outside zoom factors 1e-6..10.
struct GroupAxes3D {
  double shaft = 0, head = 0, length = 0;
};
std::optional<GroupAxes3D> SizeGroupAxes(double zoom, double reference_size, double largest_enclosure,
                                         double viewport_height);

// The heights of the room's tile grids: the raised floor's top (when the room has one and its
// floor object is shown), the drop ceiling (above the raised floor) likewise.
struct RoomLevelsInput {
  bool raised_floor = false, floor_shown = false;
  double floor_height = 0;
  bool drop_ceiling = false, ceiling_shown = false;
  double ceiling_height = 0;
};
std::vector<double> RoomGridLevels(const RoomLevelsInput& room);

// At each level y: lines along x at z = z0, z0 + s, ... below z1 and along z at x = x0,
// x0 + s, ... below x1 across the bounds. None unless the tile size is positive and finite;
// more than `kMostRoomLinesPerAxis` lines an axis are thinned to every n-th (on screen they
// are a sheet long before that).
inline constexpr std::size_t kMostRoomLinesPerAxis = 2048;
std::vector<Segment3D> RoomGridLines(const common::TBox3D& bounds, const std::vector<double>& levels, double tile);

// The sun marker: a sphere outside the enclosure in the sun's direction from the enclosure's
// centre, sized with the zoom. None for a zero or non-finite direction or an enclosure without
// size.
struct SunMarker3D {
  common::TPoint3D centre{0, 0, 0};
  double radius = 0;
};
std::optional<SunMarker3D> PlaceSunMarker(const std::array<double, 3>& direction, const double enclosure_size[3],
                                          double zoom);
// The distance along the ray (origin, unit direction) to where it enters the sphere, or none.
std::optional<double> RayHitsSphere(const common::TPoint3D& origin, const common::TPoint3D& direction,
                                    const common::TPoint3D& centre, double radius);

// Lines through the point parallel to x, y and z, each across the bounds along its axis.
std::array<Segment3D, 3> ReferencePointLines(const common::TPoint3D& point, const common::TBox3D& bounds);

}  // namespace modeller
