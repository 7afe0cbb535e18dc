// A form's control bound to one field of a property set by its row: the text it shows (the value
// in the current unit of the field's category), the unit beside it, and a typed text checked
// against the field's range before it is stored in SI. The property dialogs bind their fields
// through this instead of converting and checking each value by hand.
#pragma once

#include <string>

#include "common/units/units_table.hpp"
#include "modeller/model/props/field_table.hpp"

namespace modeller {

// The current unit's name of the field's category; empty for a field without one.
std::string FieldUnitName(const PropField& field, const common::CUnitsTable& units);
// The field's value as the control shows it; empty for an inner set.
std::string FieldText(const PropField& field, const CModelProps& set, const common::CUnitsTable& units);

struct FieldEdit {
  bool stored = false;
  std::string message;  // why the text was refused (the program's range texts, the limit in the unit shown)
};
// Reads a typed value (in the current unit) into the field; nothing changes when it is refused.
FieldEdit StoreFieldText(const PropField& field, CModelProps& set, const std::string& text,
                         const common::CUnitsTable& units);

}  // namespace modeller
