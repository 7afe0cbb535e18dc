// Objects dragged in the objects manager's tree onto another node: whether the drop copies or
// moves, and the drop itself (the object keeps its place in space, names stay unique among
// siblings, the undo step the drag opened is kept or left to the caller).
#pragma once

namespace modeller {

class CKelviaDoc;
class CNodeObj;

enum TreeDrop : int { kDropRefused = 0, kDropCopies = 1, kDropMoves = 2 };

// A node may be dragged when it has a parent and is not fixed in the tree.
bool CanDragObject(const CNodeObj& node);

// A drag's changes: a whole undo step of the project and, in library mode, a change of the
// library, opened at the drag's start; a drop ends them, a drag without one cancels both.
void BeginTreeDrag(CKelviaDoc& doc);
void CancelTreeDrag(CKelviaDoc& doc);

// Whether the node is a group with an object grid in it or below it.
bool HoldsGridZone(CNodeObj* node);

// `query`: only the answer (the view's cursor), nothing changes. `across` (Ctrl held): a move
// between the model and the project objects (or out of them into the library) instead of a
// copy. The caller began the drag (BeginTreeDrag); a drop that succeeds ends its steps, keeping
// the step of whichever changed; a refused one leaves them to CancelTreeDrag.
int MoveObjectInTree(CKelviaDoc& doc, CNodeObj* source, CNodeObj* target, bool query, bool across);

}  // namespace modeller
