// Wires of the board's loops in the plane z = 0: straight edges and circular arcs through the
// loop's points.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "board/board_description.hpp"

namespace meshford {

// The circular arc from `start` to `end` through the included angle (degrees): counter-clockwise
// seen from +Z for a positive angle, clockwise for a negative one; nothing for 0 or 360 or when
// the arc cannot be made.
std::optional<TopoDS_Edge> MakeArcEdge(const gp_Pnt& start, const gp_Pnt& end, double angle);

// The closed wire through the points of loop `loop` (in list order), with "Type: <loop>. Wire
// done." on `out`; nothing when the loop has no points, its edges do not join, or the wire does
// not close (a face on an open wire would be no face of the board).
std::optional<TopoDS_Wire> BuildWireFromPoints(const std::vector<OutlinePoint>& points, std::int32_t loop,
                                               std::ostream& out);

}  // namespace meshford
