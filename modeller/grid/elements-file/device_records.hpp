// Property records of contact resistances (PLATE), thermoelectric coolers (TEC), resistor
// networks (DELPHI) and sub-model outputs (SBDOUT), registered with the property sets'
// per-kind hooks.
#pragma once

namespace modeller {

void RegisterDeviceRecordWriters();

}  // namespace modeller
