#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>

#include "common/expr/expr_evaluator.hpp"

using namespace common;

namespace {

enum class Outcome { Value, CompileError, EvalError };

struct Case {
  std::string formula;
  Outcome outcome;
  double value = 0;       // the exact result
  int code = 0;           // error code
  int position = -1;      // compiler position when it matters
};

Case V(std::string f, double v) { return {std::move(f), Outcome::Value, v}; }
Case C(std::string f, int code, int pos = -1) { return {std::move(f), Outcome::CompileError, 0, code, pos}; }
Case E(std::string f, int code) { return {std::move(f), Outcome::EvalError, 0, code}; }

void Check(const Case& c, NameCase names) {
  SCOPED_TRACE("formula \"" + c.formula.substr(0, 40) + "\"");
  TExprProgram program;
  TExprComp compiler;
  try {
    compiler.Compile(c.formula, program);
  } catch (const TExprCompException& e) {
    ASSERT_EQ(c.outcome, Outcome::CompileError) << e.text() << " at " << e.position;
    EXPECT_EQ(e.code, c.code);
    if (c.position >= 0) {
      EXPECT_EQ(e.position, c.position);
    }
    return;
  }
  ASSERT_NE(c.outcome, Outcome::CompileError) << "compiled";
  CSimpleFEval functions(names);
  TExprEval eval(&functions);
  try {
    const double v = eval.Evaluate(program);
    ASSERT_EQ(c.outcome, Outcome::Value) << "evaluated to " << v;
    EXPECT_EQ(v, c.value);
  } catch (const TExprEvalException& e) {
    ASSERT_EQ(c.outcome, Outcome::EvalError) << e.text();
    EXPECT_EQ(e.code, c.code);
  }
}

std::string Nested(int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); }

}  // namespace

TEST(Expression, FormulaTable) {
  const double pi = std::numbers::pi;
  const Case cases[] = {
      V("2+3*4", 14), V("(2+3)*4", 20), V("2^3^2", 64), V("-2^2", -4), V("8/2/2", 2), V("+5", 5),
      V("0x1F", 31), V("(-8)^3", -512), V("SIN(pi/2)", 1), V("sin(pi)", 0), V("mod(7,3)", 1),
      V("2*-3", -6), V("1.5e2 - .5", 149.5), V(" 3 ", 3), V("sqrt(16)+lg(1000)", 7), V("deg*180", pi),
      V("cos(pi/2)", 0), V("tg(0)", 0), V("arctg(1)*4", pi), V("e", std::numbers::e), E("sin(x_unused)", 1),
      C("2*", 6), C("2*/3", 0), C("(2", 0), C("1)", 0), C("2a", 1, 0), C("1e", 1, 0), C("", 6, 0), C("   ", 6),
      C("2 3", 7, 3), C("1 ? 2", 2, 2), C("f(1,)", 6), C("1e400", 1, 0), C(Nested(300), 0),
      E("1/0", 3), E("(-8)^(1/3)", 4), E("tg(pi/2)", 4), E("lg(0)", 4), E("mod(7)", 2), E("foo", 1),
      E("foo(1)", 2), E("mod(5,0)", 4), E("1e200*1e200", 4), E("0^-1", 4), E("arcsin(2)", 4),
      E("mod(-1,2)", 4), E("sqrt(-1)", 4), E("ln(-1)", 4),
  };
  for (const Case& c : cases) Check(c, NameCase::Insensitive);
  ASSERT_NO_FATAL_FAILURE(Check(V(Nested(256), 1), NameCase::Insensitive));  // 256 levels still compile
}

// Operators waiting for their operand nest like parentheses: a run of unary minus signs counts
// against the same limit, which keeps compiling linear. Powers associate to the left, so a long
// chain of them waits for nothing.
TEST(Expression, PendingOperatorsCountAsNesting) {
  std::string powers;
  for (int i = 0; i < 300; ++i) powers += "1^";
  const Case cases[] = {
      V(std::string(256, '-') + "1", 1), C(std::string(257, '-') + "1", 0),
      C(std::string(40000, '-') + "1", 0), V(powers + "1", 1), V("2*-(-(-3))", -6),
  };
  for (const Case& c : cases) Check(c, NameCase::Insensitive);
}

