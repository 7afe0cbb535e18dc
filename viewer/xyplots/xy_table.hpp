// The XY table's rows apart from its window: eight columns (number, X, Y, Z, distance, time,
// the variable, kind) of a plot's samples in the current units, the table as tab-separated text
// for the clipboard, and the user points read back from such a text (pasted, so checked before use).
#pragma once

#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "xyplots/xy_plot.hpp"

namespace viewer {

inline constexpr int kXyTableColumns = 8;
inline constexpr int kXyColumnNumber = 0, kXyColumnX = 1, kXyColumnZ = 3, kXyColumnDistance = 4, kXyColumnTime = 5,
                     kXyColumnValue = 6, kXyColumnKind = 7;
inline constexpr char kXyUserKind[] = "User", kXyIntermediateKind[] = "Intermediate";
// A pasted text: at most this many characters and points.
inline constexpr std::size_t kXyPasteMaxBytes = 4u << 20, kXyPasteMaxPoints = 10000;

// The unit category of what an axis shows (-1: none, a point number) and a value of it as shown
// in the current units: the graph draws its axes in the units the table shows.
int XyAxisCategory(const CXyPlot& plot, int axis);
double XyShownValue(const CXyPlot& plot, int axis, double si, const common::CUnitsTable& units);

// The column titles, with the unit of each in the current units ("X (m)", the variable's caption).
std::vector<std::string> XyTableTitles(const CXyPlot& plot, const common::CUnitsTable& units);
// One cell, shown at the display precision; a sample without value shows an empty value.
std::string XyTableCell(const CXyPlot& plot, const XySample& sample, int column, const common::CUnitsTable& units);
// Only a user point's X, Y and Z are edited.
bool XyCellEditable(const XySample& sample, int column);
// A typed coordinate of a user point: false when the text is no number.
bool ReadXyCoordinate(const std::string& text, const common::CUnitsTable& units, double& si);

// Titles and rows, cells tab-separated, lines ended by CR LF; every number with the digits a
// 4-byte real of the result file has (7 significant in SI), so that the coordinates paste back
// the same plot to the file's precision.
std::string XyTableText(const CXyPlot& plot, const common::CUnitsTable& units);
// The user points of a text of that form (rows of kind "Intermediate" skipped; a title line, and
// rows of three cells X, Y, Z, accepted too). False, with a message, for a text too long, with a
// row that is no point or with fewer than two or more than kXyPasteMaxPoints points.
bool ReadXyTableText(const std::string& text, const common::CUnitsTable& units, std::vector<Point3>& points,
                     std::string& message);

}  // namespace viewer
