// The arithmetic of aperture macros: sums, products, brackets, unary minus, variables ("$1"),
// numbers and sin/cos/tan, evaluated over the macro's variables. Problems are reported on the
// standard output and the evaluation goes on where it can.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Gerber {

using Variables = std::map<std::string, double>;

struct ParseResult {
  double value = 0;
  std::string_view rest;
};

// Brackets (and function calls) nested deeper end the parse: the evaluator recurses per level.
constexpr int kMaxBracketDepth = 256;

// An empty operand throws std::out_of_range; brackets nested too deep throw a TextError.
double EvaluateExpression(const Variables& variables, const std::string& expression);

}  // namespace Gerber
