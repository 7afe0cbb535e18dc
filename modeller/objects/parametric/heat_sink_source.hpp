// What the grid generator reads of the heat sinks: the sink a fin or pin belongs to, its
// pitches, minimum cells and the grid axes of its own x, y and z.
#pragma once

#include "modeller/grid/gen/heat_sink_rule.hpp"

namespace modeller {

class CFinHeatSinkSource : public IHeatSinkSource {
 public:
  bool FindHeatSink(const CPreprocObj& object, HeatSinkInfo& out) const override;
};

const IHeatSinkSource& FinHeatSinkSource();

}  // namespace modeller
