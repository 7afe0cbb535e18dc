// The model parameters' formulas: the evaluator's callback that knows the library's independent
// parameters by name (besides the built-in constants and functions), and the name rules.
#pragma once

#include <string>
#include <vector>

#include "common/expr/expr_evaluator.hpp"
#include "modeller/studies/cmd_parameter.hpp"

namespace modeller {

class CCmdParameterFormulaEval : public common::CSimpleFEval {
 public:
  // Every independent parameter of the library, in library order, becomes a variable of value 0.
  void Init(const CCmdParametersLib* lib);
  bool IsKnownName(const std::string& name) const;
  // Every variable named as p (case ignored) takes p's value at `index`, when p has one.
  void SetVariableFromParameter(const CCmdParameter* p, int index);
  void SetVariable(const CCmdParameter* p, double value);

  double variableByName(const std::string& name) override;
  // Compiles and evaluates; throws the expression engine's errors.
  double Evaluate(const std::string& formula);

 private:
  struct Variable {
    std::string name;
    double value = 0;
  };
  std::vector<Variable> variables_;
};

class CCmdParameterNameChecker {
 public:
  // `edited`: the parameter being renamed, null for a new one.
  CCmdParameterNameChecker(const CCmdParametersLib* lib, const CCmdParameter* edited) : lib_(lib), edited_(edited) {}
  // Refuses an empty name, one holding any of "\ +-*/^(),;:?![]{}!~%&|<>=.", a reserved word
  // (case ignored) and a leading digit.
  bool IsValidName(const std::string& name) const;
  // No other parameter of the library has exactly this name.
  bool IsUnique(const std::string& name) const;

 private:
  const CCmdParametersLib* lib_;
  const CCmdParameter* edited_;
};

}  // namespace modeller
