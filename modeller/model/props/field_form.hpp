// A form's control bound to one field of a property set by its row: the caption and the unit
// beside it, the text it shows (the value in the current unit of the field's category), and a
// typed value checked against the field's one range, the range the project reader holds stored
// records to, before it is stored in SI. The property dialogs, the scripted `field` and `param`
// lines take their limits from here, so a value any of them takes opens again.
#pragma once

#include <optional>
#include <string>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/model/props/field_table.hpp"

namespace modeller {

// The row of `member` among the set's (a form binds its controls by them); a missing row is the
// form's mistake and throws std::logic_error.
const PropField& FieldRow(const CModelProps& set, const char* member);
// The row that keeps the member at `member` of the set (a form that reaches its members through
// the kind's accessors); std::logic_error when none does.
const PropField& FieldRowAt(const CModelProps& set, const void* member);
// The row a parameter of the set is kept in, an inner heat source's included; null for none.
const PropField* ParamFieldRow(const CModelProps& set, std::int32_t id);

// The current unit's name of the field's category; empty for a field without one.
std::string FieldUnitName(const PropField& field, const common::CUnitsTable& units);
// The field's value as the control shows it; empty for an inner set.
std::string FieldText(const PropField& field, const CModelProps& set, const common::CUnitsTable& units);

// The range a value may be typed in: the reader's range of the field, narrowed to the dialogs'
// own bound where the row has one, each end taken or refused itself.
struct TypedRange {
  double min, max;
  bool aboveMin, belowMax;  // the end itself is refused
};
TypedRange FieldTypedRange(const PropField& field);

// The limit a value in SI breaks (none when it may be typed).
struct FieldLimit {
  common::LimitCheck check;
  double limit;  // SI
};
std::optional<FieldLimit> BrokenFieldLimit(const PropField& field, double si);
// The program's limit text with the limit in the category's current unit ("Please enter a
// number less than or equal to 1e+07.").
std::string FieldLimitText(const PropField& field, const FieldLimit& broken, const common::CUnitsTable& units);

struct FieldEdit {
  bool stored = false;
  std::string message;  // why the text was refused (the program's range texts, the limit in the unit shown)
};
// Reads a typed value (in the current unit) into the field; nothing changes when it is refused.
FieldEdit StoreFieldText(const PropField& field, CModelProps& set, const std::string& text,
                         const common::CUnitsTable& units);

}  // namespace modeller
