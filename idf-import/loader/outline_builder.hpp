// Turns the point records of one section occurrence (loop label, X, Y, included angle) into
// outlines of line, arc and circle segments, in metres.
#pragma once

#include <optional>
#include <vector>

#include "loader/object_factory.hpp"
#include "objects/geometry_objects.hpp"
#include "parser/value_types.hpp"

namespace crestle {

struct PointFields {
  CIntValue* label;
  CFloatValue* x;
  CFloatValue* y;
  CFloatValue* angle;
};

using OutlineList = std::vector<com::ComPtr<COutline>>;

// A circle for |angle| = 360 (centre point 1, or point 2 when reversed), a line for 0 or a
// missing angle, else an arc with the signed angle. One reference held by the caller.
IUnknown* MakeSegment(bool reversed, double x1, double y1, double x2, double y2, double angle);
// Points in the run starting at `start`: its label, or missing labels, continue it.
std::size_t CountLoopPoints(const CIntValue& labels, std::size_t start);
// Board and other outlines: one outline per run of labels; the point after a run starts the
// next loop. Nothing without point records; an empty list for a single point.
std::optional<OutlineList> BuildOutlines(const PointFields& points, double scale);
// A component outline: one loop whose direction the first label gives (0 counterclockwise,
// anything else clockwise, stored reversed). Nothing when no segment could be made.
std::optional<OutlineList> BuildComponentOutline(const PointFields& points, double scale);

}  // namespace crestle
