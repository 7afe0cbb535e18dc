// How the objects library's commands reach the synchronisation dialog of the window layer: the
// opener of the document's program (its services'), which the window layer installs.
#pragma once

#include <functional>

namespace modeller {

class CKelviaDoc;

// False without an opener (a run without windows).
bool OpenSyncDialog(CKelviaDoc& doc, int follow_up, std::function<void()> then);

}  // namespace modeller
