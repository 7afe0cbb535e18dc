// An XY plot along a polyline: its settings (variable, intermediate points, the two axes and
// the curve's line), stored in the settings file, and the samples built from its user points and
// the fields of the frame shown: every point with its distance along the line and the variable's
// value there (none outside the grid or where no corner is valid: a gap in the curve). An axis
// showing time plots the history of the variable at the first point over the frames instead.
#pragma once

#include <cstdint>
#include <vector>

#include "common/archive/archive.hpp"
#include "fields/scalar_field.hpp"
#include "xyplots/xy_axis.hpp"

namespace viewer {

struct XySample {
  int number = 0;  // from 1
  Point3 at;
  double distance = 0;  // along the polyline from its first point
  double time = 0;
  bool user = false;  // a user point (else an intermediate one)
  bool has_value = false;
  double value = 0;
};

struct XyHistorySample {
  double time = 0;
  bool has_value = false;
  double value = 0;
};

struct XyCurvePoint {
  double x = 0, y = 0;
};

class CXyPlot : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  static constexpr int kMaxIntermediate = 10000;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // The settings; the variable by name through the plot archive context. Samples are built again.
  void serialize(common::Archive& ar) override;

  CXyPlot();
  // Refuses a variable of component values only and the one the plot has.
  bool SetVariable(const CSVarDescriptor* variable);
  const CSVarDescriptor* variable() const { return variable_; }
  std::string VariableName() const { return variable_ ? variable_->name() : std::string(); }
  // Clamped to 0..10000; true when it changed.
  bool SetIntermediateCount(int count);
  int intermediate_count() const { return intermediate_; }
  XyAxisRanges& GetAxisSettings(int axis) { return axis == 0 ? x_axis_ : y_axis_; }
  const XyAxisRanges& GetAxisSettings(int axis) const { return axis == 0 ? x_axis_ : y_axis_; }
  // Takes the record's kind, component and flag, and its fixed ends for the new column; true
  // when anything differed.
  bool SetAxisScale(const XyAxisRanges& record, int axis);
  bool SetGridSettings(const XyScaleSettings& line);
  const XyScaleSettings& line() const { return line_; }

  // The samples of the polyline through the user points (two or more; fewer gives none) on the
  // fields of the frame at `time`, with the plot's count of intermediate points evenly between
  // each pair.
  void Build(const std::vector<Point3>& user_points, const CScalarFieldContainer* fields, double time);
  // The variable at the first point over the frames.
  void SetHistory(std::vector<XyHistorySample> history) { history_ = std::move(history); }
  const std::vector<XySample>& samples() const { return samples_; }
  const std::vector<XyHistorySample>& history() const { return history_; }

  // Whether the graph plots the history (an axis shows time).
  bool PlotsHistory() const { return x_axis_.kind == kXyTime || y_axis_.kind == kXyTime; }
  // The curve's runs between gaps, in the columns of the two axes.
  std::vector<std::vector<XyCurvePoint>> Curve() const;
  // The ranges the axes draw.
  XyRange Range(int axis) const;

 private:
  bool ColumnValue(const XyAxisRanges& axis, std::size_t row, double& v) const;
  std::size_t RowCount() const { return PlotsHistory() ? history_.size() : samples_.size(); }

  const CSVarDescriptor* variable_ = nullptr;
  std::int32_t intermediate_ = 10;
  XyAxisRanges x_axis_, y_axis_;
  XyScaleSettings line_;
  std::vector<XySample> samples_;
  std::vector<XyHistorySample> history_;
};

}  // namespace viewer
