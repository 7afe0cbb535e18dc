// The Solve menu's switches of the document: the model grid's presets (Coarse, Medium, Fine),
// the transient run mode and the flow switch of the expert options.
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

inline constexpr int kGridCoarse = 32980, kGridMedium = 32981, kGridFine = 32982;
inline constexpr int kExpertTransient = 33000, kExpertNoFlow = 33001;

void AddSolveSettingActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done);

}  // namespace modeller
