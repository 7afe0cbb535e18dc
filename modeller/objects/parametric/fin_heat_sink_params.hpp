// The numbered parameters of the fin heat sinks, one row an id: the field, the sink type it
// belongs to, its name, the rule a new value must pass and the pitch check that follows.
#pragma once

#include <cstdint>
#include <span>

namespace modeller {

class CHeatSinkPinsLayout;

enum class SinkField : std::int32_t {
  kCountAcross, kCountAlong, kFinWidth, kFinLength, kFinHeight, kPitchAcross, kPitchAlong, kBaseWidth, kBaseLength,
  kBaseThickness, kMarginLeft, kMarginRight, kMarginFront, kMarginBack, kOffsetAcross, kOffsetAlong, kCellsBetween,
  kCellsLength, kCellsHeight
};
enum class SinkRule : std::int32_t { kCountAboveOne, kPositive, kCellsAboveZero, kReadOnly };
enum class SinkCheck : std::int32_t { kNone, kPitchAcross, kPitchAlong, kAlongOrFinLength };

struct HeatSinkParam {
  std::int32_t id;
  const char* name;
  SinkField field;
  bool plate, pin;  // the sink types that answer it
  SinkRule rule;
  SinkCheck check;
  bool offered;   // listed by IsParamSupported (the pitches are read only)
  bool rebuilds;  // the minimum cell counts change no geometry
};

std::span<const HeatSinkParam> HeatSinkParams();
const HeatSinkParam* FindHeatSinkParam(std::int32_t id);
double GetHeatSinkValue(const CHeatSinkPinsLayout& layout, SinkField field);
// Applies the rule and the check; a refused value leaves the layout as it was.
bool SetHeatSinkValue(CHeatSinkPinsLayout& layout, const HeatSinkParam& param, double value);

}  // namespace modeller
