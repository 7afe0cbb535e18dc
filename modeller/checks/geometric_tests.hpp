// The geometric tests of the component conflict check, chosen by the two objects' geometry
// kinds: boxes, baffles, cylinders, prisms and the convex solids. True: the two may stand.
#pragma once

#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

// `conflict_class` is 1 (a conflict when overlapping) or 2 (when touching); a pair of geometries
// without a test (points, arbitrary bodies) is compatible.
bool PassesGeometricTest(const CPreprocObj& first, const CPreprocObj& second, int conflict_class, double tol);

}  // namespace modeller
