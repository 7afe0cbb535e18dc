// Where a new object is first put (beside the last one, on the remembered side) it often meets a
// side's patch, a fan or the enclosure's walls in a way the component conflict check refuses, and
// the solver would never start on the model it came in with. It is moved, keeping its size and
// its turn, the least distance inside the enclosure to a place where it meets nothing so. An
// object on an enclosure side stays on its side, a part of a board on its board, a data-centre
// unit at its height.
#pragma once

#include <cstdint>

namespace modeller {

class CKelviaDoc;
class CNodeObj;

enum class ClearanceOutcome : std::int8_t {
  kClear,        // it stood clear where it was put
  kMoved,        // it was moved clear
  kNoFreePlace,  // no place within reach is clear: it stays where it was put
};

// `node` is in the document's model tree.
ClearanceOutcome MoveNewObjectClear(CKelviaDoc& doc, CNodeObj& node);

// The status line's text of an insertion that found no clear place ("" for the others).
const char* ClearanceStatusText(ClearanceOutcome outcome);

}  // namespace modeller
