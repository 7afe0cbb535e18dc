// Tools › "Data Center Library..." in a scripted run: the data-centre library dialog as the run's
// dialog, without a window, over the application's data-centre libraries.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddDCLibraryScriptRow(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
