// Errors of the expression engine: TEEEBase is the family every user of formulas catches; the
// compiler's and the evaluator's exceptions carry a code and a position (a character offset in
// the formula for the compiler, the index of the failing program item for the evaluator).
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace common {

class TEEEBase : public std::exception {
 public:
  virtual std::string text() const { return "Expression error"; }
  const char* what() const noexcept override;

 protected:
  mutable std::string what_;
};

class TExprCompException : public TEEEBase {
 public:
  TExprCompException(std::int32_t code, std::int32_t position) : code(code), position(position) {}
  std::string text() const override;
  std::int32_t code;
  std::int32_t position;
};

class TExprEvalException : public TEEEBase {
 public:
  TExprEvalException(std::int32_t code, std::int32_t position) : code(code), position(position) {}
  std::string text() const override;
  std::int32_t code;
  std::int32_t position;
};

// Compiler codes.
enum ExprCompCode : std::int32_t {
  kCompInternal = 0,
  kCompBadConstant = 1,
  kCompBadSymbol = 2,
  kCompBadName = 3,
  kCompUndefinedVariable = 4,
  kCompUndefinedFunction = 5,
  kCompMissingOperand = 6,
  kCompMissingOperator = 7,
  kCompMisplacedOperand = 8,
};

// Evaluator codes.
enum ExprEvalCode : std::int32_t {
  kEvalInternal = 0,
  kEvalUndefinedVariable = 1,
  kEvalUndefinedFunction = 2,
  kEvalDivisionByZero = 3,
  kEvalInvalidArgument = 4,
};

[[noreturn]] void ThrowExprCompError(std::int32_t code, std::int32_t position);
[[noreturn]] void ThrowExprEvalError(std::int32_t code, std::int32_t position);
[[noreturn]] void ThrowExprUndefinedVariable();
[[noreturn]] void ThrowExprUndefinedFunction();
[[noreturn]] void ThrowExprInvalidArgument();

}  // namespace common
