#include "modeller/forms/library-sync/sync_dialog_hook.hpp"

#include "modeller/document/app/model_services.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

bool OpenSyncDialog(CKelviaDoc& doc, int follow_up, std::function<void()> then) {
  const ModelServices::SyncDialogOpener& open = doc.App().Services().syncDialog;
  return open ? open(doc, follow_up, std::move(then)) : false;
}

}  // namespace modeller
