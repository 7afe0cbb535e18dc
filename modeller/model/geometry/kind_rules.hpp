// Rules between property-set kinds that the pre-processing of the model asks: which pairs of
// kinds cut each other's pieces where they touch, and which sets take solar heat loads.
#pragma once

#include <cstdint>

namespace modeller {

class CModelProps;

// The contact rule of the piece splitting: 1 when an object of the later kind and geometry
// splits an earlier object of the earlier kind and geometry where the two touch, else 0.
std::uint8_t GetKindDrawStyle(std::int32_t later_kind, std::int32_t later_geom, std::int32_t earlier_kind,
                              std::int32_t earlier_geom);

// Whether components with the set take solar loads: the kind's solar flag, or for enclosure wall
// patches, vents and enclosure fans the set's own switch. A vent also hands out its solar
// transmissivity through `transmissivity` (left alone for every other kind). False for null.
bool TakesSolarLoad(const CModelProps* set, double* transmissivity);

}  // namespace modeller
