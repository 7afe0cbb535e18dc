#include "common/expr/expr_evaluator.hpp"

#include <cmath>
#include <numbers>
#include <string_view>

namespace common {

double TExprEval::EvalCallback::variableById(std::int32_t) { ThrowExprUndefinedVariable(); }
double TExprEval::EvalCallback::variableByName(const std::string&) { ThrowExprUndefinedVariable(); }
double TExprEval::EvalCallback::functionById(std::int32_t, std::int32_t, const double*) { ThrowExprUndefinedFunction(); }
double TExprEval::EvalCallback::functionByName(const std::string&, std::int32_t, const double*) {
  ThrowExprUndefinedFunction();
}

double TExprEval::Evaluate(const TExprProgram& program, std::span<const double> values) {
  EvalCallback& cb = callback_ ? *callback_ : default_callback_;
  stack_.clear();
  auto name_of = [&](const TExprItem& item, std::int32_t at) -> const std::string& {
    if (item.value < 0 || static_cast<std::size_t>(item.value) >= program.names.size())
      ThrowExprEvalError(kEvalInternal, at);
    return program.names[static_cast<std::size_t>(item.value)];
  };
  for (std::size_t i = 0; i < program.items.size(); ++i) {
    const TExprItem& item = program.items[i];
    const auto at = static_cast<std::int32_t>(i);
    double result = 0.0;
    switch (item.kind) {
      case TExprItem::kConstant:
        if (item.value < 0 || static_cast<std::size_t>(item.value) >= program.constants.size())
          ThrowExprEvalError(kEvalInternal, at);
        result = program.constants[static_cast<std::size_t>(item.value)];
        break;
      case TExprItem::kOperator: {
        if (item.value == kOpNeg) {
          if (stack_.empty()) ThrowExprEvalError(kEvalInternal, at);
          result = -stack_.back();
          stack_.pop_back();
          break;
        }
        if (stack_.size() < 2) ThrowExprEvalError(kEvalInternal, at);
        const double right = stack_.back();
        stack_.pop_back();
        const double left = stack_.back();
        stack_.pop_back();
        switch (item.value) {
          case kOpAdd: result = left + right; break;
          case kOpSub: result = left - right; break;
          case kOpMul: result = left * right; break;
          case kOpDiv:
            if (right == 0.0) ThrowExprEvalError(kEvalDivisionByZero, at);
            result = left / right;
            break;
          case kOpPow:
            if (left < 0.0 && std::trunc(right) != right) ThrowExprEvalError(kEvalInvalidArgument, at);
            result = std::pow(left, right);
            break;
          default: ThrowExprEvalError(kEvalInternal, at);
        }
        break;
      }
      case TExprItem::kVariableByName: result = cb.variableByName(name_of(item, at)); break;
      case TExprItem::kVariableById: result = cb.variableById(item.value); break;
      case TExprItem::kFunctionByName:
      case TExprItem::kFunctionById: {
        if (item.count < 0 || static_cast<std::size_t>(item.count) > stack_.size()) ThrowExprEvalError(kEvalInternal, at);
        const double* args = stack_.data() + (stack_.size() - static_cast<std::size_t>(item.count));
        result = item.kind == TExprItem::kFunctionById ? cb.functionById(item.value, item.count, args)
                                                       : cb.functionByName(name_of(item, at), item.count, args);
        stack_.resize(stack_.size() - static_cast<std::size_t>(item.count));
        break;
      }
      case TExprItem::kValueSlot:
        if (item.value < 0 || static_cast<std::size_t>(item.value) >= values.size()) ThrowExprEvalError(kEvalInternal, at);
        result = values[static_cast<std::size_t>(item.value)];
        break;
      default: ThrowExprEvalError(kEvalInternal, at);
    }
    // Overflow and undefined results (inf, NaN) are refused where they arise.
    if (!std::isfinite(result)) ThrowExprEvalError(kEvalInvalidArgument, at);
    stack_.push_back(result);
  }
  if (stack_.empty()) return 0.0;
  const double top = stack_.back();
  stack_.pop_back();
  return top;
}

bool CSimpleFEval::Is(const std::string& name, const char* builtin) const {
  const std::string_view b(builtin);
  if (name.size() != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    char c = name[i];
    if (names_ == NameCase::Insensitive && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

double CSimpleFEval::variableByName(const std::string& name) {
  if (Is(name, "pi")) return std::numbers::pi;
  if (Is(name, "e")) return std::numbers::e;
  if (Is(name, "deg")) return std::numbers::pi / 180.0;
  ThrowExprUndefinedVariable();
}

double CSimpleFEval::functionByName(const std::string& name, std::int32_t count, const double* args) {
  constexpr double pi = std::numbers::pi;
  if (Is(name, "mod")) {
    if (count < 2) ThrowExprUndefinedFunction();
    if (args[0] < 0.0 || args[1] == 0.0) ThrowExprInvalidArgument();
    return std::fmod(args[0], args[1]);
  }
  static const char* const kOneArgument[] = {"sin", "cos", "tg", "arcsin", "arccos", "arctg", "lg", "ln", "sqrt"};
  int which = -1;
  for (int i = 0; i < 9; ++i)
    if (Is(name, kOneArgument[i])) which = i;
  if (which < 0 || count < 1) ThrowExprUndefinedFunction();
  const double x = args[0];
  switch (which) {
    case 0: return std::fmod(x, pi) == 0.0 ? 0.0 : std::sin(x);
    case 1: return std::fmod(x + pi / 2, pi) == 0.0 ? 0.0 : std::cos(x);
    case 2:
      if (std::fmod(x + pi / 2, pi) == 0.0) ThrowExprInvalidArgument();
      return std::fmod(x, pi) == 0.0 ? 0.0 : std::tan(x);
    case 3:
    case 4:
      if (x < -1.0 || x > 1.0) ThrowExprInvalidArgument();
      return which == 3 ? std::asin(x) : std::acos(x);
    case 5: return std::atan(x);
    case 6:
    case 7:
      if (x <= 0.0) ThrowExprInvalidArgument();
      return which == 6 ? std::log10(x) : std::log(x);
    default:
      if (x < 0.0) ThrowExprInvalidArgument();
      return std::sqrt(x);
  }
}

bool EvaluateFormula(const char* text, double& value, NameCase names) {
  if (text == nullptr) return false;
  try {
    TExprProgram program;
    TExprComp compiler;
    compiler.Compile(text, program);
    CSimpleFEval functions(names);
    TExprEval evaluator(&functions);
    value = evaluator.Evaluate(program);
    return true;
  } catch (const TEEEBase&) {
    return false;
  }
}

}  // namespace common
