// How the objects library's commands reach the synchronisation dialog of the window layer.
#pragma once

#include <functional>

namespace modeller {

class CKelviaDoc;

// Opens the dialog for `follow_up` (a code of sync_follow_ups); `then` runs when it closes, by
// OK or Cancel (not when an emptied project closed it). True when it opened; false when there
// is nothing to synchronise (the caller then runs its command at once).
using SyncDialogOpener = std::function<bool(CKelviaDoc& doc, int follow_up, std::function<void()> then)>;
void SetSyncDialogOpener(SyncDialogOpener opener);
// False without a registered opener (a run without windows).
bool OpenSyncDialog(CKelviaDoc& doc, int follow_up, std::function<void()> then);

}  // namespace modeller
