#include "conversion/formula.hpp"

#include <string>

#include "common/expr/expr_evaluator.hpp"

namespace unitra {

std::optional<double> EvaluateUnitraFormula(std::string_view text) {
  const std::string whole(text);  // the evaluator reads up to the terminating zero
  if (whole.find('\0') != std::string::npos) return std::nullopt;
  double value = 0.0;
  if (!common::EvaluateFormula(whole.c_str(), value, common::NameCase::Sensitive)) return std::nullopt;
  return value;
}

}  // namespace unitra
