// The probe bar's "Copy All": the position shown, then one line a time frame of the file with
// the frame's time and the shown variables' values at that position, in the current units.
#pragma once

#include <string>

#include "grids/grid.hpp"

namespace common {
class CUnitsTable;
}

namespace viewer {

class CPlot3DDoc;
class CSVarDescriptor;
class CVVarDescriptor;

// Empty without a scalar and a vector variable. A frame that cannot be read stops the lines
// with the reader's message; what was collected is given all the same.
std::string ProbeHistoryText(CPlot3DDoc& doc, const Point3& at, const CSVarDescriptor* scalar, const CVVarDescriptor* vector,
                             const common::CUnitsTable* units);

}  // namespace viewer
