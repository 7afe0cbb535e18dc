#include "modeller/objects/parametric/fin_heat_sink_params.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "modeller/objects/parametric/fin_heat_sink.hpp"

namespace modeller {

namespace {
using F = SinkField;
using R = SinkRule;
using C = SinkCheck;
constexpr bool kPlate = true, kPin = true, kNo = false;

// More copies than this are refused as a parameter as in a file.
constexpr double kMaxParamFinCount = 1e6;

constexpr std::array<HeatSinkParam, 33> kParams{{
    {13, "Number of Fins", F::kCountAcross, kPlate, kNo, R::kCountAboveOne, C::kPitchAcross, true, true},
    {14, "Fin Width", F::kFinWidth, kPlate, kNo, R::kPositive, C::kPitchAcross, true, true},
    {15, "Fin Height", F::kFinHeight, kPlate, kNo, R::kPositive, C::kNone, true, true},
    {16, "Pitch Size, x", F::kPitchAcross, kPlate, kNo, R::kReadOnly, C::kNone, false, false},
    {17, "Pitch Size, y", F::kPitchAlong, kPlate, kNo, R::kReadOnly, C::kNone, false, false},
    {18, "Base Width", F::kBaseWidth, kPlate, kNo, R::kPositive, C::kPitchAcross, true, true},
    {19, "Base Length", F::kBaseLength, kPlate, kNo, R::kPositive, C::kAlongOrFinLength, true, true},
    {20, "Base Thickness", F::kBaseThickness, kPlate, kNo, R::kPositive, C::kNone, true, true},
    {21, "Margin, Left", F::kMarginLeft, kPlate, kNo, R::kPositive, C::kPitchAcross, true, true},
    {22, "Margin, Right", F::kMarginRight, kPlate, kNo, R::kPositive, C::kPitchAcross, true, true},
    {23, "Margin, Front", F::kMarginFront, kPlate, kNo, R::kPositive, C::kAlongOrFinLength, true, true},
    {24, "Margin, Back", F::kMarginBack, kPlate, kNo, R::kPositive, C::kAlongOrFinLength, true, true},
    {25, "Minimum grid cells between plates", F::kCellsBetween, kPlate, kNo, R::kCellsAboveZero, C::kNone, true, false},
    {26, "Minimum grid cells along plate length", F::kCellsLength, kPlate, kNo, R::kCellsAboveZero, C::kNone, true, false},
    {27, "Minimum grid cells along plate height", F::kCellsHeight, kPlate, kNo, R::kCellsAboveZero, C::kNone, true, false},
    {28, "Pins Number, Widthwise", F::kCountAcross, kNo, kPin, R::kCountAboveOne, C::kPitchAcross, true, true},
    {29, "Pins Number, Lengthwise", F::kCountAlong, kNo, kPin, R::kCountAboveOne, C::kPitchAlong, true, true},
    {30, "Pin Width", F::kFinWidth, kNo, kPin, R::kPositive, C::kPitchAcross, true, true},
    {31, "Pin Length", F::kFinLength, kNo, kPin, R::kPositive, C::kPitchAlong, true, true},
    {32, "Pin Height", F::kFinHeight, kNo, kPin, R::kPositive, C::kNone, true, true},
    {33, "Pitch Size, x", F::kPitchAcross, kNo, kPin, R::kReadOnly, C::kNone, false, false},
    {34, "Pitch Size, y", F::kPitchAlong, kNo, kPin, R::kReadOnly, C::kNone, false, false},
    {35, "Base Width", F::kBaseWidth, kNo, kPin, R::kPositive, C::kPitchAcross, true, true},
    {36, "Base Length", F::kBaseLength, kNo, kPin, R::kPositive, C::kAlongOrFinLength, true, true},
    {37, "Base Thickness", F::kBaseThickness, kNo, kPin, R::kPositive, C::kNone, true, true},
    {38, "Margin, Left", F::kMarginLeft, kNo, kPin, R::kPositive, C::kPitchAcross, true, true},
    {39, "Margin, Right", F::kMarginRight, kNo, kPin, R::kPositive, C::kPitchAcross, true, true},
    {40, "Margin, Front", F::kMarginFront, kNo, kPin, R::kPositive, C::kAlongOrFinLength, true, true},
    {41, "Margin, Back", F::kMarginBack, kNo, kPin, R::kPositive, C::kAlongOrFinLength, true, true},
    {42, "Offset, Widthwise", F::kOffsetAcross, kNo, kPin, R::kPositive, C::kPitchAcross, true, true},
    {43, "Offset, Lengthwise", F::kOffsetAlong, kNo, kPin, R::kPositive, C::kPitchAlong, true, true},
    {44, "Minimum grid cells between pins", F::kCellsBetween, kNo, kPin, R::kCellsAboveZero, C::kNone, true, false},
    {45, "Minimum grid cells along pin height", F::kCellsHeight, kNo, kPin, R::kCellsAboveZero, C::kNone, true, false},
}};

double* Field(CHeatSinkPinsLayout& l, SinkField f) {
  switch (f) {
    case F::kFinWidth: return &l.finSize[0];
    case F::kFinLength: return &l.finSize[1];
    case F::kFinHeight: return &l.finSize[2];
    case F::kPitchAcross: return &l.pitchAcross;
    case F::kPitchAlong: return &l.pitchAlong;
    case F::kBaseWidth: return &l.baseWidth;
    case F::kBaseLength: return &l.baseLength;
    case F::kBaseThickness: return &l.baseThickness;
    case F::kMarginLeft: return &l.marginLeft;
    case F::kMarginRight: return &l.marginRight;
    case F::kMarginFront: return &l.marginFront;
    case F::kMarginBack: return &l.marginBack;
    case F::kOffsetAcross: return &l.offsetAcross;
    case F::kOffsetAlong: return &l.offsetAlong;
    default: return nullptr;
  }
}

std::int32_t* Count(CHeatSinkPinsLayout& l, SinkField f) {
  switch (f) {
    case F::kCountAcross: return &l.countAcross;
    case F::kCountAlong: return &l.countAlong;
    case F::kCellsBetween: return &l.minCellsBetween;
    case F::kCellsLength: return &l.minCellsLength;
    case F::kCellsHeight: return &l.minCellsHeight;
    default: return nullptr;
  }
}

bool RunCheck(CHeatSinkPinsLayout& l, SinkCheck check) {
  switch (check) {
    case C::kPitchAcross: return l.UpdatePitchAcross();
    case C::kPitchAlong: return l.UpdatePitchAlong();
    case C::kAlongOrFinLength: return l.IsPlate() ? l.UpdateFinLength() : l.UpdatePitchAlong();
    case C::kNone: return true;
  }
  return true;
}
}  // namespace

std::span<const HeatSinkParam> HeatSinkParams() { return kParams; }

const HeatSinkParam* FindHeatSinkParam(std::int32_t id) {
  for (const HeatSinkParam& p : HeatSinkParams())
    if (p.id == id) return &p;
  return nullptr;
}

double GetHeatSinkValue(const CHeatSinkPinsLayout& layout, SinkField field) {
  auto& l = const_cast<CHeatSinkPinsLayout&>(layout);
  if (const double* v = Field(l, field)) return *v;
  if (const std::int32_t* n = Count(l, field)) return *n;
  return 0.0;
}

bool SetHeatSinkValue(CHeatSinkPinsLayout& layout, const HeatSinkParam& param, double value) {
  if (param.rule == R::kReadOnly || !std::isfinite(value)) return false;
  // The checks change nothing when they fail: only the field itself is put back.
  std::int32_t* n = Count(layout, param.field);
  double* v = Field(layout, param.field);
  const std::int32_t old_count = n != nullptr ? *n : 0;
  const double old_value = v != nullptr ? *v : 0.0;
  if (n != nullptr) {
    const double whole = std::trunc(value);
    const double least = param.rule == R::kCountAboveOne ? 2 : 1;
    const std::int32_t other = param.field == F::kCountAcross ? layout.countAlong
                               : param.field == F::kCountAlong ? layout.countAcross
                                                                : 1;
    if (whole < least || whole * std::max(other, 1) > kMaxParamFinCount) return false;
    *n = static_cast<std::int32_t>(whole);
  } else if (v != nullptr) {
    if (!(value > 0)) return false;
    *v = value;
  } else {
    return false;
  }
  if (!RunCheck(layout, param.check)) {
    if (n != nullptr) *n = old_count;
    if (v != nullptr) *v = old_value;
    return false;
  }
  return true;
}

}  // namespace modeller
