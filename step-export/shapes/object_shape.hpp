// Object-to-shape conversion: one shape description of a model object (a kind code, up to five
// points, a height and an axis) becomes one B-rep shape. Coordinates are used as given, in the
// export's length unit.
#pragma once

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace meshford {

struct ObjectDescription {
  std::uint32_t kind = 0;
  std::array<gp_Pnt, 5> points;  // P1 to P5; a kind reads only the ones it needs
  double height = 0.0;           // extrusion length of the extruded polygons, may be negative
  std::int32_t axis = 2;         // 0 X, 1 Y, 2 Z: extrusion direction where a kind has one
};

// A description that cannot be made into a shape (zero extent, bad axis, non-planar polygon...).
class ShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The shape of `description`, or nothing for the kinds that build no shape (9, 12 and above).
// Throws ShapeError, or the geometry library's own exceptions, when it cannot be built.
std::optional<TopoDS_Shape> BuildObjectShape(const ObjectDescription& description);

}  // namespace meshford
