// The user libraries' file rows (New, Open, Close, Save, Save As of the objects, board components
// and materials libraries), carried out by their managers.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddLibraryActions(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
