// The fields of the "XY-Plot Options" dialog apart from its window: the line style page, the two
// axis pages (the column an axis shows and its fixed or automatic ends in the column's unit,
// kept per column by the plot), how OK hands them to the plot, and the count of intermediate
// points. The dialog binds these to its controls.
#pragma once

#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "xyplots/xy_axis.hpp"

namespace viewer {

class CXyPlot;

inline constexpr char kXyAutomatic[] = "Automatic";
inline constexpr char kXyRangeMessage[] = "Displayed Range Max must be greater than Displayed Range Min.";
inline constexpr int kXyRangeMessageId = 199;
// The weights the style page offers.
inline constexpr int kXyLineWeights[] = {1, 2, 3, 4, 5, 6, 8};

// One axis page. Columns: "Point Number", "X", "Y", "Z", "Time" (transient results only), then the
// variable (its caption when it has one).
class XyAxisPage {
 public:
  XyAxisPage(const common::CUnitsTable& units, bool transient, std::string variable_name, std::string variable_caption,
             int variable_category);

  std::vector<std::string> Columns() const;
  // The plot's record: its column chosen and that column's ends shown.
  void Load(const XyAxisRanges& record);
  // A column chosen: the ends the plot keeps for it (the loaded record's), else "Automatic".
  void SelectColumn(int index);
  int column() const { return column_; }
  int Kind() const;
  int Component() const;
  // "Scale &Range%s:" with the column's unit: " (m)", " (sec)" or nothing.
  std::string RangeCaption() const;

  std::string min_text, max_text;

  // Reading the ends back: a text that is no number fails at that end; two fixed ends with the
  // minimum not below the maximum fail with message 199 (the maximum gets the focus).
  enum class Stored { kOk, kBadMinimum, kBadMaximum, kMinimumNotBelowMaximum };
  // Fills the record: column, flag, and this column's ends (the other columns' kept ends are the
  // plot's to keep).
  Stored Store(XyAxisRanges& out) const;

 private:
  int Category() const;
  std::string RangeText(bool automatic, double value) const;

  const common::CUnitsTable& units_;
  bool transient_;
  std::string variable_name_, variable_caption_;
  int variable_category_;
  XyAxisRanges record_;
  int column_ = -1;
};

// The style page: the weight list's entry for a weight (its first entry when none matches) and
// back (0 when the entry holds no number).
int XyWeightEntry(int weight);
int XyWeightOfEntry(const std::string& text);

// OK: the line and both axes to the plot; true when any of them changed it.
bool ApplyXyGraphSettings(CXyPlot& plot, const XyScaleSettings& line, const XyAxisRanges& x, const XyAxisRanges& y);

// The count of intermediate points: a whole number in 0 .. 10000; false (and the range message)
// for anything else.
inline constexpr int kXyIntermediateMax = 10000;
bool ReadIntermediateCount(const std::string& text, int& count, std::string& message);

}  // namespace viewer
