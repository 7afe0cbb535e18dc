// The Mates page of the Model Check window without a window: the document's mating groups as
// rows, each with its mated objects, marked intact or broken and filtered by a search text (names,
// or paths when the text holds "/") and by "&Broken only".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modeller {

class CKelviaDoc;
class CNodeObj;

struct MateRow {
  std::string name;
  const CNodeObj* node = nullptr;
  std::int32_t axis = -1;  // 0 x, 1 y, 2 z
  std::int32_t side = 0;
  double coordinate = 0.0;  // m, in the document's frame
  bool intact = true;
  bool matched = false;
  std::int32_t groupIndex = 0;
  std::int32_t entryIndex = -1;  // -1 for a group's anchor
};

struct MateGroupRow : MateRow {
  std::vector<MateRow> mates;  // the mated objects the filter keeps
};

struct MatesPage {
  std::vector<MateGroupRow> groups;
  bool anyBroken = false;  // "&Mate All" is enabled
};

MatesPage BuildMateGroups(CKelviaDoc& doc, const std::string& search, bool broken_only);

// Ordered by a column: 0 the names ignoring case, 1 the axes, 2 the coordinates; 3 (the
// distance) leaves the order as it is. A group's mates keep their own order.
void SortMateRows(std::vector<MateGroupRow>& rows, int column, bool ascending);
void SortMateRows(std::vector<MateRow>& rows, int column, bool ascending);

// "&Mate All" (group -1) and "Mate &Selected": the matings applied again, one undo step; false
// when there was nothing to apply.
bool ReapplyMating(CKelviaDoc& doc, std::int32_t group);
// "&Delete": the mate of the group, or the whole group with entry -1; false when neither exists.
bool DeleteMating(CKelviaDoc& doc, std::int32_t group, std::int32_t entry);
// The object a double click makes current, while it still belongs to the model; else null.
CNodeObj* RowObject(CKelviaDoc& doc, const MateRow& row);

}  // namespace modeller
