#include "modeller/commands/insert_object.hpp"

#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

bool InsertNewObject(CKelviaDoc& doc, Ref<CNodeObj> object) {
  if (!object) return false;
  doc.BeginHistoryStep(false);
  if (!doc.PlaceNewObject(object.get())) {
    doc.EndHistoryStep(false);
    return false;
  }
  doc.EndHistoryStep(true);
  doc.SetModifiedFlag(true);
  doc.HoldUpdates();
  doc.SetCurrentObject(object.get(), true, true, true);
  doc.NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  doc.ReleaseUpdates(true);
  return true;
}

}  // namespace modeller
