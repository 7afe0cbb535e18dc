// What the conversion reads of the IDF geometry: boxes of outlines, extrusions, boards and
// components (lengths in metres as the module gives them), round parts, and where a placed
// instance's footprint lies on the board.
#pragma once

#include "modeller/imports/idf-board/idf_calls.hpp"

namespace modeller {

// Axis-aligned; empty (min above max) until something is included.
struct IdfBox {
  double min[3] = {1e300, 1e300, 1e300};
  double max[3] = {-1e300, -1e300, -1e300};
  bool IsEmpty() const { return min[0] > max[0]; }
  void Include(double x, double y, double z);
  void Include(const IdfBox& other);
  double Size(int axis) const { return IsEmpty() ? 0.0 : max[axis] - min[axis]; }
};

// Segment end points only (an arc's bulge is not included), z = 0.
IdfBox GetOutlineBox(IIdfOutline& outline);
IdfBox GetExtrusionBox(IIdfExtrusion& extrusion);
// The union over every extrusion; all zeros with none.
IdfBox GetIdfBoardBox(IIdfBoard& board);
IdfBox GetIdfComponentBox(IIdfComponent& component);

// Two segments, every arc among them a half circle.
bool IsCircularOutline(IIdfExtrusion& extrusion);
// One extrusion with a circular outline.
bool IsCircularComponent(IIdfComponent& component);

struct IdfFootprint {
  double x = 0, y = 0;            // lower-left corner on the board, from the board box's minimum
  double sizeX = 0, sizeY = 0;    // along the board's axes
  double height = 0;
  int quarterTurns = 0;           // 0..3 about the board normal
  bool top = true;
};

// False for an unplaced instance.
bool ComputeComponentPlacement(IIdfPlacement& placement, const double boardMin[2], const IdfBox& componentBox,
                               IdfFootprint& out);

// The angle's nearest quarter turn, 0..3 (-90 degrees gives 3, 45 gives 1, 44 gives 0).
int QuarterTurnsOf(double degrees);

}  // namespace modeller
