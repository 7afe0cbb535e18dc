// A value a dialog would not take, as a value: the message the user is shown (its number and its
// text, the limit already in the unit on screen) and the control that takes the focus. The
// window shows it and selects the control's text; a script logs it and fails its line.
#pragma once

#include <optional>
#include <string>

namespace common {
class CUnitsTable;
}

namespace modeller {

struct Refusal {
  int message = 0;
  std::string text;
  int control = 0;
};
using Check = std::optional<Refusal>;

// The fixed texts the dialogs show by number; empty for a number the program has no text for.
std::string FormMessageText(int id);

namespace form_messages {
inline constexpr int kNotBelow = 441, kAbove = 443, kNotAbove = 445, kBelow = 447;
inline constexpr int kGreaterThanZero = 476, kNotNegative = 478, kNotANumber = 515, kNotAnExpression = 1218;
inline constexpr int kTableArgumentNegative = 1489, kTableValueNotPositive = 1490;
inline constexpr int kTimeNegative = 1543, kTimeStepNotPositive = 1558;  // a time step curve's points
}  // namespace form_messages

// The limit checks: nothing when the value passes, else the refusal with the limit shown in the
// category's current unit (`category` -1 or no table: as is; `difference`: the unit's offset left
// out, for a temperature range).
struct LimitField {
  const common::CUnitsTable* units = nullptr;
  int category = -1;
  int control = 0;
  bool difference = false;
};
Check ValidateNotBelow(double value, double limit, const LimitField& field);  // 441
Check ValidateAbove(double value, double limit, const LimitField& field);     // 443
Check ValidateNotAbove(double value, double limit, const LimitField& field);  // 445
Check ValidateBelow(double value, double limit, const LimitField& field);     // 447
// min <= value <= max (441, then 445); min < value < max (443, then 447).
Check ValidateInRange(double value, double min, double max, const LimitField& field);
Check ValidateInOpenRange(double value, double min, double max, const LimitField& field);

// A fixed message by its number, focusing the control.
Refusal WarnAndFocus(int message, int control);

}  // namespace modeller
