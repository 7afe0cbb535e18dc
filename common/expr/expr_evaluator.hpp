// Runs a compiled program on a stack of doubles. Variables and functions come from an
// EvalCallback; CSimpleFEval answers the built-in constants and functions. Every result that is
// not a finite number is an invalid argument (code 4), so no NaN or infinity ever leaves here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/expr/expr_compiler.hpp"

namespace common {

class TExprEval {
 public:
  class EvalCallback {
   public:
    virtual ~EvalCallback() = default;
    virtual double variableById(std::int32_t id);
    virtual double variableByName(const std::string& name);
    virtual double functionById(std::int32_t id, std::int32_t count, const double* args);
    virtual double functionByName(const std::string& name, std::int32_t count, const double* args);
  };

  explicit TExprEval(EvalCallback* callback = nullptr) : callback_(callback) {}
  // The value left on top of the stack, 0 when it is empty. Throws TExprEvalException.
  double Evaluate(const TExprProgram& program, std::span<const double> values = {});

 private:
  EvalCallback* callback_;
  EvalCallback default_callback_;
  std::vector<double> stack_;
};

// Names compared without case for the modeller; the units converter compares them exactly.
enum class NameCase { Insensitive, Sensitive };

// pi, e, deg and sin, cos, tg, arcsin, arccos, arctg, lg, ln, sqrt, mod.
class CSimpleFEval : public TExprEval::EvalCallback {
 public:
  explicit CSimpleFEval(NameCase names = NameCase::Insensitive) : names_(names) {}
  double variableByName(const std::string& name) override;
  double functionByName(const std::string& name, std::int32_t count, const double* args) override;

 private:
  bool Is(const std::string& name, const char* builtin) const;
  NameCase names_;
};

// Compiles and evaluates a plain formula; false (and `value` untouched) for a missing text or
// any expression error.
bool EvaluateFormula(const char* text, double& value, NameCase names = NameCase::Insensitive);

}  // namespace common
