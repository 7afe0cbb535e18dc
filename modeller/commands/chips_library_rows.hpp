// Tools › "IC Packages" in a scripted run: the IC package library dialog as the run's dialog,
// without a window, over the application's libraries.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddChipsLibraryScriptRow(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
