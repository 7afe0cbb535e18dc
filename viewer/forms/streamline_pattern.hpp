// "Streamline Pattern" without its window: the pattern's values (the application keeps the last
// ones for the program's run and hands them to the dialog),
// the seed points of a rectangular or circular pattern, their clipping to the enclosure, the
// counts' ranges, and the streamline group made from them.
#pragma once

#include <array>
#include <cfloat>
#include <string>
#include <vector>

#include "grids/grid.hpp"

namespace viewer {
class CPlot3DDoc;
class CObjManNode;
}  // namespace viewer

namespace viewer::forms {

struct PatternSettings {
  int kind = 0;    // 0 rectangular, 1 circular
  int normal = 0;  // 0 X, 1 Y, 2 Z
  Point3 centre{DBL_MAX, DBL_MAX, DBL_MAX};
  double size1 = DBL_MAX, size2 = DBL_MAX;
  int count1 = 2, count2 = 2;
  bool suppress_interior = false;
  double diameter = DBL_MAX;
  int circular_count = 4, radial_count = 1;
};

// The rectangular page's axes: the normal and the two in-plane axes, which keep their slots
// when the normal changes (from X with (Y, Z), Y gives (X, Z), then Z gives (X, Y)).
struct PatternAxes {
  int first = 1, second = 2, normal = 0;
  void SetNormal(int axis);
};

// The counts' ranges of the spin buttons; a typed count outside them is refused with the
// message (it once sized the point array unchecked).
struct CountRange {
  int low, high;
};
inline constexpr CountRange kRectangleCounts{1, 100}, kCircularCounts{2, 100}, kRadialCounts{1, 100};
bool CountInRange(int count, CountRange range);
std::string CountRangeMessage(CountRange range);

std::vector<Point3> RectangularPattern(const Point3& centre, const PatternAxes& axes, double size1, double size2, int count1,
                                       int count2, bool suppress_interior);
std::vector<Point3> CircularPattern(const Point3& centre, int normal, double diameter, int circular_count, int radial_count);

// The points inside the model box (widened by 1e-6 of its extent per axis), clamped into it
// (narrowed by the same); `removed` tells whether any went.
std::vector<Point3> ClipToEnclosure(const std::vector<Point3>& points, const Point3& lo, const Point3& hi, bool& removed);
inline constexpr char kAllOutsideMessage[] =
    "All streamlines are outside of Enclosure.\nChange Streamline Pattern parameters to fit.";
inline constexpr char kSomeOutsideQuestion[] = "Some streamlines are outside of Enclosure.\nCreate the group anyway?";

// The values proposed for a picked node (none: the current one) when the dialog loads: its
// box's middle as the centre; a flat component gives the normal, the centre moved a little
// into the model, the sizes and the diameter. Unset values take the model box's.
void ProposePattern(const CPlot3DDoc& doc, const CObjManNode* picked, PatternSettings& s, PatternAxes& axes);

// One undoable change: the group made last by the dialog (none at first) is deleted, a new
// "GroupN" of one streamline a point is appended to the streamlines and returned.
CObjManNode* CreatePatternGroup(CPlot3DDoc& doc, const std::vector<Point3>& points, CObjManNode* previous);

}  // namespace viewer::forms
