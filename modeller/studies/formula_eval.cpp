#include "modeller/studies/formula_eval.hpp"

#include <array>
#include <cctype>
#include <cstring>

#include "common/expr/expr_errors.hpp"

namespace modeller {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

constexpr std::array<const char*, 13> kReservedWords = {"pi", "e",      "deg",   "sin", "cos", "tg",  "arcsin",
                                                        "arccos", "arctg", "lg",  "ln",  "sqrt", "mod"};
constexpr const char* kForbiddenChars = "\\ +-*/^(),;:?![]{}!~%&|<>=.";

bool IsReserved(const std::string& name) {
  for (const char* word : kReservedWords)
    if (EqualIgnoringCase(name, word)) return true;
  return false;
}

}  // namespace

void CCmdParameterFormulaEval::Init(const CCmdParametersLib* lib) {
  variables_.clear();
  if (lib == nullptr) return;
  for (int i = 0; i < lib->Count(); ++i)
    if (lib->At(i)->GetKind() == kParamIndependent) variables_.push_back({lib->At(i)->GetName(), 0.0});
}

bool CCmdParameterFormulaEval::IsKnownName(const std::string& name) const {
  if (IsReserved(name)) return true;
  for (const Variable& v : variables_)
    if (EqualIgnoringCase(v.name, name)) return true;
  return false;
}

void CCmdParameterFormulaEval::SetVariableFromParameter(const CCmdParameter* p, int index) {
  double value = 0;
  if (p != nullptr && p->GetValue(index, value) != 0) SetVariable(p, value);
}

void CCmdParameterFormulaEval::SetVariable(const CCmdParameter* p, double value) {
  if (p == nullptr) return;
  for (Variable& v : variables_)
    if (EqualIgnoringCase(v.name, p->GetName())) v.value = value;
}

double CCmdParameterFormulaEval::variableByName(const std::string& name) {
  // The constants come first: no parameter can take their names.
  for (const char* constant : {"pi", "e", "deg"})
    if (EqualIgnoringCase(name, constant)) return CSimpleFEval::variableByName(name);
  for (const Variable& v : variables_)
    if (EqualIgnoringCase(v.name, name)) return v.value;
  common::ThrowExprUndefinedVariable();
}

double CCmdParameterFormulaEval::Evaluate(const std::string& formula) {
  common::TExprProgram program;
  common::TExprComp compiler;
  compiler.Compile(formula, program);
  common::TExprEval eval(this);
  return eval.Evaluate(program);
}

bool CCmdParameterNameChecker::IsValidName(const std::string& name) const {
  if (name.empty()) return false;
  if (name.find_first_of(kForbiddenChars) != std::string::npos) return false;
  if (IsReserved(name)) return false;
  return std::isdigit(static_cast<unsigned char>(name[0])) == 0;
}

bool CCmdParameterNameChecker::IsUnique(const std::string& name) const {
  if (lib_ == nullptr) return true;
  const CCmdParameter* found = nullptr;
  for (int i = 0; i < lib_->Count(); ++i)
    if (lib_->At(i) != edited_ && lib_->At(i)->GetName() == name) found = lib_->At(i);
  return found == nullptr;
}

}  // namespace modeller
