// Lengths as the measuring tools show and read them: six significant digits in the current
// length unit, a value within 1e-7 m of zero shown as 0, and typed text read as a number or a
// formula in that unit.
#pragma once

#include <optional>
#include <string>

namespace common {
class CUnitsTable;
}

namespace modeller {

inline constexpr double kToolZero = 1e-7;

std::string ShowToolLength(const common::CUnitsTable& units, double metres);
// The typed length in metres; none when the text is neither a number nor a formula.
std::optional<double> ReadToolLength(const common::CUnitsTable& units, const std::string& text);

}  // namespace modeller
