// Property records of the plate-like elements a project starts with (openings, fans, wall
// patches, plates) and of heat sources, registered with the property sets' per-kind hooks.
#pragma once

namespace modeller {

void RegisterSurfaceRecordWriters();

}  // namespace modeller
