// Test stand-in for the shared expression evaluator: accepts one plain decimal number with
// blanks or tabs around it, refuses everything else.
#pragma once

#include <optional>
#include <string_view>

#include "table/number_text.hpp"

namespace unitra::testing {

inline std::optional<double> EvaluateDecimal(std::string_view text) {
  return ParseDecimal(TrimBlanks(text));
}

}  // namespace unitra::testing
