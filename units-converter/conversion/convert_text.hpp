// One conversion of the converter's main window: the text typed in one value field becomes the
// text of the other field. The text is an expression, evaluated by the evaluator the program
// passes in (the shared expression evaluator; names there match with case, so "SIN(1)" fails).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "table/active_units.hpp"

namespace unitra {

// Text to value, or none when the text is not a valid expression or its evaluation fails.
using Evaluator = std::function<std::optional<double>(std::string_view)>;

enum class Direction {
  kToTarget,  // typed into the source field
  kToSource,  // typed into the target field
};

// The other field's text when the evaluator refuses the typed one.
inline constexpr std::string_view kConversionError = "Error";

// Evaluates the text, converts with ToTarget or ToSource and formats the result as "%.*g" at
// `precision` significant digits; "Error" when the evaluator refuses the text (or none is given).
std::string ConvertText(const TUnitQuantity& quantity, std::string_view text, Direction direction,
                        int precision, const Evaluator& evaluate);

// The same with the current quantity of the active units; when the current quantity names no
// quantity the value is shown unchanged.
std::string ConvertText(const ActiveUnits& units, std::string_view text, Direction direction, int precision,
                        const Evaluator& evaluate);

}  // namespace unitra
