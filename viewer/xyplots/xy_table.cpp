#include "xyplots/xy_table.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "common/units/number_text.hpp"

namespace viewer {
namespace {

std::string UnitName(const common::CUnitsTable& units, int category) {
  return category >= 0 && category < units.CategoryCount() ? units.Category(category).CurrentUnit().name : std::string();
}

std::string WithUnit(const std::string& title, const common::CUnitsTable& units, int category) {
  const std::string unit = UnitName(units, category);
  return unit.empty() ? title : title + " (" + unit + ")";
}

// Far above the 1e-12 m that keeps a point inside the domain, far below any model's detail.
constexpr double kXyInsideNudge = 1e-9;

int ValueCategory(const CXyPlot& plot) { return plot.variable() ? plot.variable()->unit_category() : -1; }

// A value the result file holds as a 4-byte real, in a unit: its 7 significant digits in SI
// (what such a real resolves), shown in the unit with as many decimals as those digits resolve
// there and no more, trailing zeros dropped; no noise from the reals' binary form or the units'
// conversion (300.15 K is "27" degrees C, not "26.99999389").
std::string FileValueText(double si, const std::function<double(double)>& to_shown) {
  char text[64];
  if (!std::isfinite(si) || si == 0) {
    std::snprintf(text, sizeof text, "%.7g", to_shown(si == 0 ? 0.0 : si));
    return text;
  }
  std::snprintf(text, sizeof text, "%.7g", si);
  const double si7 = std::strtod(text, nullptr);
  const double shown = to_shown(si7);
  const double step = std::pow(10.0, std::floor(std::log10(std::fabs(si7))) - 6);
  const double resolution = std::fabs(to_shown(si7 + step) - shown);
  const double decimals = resolution > 0 ? std::ceil(-std::log10(resolution) - 1e-9) : 99;
  if (!std::isfinite(shown) || decimals > 12 || std::fabs(shown) >= 1e15) {
    std::snprintf(text, sizeof text, "%.7g", shown);
    return text;
  }
  std::snprintf(text, sizeof text, "%.*f", static_cast<int>(std::max(0.0, decimals)), shown);
  std::string out = text;
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out == "-0" ? "0" : out;
}

std::vector<std::string> SplitCells(const std::string& line) {
  std::vector<std::string> cells(1);
  for (char c : line) {
    if (c == '\t')
      cells.emplace_back();
    else
      cells.back() += c;
  }
  return cells;
}

}  // namespace

int XyAxisCategory(const CXyPlot& plot, int axis) {
  switch (plot.GetAxisSettings(axis).kind) {
    case kXyCoordinate: return kXyLengthCategory;
    case kXyTime: return kXyTimeCategory;
    case kXyVariable: return ValueCategory(plot);
    default: return -1;
  }
}

double XyShownValue(const CXyPlot& plot, int axis, double si, const common::CUnitsTable& units) {
  const int category = XyAxisCategory(plot, axis);
  if (category < 0 || category >= units.CategoryCount()) return si;
  return units.FromSICurrent(category, si, false);
}

std::vector<std::string> XyTableTitles(const CXyPlot& plot, const common::CUnitsTable& units) {
  const std::string variable = plot.variable() ? plot.variable()->caption() : std::string("Value");
  return {"N",
          WithUnit("X", units, kXyLengthCategory),
          WithUnit("Y", units, kXyLengthCategory),
          WithUnit("Z", units, kXyLengthCategory),
          WithUnit("Distance", units, kXyLengthCategory),
          WithUnit("Time", units, kXyTimeCategory),
          WithUnit(variable, units, ValueCategory(plot)),
          "Kind"};
}

std::string XyTableCell(const CXyPlot& plot, const XySample& s, int column, const common::CUnitsTable& units) {
  const auto shown = [&](int category, double si) {
    // Points on the model's boundary are kept a picometre inside it: shown, such a point is at
    // the boundary (no "1e-09 mm" for a point at 0).
    if (category == kXyLengthCategory && std::fabs(si) < kXyInsideNudge) si = 0;
    return common::FormatDouble(units.FromSICurrent(category, si, false));
  };
  switch (column) {
    case kXyColumnNumber:
      return std::to_string(s.number);
    case kXyColumnDistance:
      return shown(kXyLengthCategory, s.distance);
    case kXyColumnTime:
      return shown(kXyTimeCategory, s.time);
    case kXyColumnValue:
      return s.has_value ? shown(ValueCategory(plot), s.value) : std::string();
    case kXyColumnKind:
      return s.user ? kXyUserKind : kXyIntermediateKind;
    default:
      return column >= kXyColumnX && column <= kXyColumnZ ? shown(kXyLengthCategory, s.at[column - kXyColumnX]) : std::string();
  }
}

bool XyCellEditable(const XySample& sample, int column) {
  return sample.user && column >= kXyColumnX && column <= kXyColumnZ;
}

bool ReadXyCoordinate(const std::string& text, const common::CUnitsTable& units, double& si) {
  double shown = 0;
  if (!common::ParseDouble(text.c_str(), shown)) return false;
  si = units.ToSICurrent(kXyLengthCategory, shown, false);
  return true;
}

std::string XyTableText(const CXyPlot& plot, const common::CUnitsTable& units) {
  std::string text;
  const auto line = [&text](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i ? "\t" : "") + cells[i];
    text += "\r\n";
  };
  line(XyTableTitles(plot, units));
  const auto number = [&](int category, double si) {
    // A point at the boundary is kept a picometre inside it: copied, it is at the boundary.
    if (category == kXyLengthCategory && std::fabs(si) < kXyInsideNudge) si = 0;
    return FileValueText(si, [&](double v) {
      return category >= 0 && category < units.CategoryCount() ? units.FromSICurrent(category, v, false) : v;
    });
  };
  for (const XySample& s : plot.samples()) {
    std::vector<std::string> cells;
    for (int c = 0; c < kXyTableColumns; ++c) {
      if (c >= kXyColumnX && c <= kXyColumnZ)
        cells.push_back(number(kXyLengthCategory, s.at[c - kXyColumnX]));
      else if (c == kXyColumnDistance)
        cells.push_back(number(kXyLengthCategory, s.distance));
      else if (c == kXyColumnTime)
        cells.push_back(number(kXyTimeCategory, s.time));
      else if (c == kXyColumnValue)
        cells.push_back(s.has_value ? number(ValueCategory(plot), s.value) : std::string());
      else
        cells.push_back(XyTableCell(plot, s, c, units));
    }
    line(cells);
  }
  return text;
}

