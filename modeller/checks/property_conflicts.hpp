// The property conflict check: objects below the model tolerance, property choices the run type
// cannot honour, too many heat sinks, touching fluid regions of different properties, and
// settings that contradict each other.
#pragma once

#include <cstdint>

#include "modeller/document/settings/model_error_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

class CKelviaDoc;

// The number of conflicts added.
std::int32_t CheckPropertyConflicts(const CPreprocModelData& data, CKelviaDoc& doc, CModelErrorSettings& settings);

}  // namespace modeller
