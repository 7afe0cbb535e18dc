// Tools › "PCB Components Library..." in a scripted run: the board components library dialog as
// the run's dialog, without a window, over the open project and the application's library.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddPcbComponentsLibraryScriptRow(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
