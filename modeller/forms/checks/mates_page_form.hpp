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

}  // namespace modeller
