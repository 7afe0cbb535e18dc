// The "Information Area" bar without its window: the texts it shows for the current section's
// information rectangle (corners and sizes in the length unit, the area, the average of the
// scalar and the two fluxes of the vector, each in its unit), a typed corner, and the area
// switched on and off with the bar.
#pragma once

#include <array>
#include <string>

namespace common {
class CUnitsTable;
}
namespace viewer {
class CPlot3DDoc;
class CPlotSection;
}  // namespace viewer

namespace viewer::forms {

struct InfoAreaRow {
  std::string caption, value;
  int category = -1;
  bool unit_shown = false;
};

struct InfoAreaTexts {
  bool has_rectangle = false;
  // Without a rectangle the corners and captions keep what they showed (empty here).
  std::array<std::string, 4> corners;  // first-axis minimum, second-axis minimum, maxima
  std::array<std::string, 2> sizes;
  std::array<std::string, 2> axis_headings;  // "X (%s)": the unit label fills the "%s"
  std::array<InfoAreaRow, 4> rows;
};

int LengthCategory();
int AreaCategory();

InfoAreaTexts DescribeInfoArea(const CPlotSection* section, const common::CUnitsTable* units);

enum class InfoCorner { first_min = 0, second_min = 1, first_max = 2, second_max = 3 };
// A typed corner (SI) of the current section's rectangle: a proper rectangle is set and
// computed, else removed; the views are told (the information-area hint). False when nothing changed.
bool TypeInfoCorner(CPlot3DDoc& doc, InfoCorner corner, double si);
// The bar shown or hidden: the current section's area is switched with it; switched on without
// a rectangle it gets the section's extent less a tenth on each side.
void SwitchInfoArea(CPlot3DDoc& doc, bool on);

}  // namespace viewer::forms
