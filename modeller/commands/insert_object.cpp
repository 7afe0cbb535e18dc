#include "modeller/commands/insert_object.hpp"

#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

bool InsertNewObject(CKelviaDoc& doc, Ref<CNodeObj> object) {
  if (!object) return false;
  // Into the library object in edit it is the library's change.
  doc.BeginPlaceStep();
  if (!doc.PlaceNewObject(object.get())) {
    doc.EndPlaceStep(false);
    return false;
  }
  doc.MarkPlaceModified();
  doc.EndPlaceStep(true);
  doc.HoldUpdates();
  doc.SetCurrentObject(object.get(), true, true, true);
  doc.NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  doc.ReleaseUpdates(true);
  return true;
}

}  // namespace modeller