// Names and constants are looked up by hashing: compiling eight times the distinct names takes
// about eight times as long (some more once the table outgrows the caches; 64 times when each
// name was compared with every earlier one). A ratio of two sizes in one process, each the best of
// a few, not a bound in seconds, so that a busy machine does not fail it.
TEST(Expression, ManyDistinctNamesCompileInLinearTime) {
  const auto compile = [](int names, TExprProgram& p) {
    std::string sum = "v0";
    for (int i = 1; i < names; ++i) sum += "+v" + std::to_string(i) + "*" + std::to_string(i % 977);
    const auto start = std::chrono::steady_clock::now();
    TExprComp().Compile(sum, p);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const auto best_of = [&](int runs, int names, TExprProgram& p) {
    double best = compile(names, p);
    for (int i = 1; i < runs; ++i) best = std::min(best, compile(names, p));
    return best;
  };
  TExprProgram small, large;
  const double eighth = best_of(3, 12500, small);
  const double whole = best_of(2, 100000, large);
  EXPECT_EQ(small.names.size(), 12500u);
  EXPECT_EQ(large.names.size(), 100000u);
  EXPECT_EQ(large.constants.size(), 977u);
  EXPECT_LT(whole, 30.0 * eighth) << whole << " s for 100,000 names, " << eighth << " s for 12,500";
}

TEST(Expression, CaseSensitiveNamesForTheUnitsConverter) {
  ASSERT_NO_FATAL_FAILURE(Check(V("sin(pi/2)", 1), NameCase::Sensitive));
  ASSERT_NO_FATAL_FAILURE(Check(E("SIN(1)", 2), NameCase::Sensitive));
  ASSERT_NO_FATAL_FAILURE(Check(E("PI", 1), NameCase::Sensitive));
  ASSERT_NO_FATAL_FAILURE(Check(V("PI", std::numbers::pi), NameCase::Insensitive));
}

TEST(Expression, PostfixOrderAndNameTable) {
  struct Resolver : TExprComp::NameCallback {
    int resolveVariable(const std::string& name, std::int32_t& id) override {
      if (name == "slot") return id = 3, 2;
      if (name == "known") return id = 77, 1;
      return 0;
    }
  } resolver;
  TExprProgram program;
  TExprComp(&resolver).Compile("b + a*known - slot + f(a, b) + b", program);
  // b a known * + slot - a b f + b +
  const int kinds[] = {2, 2, 3, 1, 1, 6, 1, 2, 2, 4, 1, 2, 1};
  ASSERT_EQ(program.items.size(), std::size(kinds));
  for (std::size_t i = 0; i < program.items.size(); ++i) EXPECT_EQ(program.items[i].kind, kinds[i]) << i;
  EXPECT_EQ(program.items[3].value, kOpMul);
  EXPECT_EQ(program.items[9].count, 2);
  ASSERT_EQ(program.names.size(), 3u);
  EXPECT_EQ(program.names[0], "b");
  EXPECT_EQ(program.names[1], "a");
  EXPECT_EQ(program.names[2], "f");
  EXPECT_EQ(program.slot_count, 4);

  struct Values : TExprEval::EvalCallback {
    double variableById(std::int32_t id) override { return id; }
    double variableByName(const std::string& n) override { return n == "a" ? 2 : 10; }
    double functionByName(const std::string&, std::int32_t count, const double* args) override {
      return args[0] * 100 + args[count - 1];
    }
  } values;
  const double slots[] = {0, 0, 0, 5};
  EXPECT_EQ(TExprEval(&values).Evaluate(program, slots), 10 + 2 * 77 - 5 + 210 + 10);
  EXPECT_THROW(TExprEval(&values).Evaluate(program), TExprEvalException) << "slot not passed";
}

TEST(Expression, EvaluateFormulaLeavesTheValueOnFailure) {
  double v = 42;
  EXPECT_FALSE(EvaluateFormula("1/0", v));
  EXPECT_FALSE(EvaluateFormula(nullptr, v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(EvaluateFormula("2*pi", v));
  EXPECT_EQ(v, 2 * std::numbers::pi);
  EXPECT_FALSE(EvaluateFormula("2*PI", v, NameCase::Sensitive));
}

TEST(Expression, MessagesAndLongFormulasKeepFullPositions) {
  EXPECT_EQ(TExprCompException(7, 0).text(), "missing operator");
  EXPECT_EQ(TExprCompException(9, 0).text(), "internal expression compiler error");
  EXPECT_EQ(TExprEvalException(3, 0).text(), "internal expression evaluator error");
  EXPECT_STREQ(TExprEvalException(1, 0).what(), "undefined variable name");
  // 5000 distinct names and 70000 characters: no index or offset wraps.
  std::string f;
  for (int i = 0; i < 5000; ++i) f += "v" + std::to_string(i) + "+";
  f += std::string(70000 - f.size(), ' ') + "? ";
  try {
    TExprProgram p;
    TExprComp().Compile(f, p);
    FAIL();
  } catch (const TExprCompException& e) {
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.position, 70000);
  }
  std::string sum;
  for (int i = 0; i < 5000; ++i) sum += (i ? "+v" : "v") + std::to_string(i);
  TExprProgram p;
  TExprComp().Compile(sum, p);
  EXPECT_EQ(p.names.size(), 5000u);
  EXPECT_EQ(p.names[4999], "v4999");
}
