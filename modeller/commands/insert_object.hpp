// The steps every insertion of a new object shares: one undo step around the new-object
// placement; refused, the object goes and the step closes uncommitted; accepted, the step is
// committed, the project marked changed and the object made current.
#pragma once

#include <functional>

#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CKelviaDoc;

// False when the placement refused the object (its own message was shown).
// `placed` (when given) completes the object once its place is known, within the same step.
bool InsertNewObject(CKelviaDoc& doc, Ref<CNodeObj> object, const std::function<void(CNodeObj&)>& placed = {});

// A new object that conflicts where it was put is moved clear; where no place is clear the status
// line and the log say so.
void ClearNewObject(CKelviaDoc& doc, CNodeObj& object);

}  // namespace modeller
