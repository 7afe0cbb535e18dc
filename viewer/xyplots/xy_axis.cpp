#include "xyplots/xy_axis.hpp"

#include <algorithm>
#include <cmath>

namespace viewer {

namespace {

const char* const kAxisCaptions[3] = {"X", "Y", "Z"};

// value / step for the step of n significant digits, with quotients within round-off of a whole
// number taken as that number (1.0 / 0.01 must not round up to 101 steps).
double StepQuotient(double value, int n, double& step) {
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1 - n;
  step = std::pow(10.0, e);
  double q = e < 0 ? value * std::pow(10.0, -e) : value / step;
  const double nearest = std::round(q);
  if (std::fabs(q - nearest) <= 1e-9 * std::max(1.0, std::fabs(q))) q = nearest;
  return q;
}

double FromSteps(double steps, double step, int n, double value) {
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1 - n;
  return e < 0 ? steps / std::pow(10.0, -e) : steps * step;
}

bool SetInMap(std::map<std::string, double>& map, bool automatic, double value, const std::string& key) {
  if (automatic) return map.erase(key) != 0;
  const auto it = map.find(key);
  if (it != map.end() && it->second == value) return false;
  map[key] = value;
  return true;
}

void LookUp(const std::map<std::string, double>& map, const std::string& key, bool& automatic, double& value) {
  const auto it = map.find(key);
  automatic = it == map.end();
  if (!automatic) value = it->second;
}

}  // namespace

std::string MakeXyAxisKey(int kind, int component, const std::string& variable) {
  switch (kind) {
    case kXyNumber: return "#Number";
    case kXyCoordinate: return std::string("#") + kAxisCaptions[std::clamp(component, 0, 2)];
    case kXyTime: return "#Time";
    default: return variable;
  }
}

double RoundDownToSignificant(double value, int n) {
  if (value == 0 || !std::isfinite(value)) return value;
  double step = 0;
  const double q = StepQuotient(value, n, step);
  return FromSteps(std::floor(q), step, n, value);
}

double RoundUpToSignificant(double value, int n) {
  if (value == 0 || !std::isfinite(value)) return value;
  double step = 0;
  const double q = StepQuotient(value, n, step);
  return FromSteps(std::ceil(q), step, n, value);
}

void XyAxisRanges::Set(int new_kind, int new_component, int new_logarithmic) {
  kind = std::clamp(new_kind, 0, 3);
  component = std::clamp(new_component, 0, 2);
  logarithmic = std::clamp(new_logarithmic, 0, 1);
}

bool XyAxisRanges::SetFirst(bool automatic, double value, const std::string& variable) {
  return SetInMap(fixed_min, automatic, value, Key(variable));
}

bool XyAxisRanges::SetSecond(bool automatic, double value, const std::string& variable) {
  return SetInMap(fixed_max, automatic, value, Key(variable));
}

void XyAxisRanges::GetSecond(int of_kind, int of_component, const std::string& variable, bool& automatic,
                             double& value) const {
  LookUp(fixed_min, MakeXyAxisKey(of_kind, of_component, variable), automatic, value);
}

void XyAxisRanges::GetFirst(int of_kind, int of_component, const std::string& variable, bool& automatic,
                            double& value) const {
  LookUp(fixed_max, MakeXyAxisKey(of_kind, of_component, variable), automatic, value);
}

void XyScaleSettings::Set(std::uint32_t new_colour, int new_weight, int new_style) {
  colour = new_colour;
  weight = std::clamp(new_weight, 1, 10);
  style = std::clamp(new_style, 0, 4);
}

XyRange ResolveAxisRange(const XyAxisRanges& axis, const std::string& variable, bool has_data, double data_min,
                         double data_max) {
  XyRange r;
  if (has_data) {
    r.min = RoundDownToSignificant(data_min, 3);
    r.max = RoundUpToSignificant(data_max, 3);
  }
  bool automatic = true;
  double v = 0;
  axis.GetSecond(axis.kind, axis.component, variable, automatic, v);
  if (!automatic) r.min = v;
  axis.GetFirst(axis.kind, axis.component, variable, automatic, v);
  if (!automatic) r.max = v;
  if (!(r.max > r.min)) {
    const double mid = 0.5 * (r.min + r.max);
    const double half = mid == 0 ? 1.0 : 0.1 * std::fabs(mid);
    r.min = mid - half;
    r.max = mid + half;
  }
  return r;
}

}  // namespace viewer
