// The expression engine: TExprComp compiles a formula into a postfix program, resolving names
// through an optional callback; TExprEval (expr_evaluator.hpp) runs it. Errors are thrown as
// TExprCompException with a code and the character offset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/expr/expr_errors.hpp"

namespace common {

struct TExprItem {
  enum Kind : std::int32_t {
    kConstant = 0,
    kOperator = 1,
    kVariableByName = 2,
    kVariableById = 3,
    kFunctionByName = 4,
    kFunctionById = 5,
    kValueSlot = 6,
  };
  std::int32_t kind = 0;
  std::int32_t count = 0;  // operands of an operator, arguments of a function
  std::int32_t value = 0;  // constant, name, id or slot index; operator code
};

// Operator codes of kind-1 items.
enum ExprOperator : std::int32_t { kOpAdd = 0, kOpSub = 1, kOpMul = 2, kOpDiv = 3, kOpPow = 4, kOpNeg = 5 };

struct TExprProgram {
  std::vector<TExprItem> items;
  std::vector<double> constants;
  std::vector<std::string> names;  // only the names of kind-2 and kind-4 items, in first-use order
  std::int32_t slot_count = 0;     // 1 + the largest value slot used, 0 when none
};

class TExprComp {
 public:
  // Deepest nesting of parentheses, function calls and operators waiting for their operand
  // (a longer run of "-" or "^" is refused with kCompInternal, like deeper parentheses).
  static constexpr int kMaxNesting = 256;

  // Resolves names at compile time. Variables: 0 leaves the name for evaluation time, 1 gives
  // an id, 2 a value slot. Functions: 1 gives an id, anything else leaves the name.
  class NameCallback {
   public:
    virtual ~NameCallback() = default;
    virtual int resolveVariable(const std::string& name, std::int32_t& id_or_slot);
    virtual int resolveFunction(const std::string& name, std::int32_t argument_count, std::int32_t& id);
  };

  explicit TExprComp(NameCallback* names = nullptr) : callback_(names) {}
  void Compile(std::string_view formula, TExprProgram& program);

 private:
  struct Token {
    enum Kind { kEnd = 0, kNumber = 1, kName = 2, kOperator = 3 } kind = kEnd;
    std::size_t index = 0;   // constant, name, or operator character index in "+-*/^(),"
    std::size_t offset = 0;  // character offset just after the token (0 for the end token)
  };

  void Tokenize(std::string_view text);
  std::size_t ReadNumber(std::string_view text, std::size_t start);
  std::int32_t AddName(std::string_view name);
  std::size_t ParseExpression(std::size_t& pos, std::vector<TExprItem>& items, int depth);
  void Emit(TExprProgram& program) const;
  bool IsOperator(const Token& t, char op) const;

  NameCallback* callback_;
  NameCallback default_callback_;
  std::vector<double> constants_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::size_t> name_index_;
  std::unordered_map<double, std::size_t> constant_index_;
  std::vector<Token> tokens_;
  std::vector<TExprItem> items_;
};

}  // namespace common
