// The triangles of one preprocessed object for an STL file, in a chosen length unit: boxes by
// their split pieces, plates and disks grown by their thickness, other solids from their convex
// faces, imported bodies from their stored triangles. Enclosure sides, planar objects without
// a thickness and points have none.
#pragma once

#include <array>
#include <vector>

#include "common/units/units_table.hpp"

namespace modeller {

class CPreprocObj;

struct StlExportFacet {
  std::array<float, 3> normal{};
  std::array<std::array<float, 3>, 3> vertex{};
};

void AppendObjectFacets(const CPreprocObj& object, const common::CUnitDef& unit, std::vector<StlExportFacet>& out);

}  // namespace modeller
