// The component conflict check over the pre-processed model: pairs of objects whose kinds may
// not overlap or touch, and objects outside the enclosure. Each conflict is a component conflict
// finding naming both parties by path.
#pragma once

#include <cstdint>

#include "modeller/document/settings/model_error_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

// True when the two may stand as they are; `later` comes after `earlier` in the walk.
bool CheckObjectPair(const CPreprocObj& later, const CPreprocObj& earlier, double tolerance);

// The number of conflicts counted: object pairs that were added (a pair already named is not
// counted again), and every object outside the enclosure. 0 at once without a path root.
std::int32_t CheckComponentConflicts(const CPreprocModelData& data, CModelErrorSettings& settings);

}  // namespace modeller
