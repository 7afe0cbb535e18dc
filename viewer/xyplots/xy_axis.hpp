// One axis of an XY graph: what column it shows (point number, a coordinate, time or the
// variable), the fixed ends the user set per column, and the scale it draws when an end is left
// automatic: the data range rounded outward to three significant digits.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace viewer {

// The unit categories of the coordinates and of the time.
inline constexpr int kXyLengthCategory = 9, kXyTimeCategory = 23;

// Column kinds of an axis.
constexpr int kXyNumber = 0, kXyCoordinate = 1, kXyTime = 2, kXyVariable = 3;

// "#Number", "#X"/"#Y"/"#Z", "#Time", or the variable's name: fixed ends are kept per column, so
// a column chosen again brings its ends back.
std::string MakeXyAxisKey(int kind, int component, const std::string& variable);

// floor (ceil) of value / step times step, the step being that of rounding to n significant
// digits; 0 stays 0.
double RoundDownToSignificant(double value, int n);
double RoundUpToSignificant(double value, int n);

struct XyAxisRanges {
  std::int32_t kind = kXyNumber;
  std::int32_t component = 0;    // with kind 1: 0 X, 1 Y, 2 Z
  std::int32_t logarithmic = 0;  // kept and stored; the graph draws linear scales
  std::map<std::string, double> fixed_min, fixed_max;

  // Kind clamped to 0..3, component to 0..2, flag to 0..1.
  void Set(int new_kind, int new_component, int new_logarithmic);
  void FreeMaps() {
    fixed_min.clear();
    fixed_max.clear();
  }
  std::string Key(const std::string& variable) const { return MakeXyAxisKey(kind, component, variable); }
  // The fixed minimum (SetFirst) or maximum (SetSecond) of this record's column: automatic
  // removes it. True when anything changed.
  bool SetFirst(bool automatic, double value, const std::string& variable);
  bool SetSecond(bool automatic, double value, const std::string& variable);
  // Lookups by column: GetSecond reads the minimum, GetFirst the maximum; automatic when absent.
  void GetSecond(int of_kind, int of_component, const std::string& variable, bool& automatic, double& value) const;
  void GetFirst(int of_kind, int of_component, const std::string& variable, bool& automatic, double& value) const;
  bool operator==(const XyAxisRanges&) const = default;
};

// The curve's line: colour (0x00BBGGRR), weight 1..10 and style index 0..4.
struct XyScaleSettings {
  std::uint32_t colour = 0x00FF0000u;
  std::int32_t weight = 1;
  std::int32_t style = 0;
  void Set(std::uint32_t new_colour, int new_weight, int new_style);
  bool operator==(const XyScaleSettings&) const = default;
};

struct XyRange {
  double min = 0, max = 1;
};

// The range an axis draws: its fixed ends where set, the others from the data rounded outward.
// A range of no width (a constant curve, one point) or an inverted one is widened about its
// middle, so that nothing downstream divides by zero.
XyRange ResolveAxisRange(const XyAxisRanges& axis, const std::string& variable, bool has_data, double data_min,
                         double data_max);

}  // namespace viewer
