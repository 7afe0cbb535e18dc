#include "xyplots/xy_graph_settings.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "common/units/number_text.hpp"
#include "xyplots/xy_plot.hpp"

namespace viewer {
namespace {

// The list's fixed entries before the time and the variable.
constexpr int kCoordinateColumns = 4;

}  // namespace

XyAxisPage::XyAxisPage(const common::CUnitsTable& units, bool transient, std::string variable_name,
                       std::string variable_caption, int variable_category)
    : units_(units),
      transient_(transient),
      variable_name_(std::move(variable_name)),
      variable_caption_(std::move(variable_caption)),
      variable_category_(variable_category) {}

std::vector<std::string> XyAxisPage::Columns() const {
  std::vector<std::string> columns = {"Point Number", "X", "Y", "Z"};
  if (transient_) columns.push_back("Time");
  columns.push_back(variable_caption_.empty() ? "Variable" : variable_caption_);
  return columns;
}

int XyAxisPage::Kind() const {
  if (column_ <= 0) return kXyNumber;
  if (column_ < kCoordinateColumns) return kXyCoordinate;
  return column_ - 2 + (transient_ ? 0 : 1);
}

int XyAxisPage::Component() const { return column_ >= 1 && column_ < kCoordinateColumns ? column_ - 1 : 0; }

void XyAxisPage::Load(const XyAxisRanges& record) {
  record_ = record;
  int index = 0;
  if (record.kind == kXyCoordinate) index = 1 + record.component;
  // The time and the variable follow the coordinates, one entry further when the time is listed.
  if (record.kind == kXyTime || record.kind == kXyVariable) index = record.kind + 1 + (transient_ ? 1 : 0);
  SelectColumn(index);
}

void XyAxisPage::SelectColumn(int index) {
  column_ = index < 0 ? -1 : std::min(index, static_cast<int>(Columns().size()) - 1);
  bool automatic = true;
  double value = 0;
  record_.GetSecond(Kind(), Component(), variable_name_, automatic, value);
  min_text = RangeText(automatic, value);
  record_.GetFirst(Kind(), Component(), variable_name_, automatic, value);
  max_text = RangeText(automatic, value);
}

int XyAxisPage::Category() const {
  switch (Kind()) {
    case kXyCoordinate:
      return kXyLengthCategory;
    case kXyVariable:
      return variable_category_;
    default:
      return -1;
  }
}

std::string XyAxisPage::RangeText(bool automatic, double value) const {
  if (automatic) return kXyAutomatic;
  char text[64];
  std::snprintf(text, sizeof text, "%g", Category() >= 0 ? units_.FromSICurrent(Category(), value, false) : value);
  return text;
}

std::string XyAxisPage::RangeCaption() const {
  std::string unit;
  if (Kind() == kXyTime) {
    unit = " (sec)";
  } else if (const int category = Category(); category >= 0 && category < units_.CategoryCount()) {
    unit = " (" + units_.Category(category).CurrentUnit().name + ")";
  }
  return "Scale &Range" + unit + ":";
}

XyAxisPage::Stored XyAxisPage::Store(XyAxisRanges& out) const {
  const auto read = [this](const std::string& text, bool& automatic, double& value) {
    automatic = text == kXyAutomatic;
    if (automatic) return true;
    double shown = 0;
    if (!common::ParseDouble(text.c_str(), shown)) return false;
    value = Category() >= 0 ? units_.ToSICurrent(Category(), shown, false) : shown;
    return true;
  };
  bool auto_min = true, auto_max = true;
  double min = 0, max = 0;
  if (!read(min_text, auto_min, min)) return Stored::kBadMinimum;
  if (!read(max_text, auto_max, max)) return Stored::kBadMaximum;
  if (!auto_min && !auto_max && min >= max) return Stored::kMinimumNotBelowMaximum;
  out = XyAxisRanges();
  out.Set(Kind(), Component(), record_.logarithmic);
  out.SetFirst(auto_min, min, variable_name_);
  out.SetSecond(auto_max, max, variable_name_);
  return Stored::kOk;
}

int XyWeightEntry(int weight) {
  for (std::size_t i = 0; i < std::size(kXyLineWeights); ++i)
    if (kXyLineWeights[i] == weight) return static_cast<int>(i);
  return 0;
}

int XyWeightOfEntry(const std::string& text) {
  int weight = 0;
  return std::sscanf(text.c_str(), "%d", &weight) == 1 ? weight : 0;
}

bool ApplyXyGraphSettings(CXyPlot& plot, const XyScaleSettings& line, const XyAxisRanges& x, const XyAxisRanges& y) {
  bool changed = plot.SetGridSettings(line);
  changed = plot.SetAxisScale(x, 0) || changed;
  changed = plot.SetAxisScale(y, 1) || changed;
  return changed;
}

bool ReadIntermediateCount(const std::string& text, int& count, std::string& message) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
  if (text.empty() || end == text.c_str() || *end != '\0' || errno != 0 || value < 0 || value > kXyIntermediateMax) {
    message = "Please enter an integer between 0 and " + std::to_string(kXyIntermediateMax) + ".";
    return false;
  }
  count = static_cast<int>(value);
  return true;
}

}  // namespace viewer
