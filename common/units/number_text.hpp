// Numbers as the user reads and types them: one program-wide number of significant digits,
// plain-number parsing, range checks with their standard messages (limit shown in the current
// unit), and the numbered variant of a taken name. Never depends on the C locale.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace common {

class CUnitsTable;

int DisplayPrecision();
int SetDisplayPrecision(int digits);  // returns the former precision

// "%.*g" at the display precision; false (nothing written) when the buffer is shorter than
// precision + 9.
bool FormatDouble(double value, char* buffer, std::size_t length);
std::string FormatDouble(double value);  // empty when the precision is above 55

// Optional blanks or tabs, one floating-point number, optional blanks or tabs, nothing else.
// Infinities and NaN are not numbers here.
bool ParseDouble(const char* text, double& value);

enum class LimitCheck { NotBelow, Above, NotAbove, Below };
bool PassesLimit(LimitCheck check, double value, double limit);
// The warning text with the limit in the category's current unit ("%g"); without a table the
// limit unchanged; with `difference` the unit's offset is left out.
std::string LimitMessage(LimitCheck check, double limit, const CUnitsTable* table, int category, bool difference);

// A free name from a taken one: when `proposed` is free it is the answer (second = true);
// otherwise a number in `format` ("_%d") is counted up from the one the name already ends in,
// keeping the last `kept_tail` characters after it. second = false then.
std::pair<std::string, bool> MakeUniqueName(const std::string& proposed,
                                            const std::function<bool(const std::string&)>& is_unique,
                                            const std::string& format, std::size_t kept_tail);

}  // namespace common
