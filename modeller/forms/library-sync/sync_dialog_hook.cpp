#include "modeller/forms/library-sync/sync_dialog_hook.hpp"

namespace modeller {

namespace {
SyncDialogOpener& Opener() {
  static SyncDialogOpener opener;
  return opener;
}
}  // namespace

void SetSyncDialogOpener(SyncDialogOpener opener) { Opener() = std::move(opener); }

bool OpenSyncDialog(CKelviaDoc& doc, int follow_up, std::function<void()> then) {
  return Opener() ? Opener()(doc, follow_up, std::move(then)) : false;
}

}  // namespace modeller
