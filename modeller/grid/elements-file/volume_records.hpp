// Property records of volume elements in the elements file, registered with the property sets'
// per-kind hooks.
#pragma once

#include <cstdint>

namespace modeller {

class CDependentPropImpl;
class CElementsFile;

// A dependent value as a table: all its points, or one point (0, constant) for a constant or
// when only the constant is asked for. Values are written times `scale` minus `offset`.
void WriteDependentTable(CElementsFile& file, const CDependentPropImpl& value, bool constant_only, const char* count_name,
                         const char* argument_name, const char* value_name, double offset = 0.0, double scale = 1.0);

class CProps_PVR;

// The PLATE property lines of a plate on a face of a porous volume normal to `normal_axis`.
void WritePorousBoundaryPlate(CElementsFile& file, const CProps_PVR& volume, int normal_axis);

// The records of solid blocks (SOLID), porous volumes (POROUS), PCM blocks (PCM) and fluid
// regions (REGION).
void RegisterVolumeRecordWriters();

}  // namespace modeller
