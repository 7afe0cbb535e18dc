// Exact measures of B-rep shapes for the tests: volume, tight bounding box, sub-shape counts.
#pragma once

#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Shape.hxx>

#include <array>

namespace meshford::testing {

double volume_of(const TopoDS_Shape& shape);
// Bounding box from the exact geometry (no tolerance gaps): low x, y, z, high x, y, z.
std::array<double, 6> bounds_of(const TopoDS_Shape& shape);
// Number of distinct sub-shapes of one type.
int count_of(const TopoDS_Shape& shape, TopAbs_ShapeEnum type);

}  // namespace meshford::testing
