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

// Whether the node is a group with an object grid in it or below it.
bool HoldsGridZone(CNodeObj* node);

// `query`: only the answer (the view's cursor), nothing changes. `across` (Ctrl held): a move
// between the model and the project objects instead of a copy. The caller opened a whole undo
// step at the drag's start; a drop that succeeds ends it kept, a refused one leaves it to the
// caller to drop.
int MoveObjectInTree(CKelviaDoc& doc, CNodeObj* source, CNodeObj* target, bool query, bool across);

}  // namespace modeller
