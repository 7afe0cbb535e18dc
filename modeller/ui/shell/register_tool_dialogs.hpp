// The tool dialogs the document's rows reach through their hooks (Selected Move, ...), registered
// at the program's start over the application object and taken away before it goes.
#pragma once

namespace modeller {

class CAppObj;

void RegisterToolDialogs(CAppObj& app);
void UnregisterToolDialogs(CAppObj& app);

}  // namespace modeller
