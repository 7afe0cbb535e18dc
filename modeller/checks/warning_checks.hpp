// The checks that are not about properties: closely spaced object boundaries inside the grid
// zones, broken mates, and the solar settings.
#pragma once

#include <cstdint>

#include "modeller/document/settings/model_error_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

class CKelviaDoc;

// Boundary pairs of every zone (the root left out) closer than the threshold; the number found.
// 0 unless the document is ready.
// Without conflicts it first sets the automatic reference size from the model's extent.
std::int32_t CheckCloselySpaced(const CPreprocModelData& data, CKelviaDoc& doc, CModelErrorSettings& settings);
// Whether CheckCloselySpaced may change the reference size (whatever the conflicts).
bool CloselySpacedMaySetRefSize(const CKelviaDoc& doc);
// Mating groups whose object is gone are removed (undoable edits); every mate that is not
// satisfied is a warning. The number of warnings.
std::int32_t CheckMates(CKelviaDoc& doc, CModelErrorSettings& settings);
// Whether CheckMates would remove a group or drop a mate.
bool MatesNeedPurging(const CKelviaDoc& doc);
// Solar loading and heat transfer on with no sun direction: a property conflict of code 5, and
// false; true otherwise.
bool CheckSolarSettings(CKelviaDoc& doc, CModelErrorSettings& settings);

}  // namespace modeller
