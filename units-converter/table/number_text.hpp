// Numbers as the converter writes and reads them, independent of the process locale: the
// printf form "%.*g" and plain decimal text (an optional sign, digits, point, exponent; also
// "inf" and "nan", which "%.*g" writes for such values).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace unitra {

// "%.*g" at `significant` digits; a negative count means 6, as printf takes it.
std::string FormatSignificant(double value, int significant);

// The whole text must be one number, without blanks.
std::optional<double> ParseDecimal(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);

// Blanks and tabs removed at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace unitra
