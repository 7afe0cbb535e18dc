// Links between elements that need the finished marks: mass sources to the solids behind them,
// their REGION and their inlets; heat-source and fan gauges to HOLE elements.
#pragma once

#include "marking/volume_marking.hpp"

namespace solver {

void Link_MsrcSides(CodeField idCell);
void Link_MsrcInlets();
void Link_HsrcGauges();
// Each fan gauge of the current block names a HOLE: iGauge_FAN gets its list entry (code 38).
void Link_FanGauges();

}  // namespace solver
