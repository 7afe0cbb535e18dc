#include "xyplots/xy_plot.hpp"

#include <algorithm>
#include <cmath>

namespace viewer {

CXyPlot::CXyPlot() {
  // Along the line by default: distance is no axis column, so the x coordinate stands for it.
  x_axis_.Set(kXyCoordinate, 0, 0);
  y_axis_.Set(kXyVariable, 0, 0);
}

bool CXyPlot::SetVariable(const CSVarDescriptor* variable) {
  if (variable == variable_ || (variable && variable->kind() == kComponentValues)) return false;
  variable_ = variable;
  samples_.clear();
  history_.clear();
  return true;
}

bool CXyPlot::SetIntermediateCount(int count) {
  const int n = std::clamp(count, 0, kMaxIntermediate);
  if (n == intermediate_) return false;
  intermediate_ = n;
  samples_.clear();
  return true;
}

bool CXyPlot::SetAxisScale(const XyAxisRanges& record, int axis) {
  XyAxisRanges& mine = GetAxisSettings(axis);
  const XyAxisRanges before = mine;
  mine.Set(record.kind, record.kind == kXyCoordinate ? record.component : mine.component, record.logarithmic);
  const std::string key = mine.Key(VariableName());
  for (auto [from, to] : {std::pair{&record.fixed_min, &mine.fixed_min}, std::pair{&record.fixed_max, &mine.fixed_max}}) {
    const auto it = from->find(key);
    if (it != from->end())
      (*to)[key] = it->second;
    else
      to->erase(key);
  }
  return !(mine == before);
}

bool CXyPlot::SetGridSettings(const XyScaleSettings& line) {
  if (line == line_) return false;
  line_ = line;
  return true;
}

void CXyPlot::Build(const std::vector<Point3>& user_points, const CScalarFieldContainer* fields, double time) {
  samples_.clear();
  if (user_points.size() < 2) return;
  const CScalarField* field = fields && variable_ ? fields->FindField(variable_) : nullptr;
  const CGrid* main = fields ? fields->main_grid() : nullptr;
  const int between = intermediate_ + 1;
  samples_.reserve((user_points.size() - 1) * static_cast<std::size_t>(between) + 1);
  const auto add = [&](const Point3& at, double distance, bool user) {
    XySample p;
    p.number = static_cast<int>(samples_.size()) + 1;
    p.at = at;
    p.distance = distance;
    p.time = time;
    p.user = user;
    p.has_value = field && main && field->ValueAt(*main, at, p.value);
    samples_.push_back(p);
  };
  double distance = 0;
  for (std::size_t u = 0; u + 1 < user_points.size(); ++u) {
    const Point3& a = user_points[u];
    const Point3& b = user_points[u + 1];
    const double length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    for (int s = 0; s < between; ++s) {
      const double t = static_cast<double>(s) / between;
      add({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)}, distance + t * length, s == 0);
    }
    distance += length;
  }
  add(user_points.back(), distance, true);
}

bool CXyPlot::ColumnValue(const XyAxisRanges& axis, std::size_t row, double& v) const {
  if (PlotsHistory()) {
    const XyHistorySample& h = history_[row];
    switch (axis.kind) {
      case kXyNumber: v = static_cast<double>(row + 1); return true;
      case kXyCoordinate:
        if (samples_.empty()) return false;
        v = samples_.front().at[axis.component];
        return true;
      case kXyTime: v = h.time; return true;
      default: v = h.value; return h.has_value;
    }
  }
  const XySample& s = samples_[row];
  switch (axis.kind) {
    case kXyNumber: v = s.number; return true;
    case kXyCoordinate: v = s.at[axis.component]; return true;
    case kXyTime: v = s.time; return true;
    default: v = s.value; return s.has_value;
  }
}

std::vector<std::vector<XyCurvePoint>> CXyPlot::Curve() const {
  std::vector<std::vector<XyCurvePoint>> runs;
  bool open = false;
  for (std::size_t r = 0; r < RowCount(); ++r) {
    XyCurvePoint p;
    if (!ColumnValue(x_axis_, r, p.x) || !ColumnValue(y_axis_, r, p.y)) {
      open = false;
      continue;
    }
    if (!open) runs.emplace_back();
    runs.back().push_back(p);
    open = true;
  }
  return runs;
}

XyRange CXyPlot::Range(int axis) const {
  const XyAxisRanges& a = GetAxisSettings(axis);
  bool any = false;
  double lo = 0, hi = 0;
  for (std::size_t r = 0; r < RowCount(); ++r) {
    double v = 0;
    if (!ColumnValue(a, r, v)) continue;
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  }
  return ResolveAxisRange(a, VariableName(), any, lo, hi);
}

}  // namespace viewer
