// The main window's rows whose handlers come with later windows: every bar button and every
// menu row no table of the registry answers gets one (a button's with its tip, a menu row's with
// its label), so that each shows, disabled, rather than missing.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

// Adds to `waiting` the rows `registry` lacks; a row `waiting` has already is not added again.
void AddWaitingRows(actions::ActionTable& waiting, const actions::ActionRegistry& registry);

}  // namespace modeller
