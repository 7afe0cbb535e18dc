// The scripted run's composite-object constructors (32780-32784): the row puts an empty group into
// the model and opens the constructor's form over it as the script's dialog, its default object
// built at once; `field`, `check`, `choose` and `press 10017` rebuild it, `press 1` keeps it and
// `press 2` takes the group out again (the document's close of a construction either way).
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddConstructorScriptRows(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
