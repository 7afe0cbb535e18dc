// The built-in units table "Default units table": 26 quantities, each unit's scale and offset
// the exact double the converter has always held (the foot is 0.30479999999999996, one unit in
// the last place below the double nearest 0.3048), so files written from it compare equal.
#pragma once

#include "table/units_table.hpp"

namespace unitra {

inline constexpr std::string_view kDefaultUnitsTableName = "Default units table";

// Resets the table to the built-in one, every unit index 0.
void LoadDefaultUnitsTable(TUnitsTable& table);

}  // namespace unitra
