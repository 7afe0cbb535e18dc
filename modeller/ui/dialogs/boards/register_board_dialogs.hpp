// The board kinds' dialog windows as their kinds' hooks: 32798, a double click and a script's
// `edit` reach the same form.
#pragma once

namespace modeller {

class CAppObj;

void RegisterBoardDialogs(CAppObj& app);
void UnregisterBoardDialogs(CAppObj& app);

}  // namespace modeller
