// What the data-centre units draw over their outlines in the views: a failed unit's cross and
// the openings of the box-shaped coolers with their flow arrows.
#pragma once

#include "modeller/views/unit_marks.hpp"

namespace modeller {

// The marks of the unit whose outline (its first part) `component` is; false for any other node.
bool DataCentreUnitMarks(const CNodeObj* component, UnitMarks& out);

}  // namespace modeller
