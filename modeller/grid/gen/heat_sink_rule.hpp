// Heat sinks' own minimum cells across and along their fins and pins and between neighbouring
// fins: a rule wrapped around one fragment and grid axis that raises the generator's minimums
// and gives them back when it ends.
#pragma once

#include <cstdint>

#include "modeller/grid/gen/approximation.hpp"

namespace modeller {

// What the rule reads of a heat sink that holds an object.
struct HeatSinkInfo {
  const void* heat_sink = nullptr;  // identity of the heat sink
  bool radial = false;
  // Plate-fin and pin-fin heat sinks.
  std::int32_t layout_kind = 0;  // 0 plate fins, 1 pin fins
  std::int32_t cells_between = -1, cells_height = -1, cells_length = -1;
  double pitch_x = 0.0, pitch_y = 0.0;
  // Radial heat sinks.
  double fin_diameter = 0.0, fin_gap = 0.0;
  std::int32_t cells_between_fins = -1, cells_diameter = -1;
  // The grid axes of the heat sink's local x, y and z.
  std::int32_t ax = 0, ay = 1, az = 2;
};

// The heat sinks of the model (the parametric objects answer; none without them).
class IHeatSinkSource {
 public:
  // The heat sink whose fin or pin (a solid block) the object may be; for a radial heat sink,
  // any solid block directly in it (the rule checks the fin diameter).
  virtual bool FindHeatSink(const CPreprocObj& object, HeatSinkInfo& out) const = 0;

 protected:
  ~IHeatSinkSource() = default;
};

// The kinds above register their source at start-up; the grid asks every registered one in turn
// (null while none is registered).
void AddHeatSinkSource(const IHeatSinkSource* source);
const IHeatSinkSource* RegisteredHeatSinks();

class CHeatSinkCellRule {
 public:
  CHeatSinkCellRule(const IHeatSinkSource* source, double tolerance) : source_(source), tolerance_(tolerance) {}
  CHeatSinkCellRule(const CHeatSinkCellRule&) = delete;
  CHeatSinkCellRule& operator=(const CHeatSinkCellRule&) = delete;
  ~CHeatSinkCellRule() { End(); }

  void Begin(const CApproxFragment* fragment, int axis, std::int32_t& channel, std::int32_t& solid);
  void End();
  bool TryChannel(const CApproxFragment* other);
  bool TakeChannelOnce();
  std::int32_t GetChannelCells() const;
  bool Found() const { return found_; }

 private:
  bool IsFin(const CApproxFragment* fragment, HeatSinkInfo& info) const;

  const IHeatSinkSource* source_;
  double tolerance_;
  bool found_ = false;
  HeatSinkInfo info_;
  int axis_ = 0;
  const CApproxFragment* fragment_ = nullptr;
  bool applied_ = false, taken_ = false;
  std::int32_t* channel_ = nullptr;
  std::int32_t* solid_ = nullptr;
  std::int32_t saved_channel_ = 0, saved_solid_ = 0;
};

}  // namespace modeller
