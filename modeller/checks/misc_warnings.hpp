// The miscellaneous warnings: what does not stop a run but usually points to an input error
// (objects thinner than 100 nm, gauge pressures on openings, a flow regime the model's estimate
// contradicts, settings that do not fit together). Each is a warning carrying its whole message.
#pragma once

#include <cstdint>

#include "modeller/document/settings/model_error_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

class CKelviaDoc;

// The number of warnings added. Rounds the global pressure to 7 significant digits first.
std::int32_t CheckMiscellaneous(const CPreprocModelData& data, CKelviaDoc& doc, CModelErrorSettings& settings);
// Whether CheckMiscellaneous would round the global pressure.
bool MiscellaneousRoundsPressure(const CKelviaDoc& doc);

}  // namespace modeller
