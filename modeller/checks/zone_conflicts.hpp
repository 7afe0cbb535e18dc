// The grid-zone pass of the component conflict check: objects a zone cannot resolve (its
// boundary would cut them), and zones that tangle (two incompatible zones and a third involved).
#pragma once

#include <cstdint>

#include "modeller/document/settings/model_error_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

// Whether two zone boxes may stand together: nested, apart, or one of them a package's zone.
bool ZonesCompatible(const CPreprocGrid& a, const CPreprocGrid& b, double tol);
// Whether the zone's boundary leaves the object whole (the model's own zone takes everything).
bool ZoneAcceptsObject(const CPreprocGrid& zone, const CPreprocObj& object, const CNodeObj* model_root, double tol);
// Every finding is counted; the pass runs with at least three grid boxes.
std::int32_t CheckZoneConflicts(const CPreprocModelData& data, CModelErrorSettings& settings);

}  // namespace modeller
