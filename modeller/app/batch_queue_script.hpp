// The batch queue as the scripted run reaches it ("command 32770"): the queue window's form
// opens as the run's dialog without a window; "press ID" runs its own buttons (Add, Rename,
// Remove, Remove All) and the application's (New, Open, Save, Save As, Start, Continue), "check
// 11060" sets the network switch, "choose 179 N" answers Stop's question (1 go on, 2 skip, 3 stop
// the batch) as the next batch's first item runs, and "press 2" closes it with the window's questions. A started
// batch runs to its end before the line returns.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddBatchQueueScriptRows(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
