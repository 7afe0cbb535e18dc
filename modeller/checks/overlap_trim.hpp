// Trimming the later of two overlapping parts back to the earlier one's face: the repair the
// Model Check window and the "trim" script line offer for component conflicts that no other
// repair answers (parts of an imported board drawn into one another). The later part gives up
// the least of itself; a part standing on a board keeps its foot on the board, so it is never
// cut across the board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "modeller/checks/model_error.hpp"

namespace modeller {

using common::TBox3D;

class CKelviaDoc;
class CNodeObj;

struct TrimCut {
  TBox3D box;         // what is left of the later part
  int axis = -1;      // the axis cut across
  bool upper = true;  // the later part's upper face moved down (else its lower face up)
};

// The later box cut back to a face of the earlier along one of `axes` (bit a for axis a): of the
// cuts that leave more than `tol` of the later part, the one that keeps most of it (on a tie the
// lower axis, the upper face first). None when the boxes do not overlap by more than `tol` on
// every axis, or when no allowed cut leaves anything.
std::optional<TrimCut> TrimToFace(const TBox3D& later, const TBox3D& earlier, unsigned axes, double tol);

// The object a conflict's path names the part of: its nearest parametric ancestor (a package's
// body is the package's), else the object itself; null when the path names nothing.
CNodeObj* ConflictPart(CKelviaDoc& doc, const std::string& path);

struct TrimReport {
  int trimmed = 0;
  std::vector<std::string> lines;  // one per pair trimmed or left, for the user and the log
};

// Each conflict's later part (its first path) trimmed to the earlier's face, in the active
// container, as one undo step; a pair already apart (an earlier trim answered it), a conflict
// with the enclosure or a grid zone and a pair no cut answers are said and left. `tol` is the
// check's own (what counts as an overlap).
TrimReport TrimConflictingParts(CKelviaDoc& doc, const std::vector<const CComponentConflict*>& conflicts, double tol);

}  // namespace modeller
