// The Solve menu's switches on the document: the grid presets of the model's own grid, the
// transient and no-flow switches, and their checked and enabled states.
#pragma once

#include <cstdint>

#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

// 0 coarse, 1 medium, 2 fine on the model's grid settings; the views and grid hear 0x40400.
// False without a model or its grid settings.
bool SetGridPreset(CKelviaDoc& doc, std::int32_t preset);
// Checked: the automatic grid is on with that preset.
bool IsGridPresetChecked(const CKelviaDoc& doc, std::int32_t preset);

// Steady becomes transient and back; any other run mode stays.
void ToggleTransient(CKelviaDoc& doc);
// Flow on and off, except for the medium that has none to switch (type 3).
bool CanToggleNoFlow(const CKelviaDoc& doc);
void ToggleNoFlow(CKelviaDoc& doc);
bool IsNoFlowChecked(const CKelviaDoc& doc);

}  // namespace modeller
