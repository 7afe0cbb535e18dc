#include "modeller/studies/param_property_table.hpp"

#include <algorithm>
#include <array>

#include "modeller/model/props/model_props.hpp"

namespace modeller {

namespace {

namespace u = unit_categories;

// The numbers are stored in projects: never renumbered. 7-12 and 62-76 belong to the property
// sets and are read from their rows.
const std::array<StudyParamRow, 56> kComponentRows{{
    {0, "X Position", u::kLength, false},
    {1, "Y Position", u::kLength, false},
    {2, "Z Position", u::kLength, false},
    {3, "dx Size", u::kLength, false},
    {4, "dy Size", u::kLength, false},
    {5, "dz Size", u::kLength, false},
    {6, "Enable/Disable Object", u::kNone, false},
    {13, "Number of Fins", u::kNone, true},
    {14, "Fin Width", u::kLength, false},
    {15, "Fin Height", u::kLength, false},
    {16, "Pitch Size, x", u::kLength, false},
    {17, "Pitch Size, y", u::kLength, false},
    {18, "Base Width", u::kLength, false},
    {19, "Base Length", u::kLength, false},
    {20, "Base Thickness", u::kLength, false},
    {21, "Margin, Left", u::kLength, false},
    {22, "Margin, Right", u::kLength, false},
    {23, "Margin, Front", u::kLength, false},
    {24, "Margin, Back", u::kLength, false},
    {25, "Minimum grid cells between plates", u::kNone, true},
    {26, "Minimum grid cells along plate length", u::kNone, true},
    {27, "Minimum grid cells along plate height", u::kNone, true},
    {28, "Pins Number, Widthwise", u::kNone, true},
    {29, "Pins Number, Lengthwise", u::kNone, true},
    {30, "Pin Width", u::kLength, false},
    {31, "Pin Length", u::kLength, false},
    {32, "Pin Height", u::kLength, false},
    {33, "Pitch Size, x", u::kLength, false},
    {34, "Pitch Size, y", u::kLength, false},
    {35, "Base Width", u::kLength, false},
    {36, "Base Length", u::kLength, false},
    {37, "Base Thickness", u::kLength, false},
    {38, "Margin, Left", u::kLength, false},
    {39, "Margin, Right", u::kLength, false},
    {40, "Margin, Front", u::kLength, false},
    {41, "Margin, Back", u::kLength, false},
    {42, "Offset, Widthwise", u::kLength, false},
    {43, "Offset, Lengthwise", u::kLength, false},
    {44, "Minimum grid cells between pins", u::kNone, true},
    {45, "Minimum grid cells along pin height", u::kNone, true},
    {46, "Number of Fins", u::kNone, true},
    {47, "Minimum grid cells between fins", u::kNone, true},
    {48, "Minimum grid cells along fin diameter", u::kNone, true},
    {49, "dx Size", u::kLength, false},
    {50, "dy Size", u::kLength, false},
    {51, "dz Size", u::kLength, false},
    {52, "Wall Thickness", u::kLength, false},
    {53, "Number of Components, x", u::kNone, true},
    {54, "Number of Components, y", u::kNone, true},
    {55, "Number of Components, z", u::kNone, true},
    {56, "Component Size, x", u::kLength, false},
    {57, "Component Size, y", u::kLength, false},
    {58, "Component Size, z", u::kLength, false},
    {59, "Pitch Size, x", u::kLength, false},
    {60, "Pitch Size, y", u::kLength, false},
    {61, "Pitch Size, z", u::kLength, false},
}};

const std::vector<StudyParamRow>& Table() {
  static const std::vector<StudyParamRow> table = JoinParamRows(kComponentRows, &GetKindParams, kPropsKindCount);
  return table;
}

const StudyParamRow* RowOf(std::int32_t id) {
  const auto& table = Table();
  if (id < 0 || static_cast<std::size_t>(id) >= table.size()) return nullptr;
  const StudyParamRow& row = table[static_cast<std::size_t>(id)];
  return row.id < 0 ? nullptr : &row;
}

}  // namespace

std::span<const StudyParamRow> ComponentParamRows() { return kComponentRows; }

std::vector<StudyParamRow> JoinParamRows(std::span<const StudyParamRow> components,
                                         const std::function<std::span<const ParamRow>(std::int32_t)>& kind_rows,
                                         std::int32_t kind_count) {
  std::vector<StudyParamRow> table;
  const auto place = [&table](const StudyParamRow& row) {
    if (row.id < 0) return;
    const auto at = static_cast<std::size_t>(row.id);
    if (at >= table.size()) table.resize(at + 1);
    if (table[at].id < 0) table[at] = row;
  };
  for (const StudyParamRow& row : components) place(row);
  for (std::int32_t kind = 0; kind < kind_count; ++kind)
    for (const ParamRow& row : kind_rows(kind)) place({row.id, row.name, row.unit, false});
  return table;
}

std::int32_t ParamPropertyEnd() { return static_cast<std::int32_t>(Table().size()); }

bool IsParamPropertyId(std::int32_t id) { return RowOf(id) != nullptr; }

std::string GetParamPropertyName(std::int32_t id) {
  const StudyParamRow* row = RowOf(id);
  return row != nullptr ? row->name : "(undefined)";
}

std::int32_t GetParamPropertyType(std::int32_t id) {
  const StudyParamRow* row = RowOf(id);
  return row != nullptr ? row->unit : u::kNone;
}

bool IsParamPropertyInteger(std::int32_t id) {
  const StudyParamRow* row = RowOf(id);
  return row != nullptr && row->whole;
}

bool IsParamPropertyType(std::int32_t category) {
  const auto& table = Table();
  return std::any_of(table.begin(), table.end(),
                     [category](const StudyParamRow& row) { return row.id >= 0 && row.unit == category; });
}

}  // namespace modeller
