#include "modeller/commands/insert_object.hpp"

#include "modeller/checks/new_object_clearance.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

void ClearNewObject(CKelviaDoc& doc, CNodeObj& object) {
  const ClearanceOutcome outcome = MoveNewObjectClear(doc, object);
  if (outcome != ClearanceOutcome::kNoFreePlace) return;
  const std::string text = ClearanceStatusText(outcome);
  doc.App().AppendLog(text + ": " + object.GetName());
  if (doc.App().showStatusText) doc.App().showStatusText(text);
}

bool InsertNewObject(CKelviaDoc& doc, Ref<CNodeObj> object, const std::function<void(CNodeObj&)>& placed) {
  if (!object) return false;
  // Into the library object in edit it is the library's change.
  CCommit commit = doc.Commit(CommitKind::kEdit, "Insert");
  if (!doc.PlaceNewObject(object.get())) return false;  // nothing staged: the commit closes
  if (placed) placed(*object);
  ClearNewObject(doc, *object);
  commit.Stage(Change::kInserted);
  doc.HoldUpdates();
  doc.SetCurrentObject(object.get(), true, true, true);
  commit.Push();
  doc.ReleaseUpdates(true);
  return true;
}

}  // namespace modeller
