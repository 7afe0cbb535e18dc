// How many points between a line's ends put one in every grid cell the line crosses.
#pragma once

#include "grids/grid.hpp"

namespace viewer {

// The intermediate count (points between the two ends, evenly spaced) that leaves no more than
// the smallest cell the line from `a` to `b` crosses between two points, in the main block or
// any block inside it; 0 for a line of no length or one outside every block.
int IntermediateCountForCells(const CGrid& main, const Point3& a, const Point3& b);

}  // namespace viewer
