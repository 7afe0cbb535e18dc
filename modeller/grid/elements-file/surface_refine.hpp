// Splitting of body-surface triangles before they are written: the solver wants no triangle
// wider than about ten cells along any axis.
#pragma once

#include <vector>

#include "modeller/grid/elements/solv_elem.hpp"

namespace modeller {

// Halves the triangle across the edge of the largest coordinate difference until no difference
// exceeds `limit`; pieces are appended in order. A limit that is not positive and finite (a
// surface that spans no cell) leaves the triangle whole, and the halving stops after
// `max_depth` levels so that no input splits without end.
void SubdivideTriangle(const SurfacePolygon& triangle, double limit, std::vector<SurfacePolygon>& out,
                       int max_depth = 24);

}  // namespace modeller
