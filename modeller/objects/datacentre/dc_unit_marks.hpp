// What the data-centre units draw over their outlines in the views: a failed unit's cross, the
// coolers' openings with their flow arrows, and the faces their outline's triangles paint as.
#pragma once

#include "modeller/views/unit_marks.hpp"

namespace modeller {

// The marks of the unit whose outline (its first part) `component` is; false for any other node.
bool DataCentreUnitMarks(const CNodeObj* component, UnitMarks& out);

}  // namespace modeller
