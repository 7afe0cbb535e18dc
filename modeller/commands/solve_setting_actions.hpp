// The Solve menu's switches of the document: the model grid's presets (Coarse, Medium, Fine),
// the transient run mode and the flow switch of the expert options.
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {

using cmd::kExpertNoFlow;
using cmd::kExpertTransient;
using cmd::kGridCoarse;
using cmd::kGridFine;
using cmd::kGridMedium;

void AddSolveSettingActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done);

}  // namespace modeller
