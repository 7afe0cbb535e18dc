#include "common/expr/expr_errors.hpp"

namespace common {

const char* TEEEBase::what() const noexcept {
  try {
    what_ = text();
  } catch (...) {
    return "Expression error";
  }
  return what_.c_str();
}

std::string TExprCompException::text() const {
  static const char* const kMessages[] = {"internal expression compiler error",
                                          "invalid constant format",
                                          "invalid symbol",
                                          "invalid name format",
                                          "undefined variable name",
                                          "undefined function name",
                                          "missing operand",
                                          "missing operator",
                                          "misplaced operand"};
  return kMessages[(code >= 0 && code <= 8) ? code : 0];
}

std::string TExprEvalException::text() const {
  if (code == kEvalUndefinedVariable) return "undefined variable name";
  if (code == kEvalUndefinedFunction) return "undefined function name";
  return "internal expression evaluator error";
}

void ThrowExprCompError(std::int32_t code, std::int32_t position) { throw TExprCompException(code, position); }
void ThrowExprEvalError(std::int32_t code, std::int32_t position) { throw TExprEvalException(code, position); }
void ThrowExprUndefinedVariable() { ThrowExprEvalError(kEvalUndefinedVariable, 0); }
void ThrowExprUndefinedFunction() { ThrowExprEvalError(kEvalUndefinedFunction, 0); }
void ThrowExprInvalidArgument() { ThrowExprEvalError(kEvalInvalidArgument, 0); }

}  // namespace common
