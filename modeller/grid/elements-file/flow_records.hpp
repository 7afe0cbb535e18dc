// Property records of the flow-resistance faces: vents (VENT) and perforated plates (PERF),
// registered with the property sets' per-kind hooks.
#pragma once

namespace modeller {

void RegisterFlowRecordWriters();

}  // namespace modeller
