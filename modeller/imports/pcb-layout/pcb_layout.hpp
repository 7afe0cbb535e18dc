// PCB layout files (".pcbl"): a small keyword text naming the units of its numbers, one board
// (a plate or a solid) and the rectangular components on it. The reader checks the grammar;
// the import turns the layout into one new group among the project objects.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/units/units_table.hpp"

namespace modeller {

class CKelviaDoc;

struct PcbLayoutFileBoard {
  std::string name;
  std::int32_t kind = 0;  // 1 PLATE, 0 SOLID
  std::array<double, 7> values{};  // size x, size y, thickness, power, conductivity x, y, z
};

struct PcbLayoutFileComponent {
  std::string name;
  // x1, x2, y1, y2, height, power, conductivity x, y, z, attachment plate conductivity
  std::array<double, 10> values{};
};

struct PcbLayoutFileData {
  double formatVersion = 0;
  PcbLayoutFileBoard boardRecord;
  std::vector<PcbLayoutFileComponent> componentRecords;
  std::vector<std::pair<std::string, std::string>> unitPairs;  // quantity, unit
};

// 0 read, 2 the text breaks the grammar (out is then left empty).
int ReadPcbLayoutText(std::string_view text, PcbLayoutFileData& out);
// 0 read, 1 the file cannot be opened (or is far too large for a layout), 2 a syntax error.
int ReadPcbLayoutFile(const std::string& path, PcbLayoutFileData& out);
// The unit the layout names for a units-table category (category and unit names without case),
// or null.
const common::CUnitDef* FindLayoutUnit(const PcbLayoutFileData& layout, const common::CUnitsTable& units,
                                       int category);
// The import's messages, shown as they stand.
inline constexpr const char* kMsgInvalidLayoutFile = "Invalid PCB layout file";
inline constexpr const char* kMsgInvalidLayoutUnits = "Invalid units specification";
inline constexpr const char* kMsgInvalidComponentPosition = "Invalid component position";
// Begins the message for a number outside its field's range, which goes on naming the board or
// component, the field and the value in SI.
inline constexpr const char* kMsgLayoutValueOutOfRange = "Value out of range in the PCB layout file";

// The import of a chosen file: one of the messages above (nothing added) and false; else the group
// named after the file is added to the project objects as one undo step and made current, unless
// the project's reader would refuse it once saved (kMsgImportRefused, naming the file and the value).
bool BuildPcbLayoutGroup(CKelviaDoc& doc, const std::string& path);

}  // namespace modeller
