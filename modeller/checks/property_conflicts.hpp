// The property conflict check: objects below the model tolerance, property choices the run type
// cannot honour, filter, via and board sizes that contradict their sets, too many heat sinks,
// touching fluid regions of different properties, settings that contradict each other and a
// power the solver elements lose.
#pragma once

#include <cstdint>

#include "modeller/document/settings/model_error_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

class CKelviaDoc;
class CSolvElemsContainer;

// The number of conflicts added. With `elements` (the document's solver elements as they stand)
// a model without other conflicts also has its power compared with theirs.
std::int32_t CheckPropertyConflicts(const CPreprocModelData& data, CKelviaDoc& doc, CModelErrorSettings& settings,
                                    const CSolvElemsContainer* elements = nullptr);

}  // namespace modeller