bool ReadXyTableText(const std::string& text, const common::CUnitsTable& units, std::vector<Point3>& points,
                     std::string& message) {
  points.clear();
  if (text.size() > kXyPasteMaxBytes) {
    message = "The pasted text is too long for an XY plot.";
    return false;
  }
  std::size_t start = 0, row = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++row;
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::vector<std::string> cells = SplitCells(line);
    if (cells.size() > kXyColumnKind && cells[kXyColumnKind] == kXyIntermediateKind) continue;
    const std::size_t first = cells.size() == 3 ? 0 : 1;
    Point3 at;
    bool ok = cells.size() >= first + 3;
    for (std::size_t a = 0; ok && a < 3; ++a) ok = ReadXyCoordinate(cells[first + a], units, at[static_cast<int>(a)]);
    if (!ok) {
      if (row == 1) continue;  // the title line
      message = "Line " + std::to_string(row) + " of the pasted text is not a point of an XY plot.";
      points.clear();
      return false;
    }
    if (points.size() == kXyPasteMaxPoints) {
      message = "The pasted text holds more than " + std::to_string(kXyPasteMaxPoints) + " points.";
      points.clear();
      return false;
    }
    points.push_back(at);
  }
  if (points.size() < 2) {
    message = "An XY plot needs at least two points.";
    points.clear();
    return false;
  }
  return true;
}

}  // namespace viewer
