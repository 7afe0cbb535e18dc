// The blower's housing as the views draw it and the solver cuts its cells: a scroll outline of
// length L, width W and thickness T with a round inlet of diameter d, walls round the outline and
// the inlet, and the impeller's discs.
#pragma once

#include <vector>

#include "modeller/grid/elements/body_roles.hpp"

namespace modeller {

struct BlowerShape {
  double length = 0.24, width = 0.2, inletDiameter = 0.1, outletHeight = 0.07, thickness = 0.1;
  bool inletZMin = false, inletZMax = true;
};

// The outline's points (x, y pairs, counter-clockwise, not closed): the scroll's arc round the
// inlet's centre (W/2, W/2), then the corners of the outlet side.
std::vector<double> BlowerOutline(const BlowerShape& shape);
// The inlet circle's 60 points, counter-clockwise.
std::vector<double> BlowerInlet(const BlowerShape& shape);

// Faces (triangles) and edges of the housing. False, with none, when the outline less the inlet
// is not one area with the inlet inside it (an inlet wider than the housing, lengths that are
// not numbers): the triangulation refuses it.
bool BuildBlowerHousing(const BlowerShape& shape, std::vector<RenderTriangle>& faces, std::vector<RenderEdge>& edges);

}  // namespace modeller
