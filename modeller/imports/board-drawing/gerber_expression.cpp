#include "modeller/imports/board-drawing/gerber_expression.hpp"

#include <cmath>
#include <iostream>
#include <stdexcept>

#include "modeller/imports/board-drawing/gerber_geometry.hpp"

namespace Gerber {
namespace {

// A malformed number: reported by the expression, which then counts as 0.
struct NumberError {
  std::string text;
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '$'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Evaluator {
 public:
  explicit Evaluator(const Variables& v) : vars_(v) {}
  ParseResult Sum(std::string_view text) {
    ParseResult r = Product(text);
    while (!r.rest.empty() && (r.rest[0] == '+' || r.rest[0] == '-')) {
      const char op = r.rest[0];
      const ParseResult q = Product(r.rest.substr(1));
      r.value = op == '+' ? r.value + q.value : r.value - q.value;
      r.rest = q.rest;
    }
    return r;
  }

 private:
  ParseResult Product(std::string_view text) {
    ParseResult r = Bracket(text);
    while (!r.rest.empty() && (r.rest[0] == '*' || r.rest[0] == '/')) {
      const char op = r.rest[0];
      const ParseResult q = Bracket(r.rest.substr(1));
      r.value = op == '*' ? r.value * q.value : r.value / q.value;
      r.rest = q.rest;
    }
    return r;
  }
  ParseResult Bracket(std::string_view text) {
    if (text.empty()) throw std::out_of_range("empty operand");
    if (text[0] != '(') return Operand(text);
    if (++depth_ > kMaxBracketDepth) throw TextError("Brackets nested deeper than 256!");
    ParseResult q = Sum(text.substr(1));
    --depth_;
    if (!q.rest.empty() && q.rest[0] == ')')
      q.rest.remove_prefix(1);
    else
      std::cout << "Error: not close bracket";
    return q;
  }
  ParseResult Operand(std::string_view text) {
    double sign = 1;
    if (!text.empty() && text[0] == '-') {
      sign = -1;
      text.remove_prefix(1);
    }
    std::size_t n = 0;
    if (!text.empty() && IsLetter(text[0])) {
      n = 1;
      while (n < text.size() && (IsLetter(text[n]) || IsDigit(text[n]))) ++n;
    }
    if (n == 0) {
      ParseResult r = Number(text);
      r.value *= sign;
      return r;
    }
    const std::string name(text.substr(0, n));
    if (n < text.size() && text[n] == '(') {
      ParseResult a = Bracket(text.substr(n));
      a.value = Apply(name, a.value) * sign;
      return a;
    }
    const auto it = vars_.find(name);
    double value = 0;
    if (it == vars_.end())
      std::cout << "Error: Try get unexists variable '" << name << "'";
    else
      value = it->second;
    return {value * sign, text.substr(n)};
  }
  static ParseResult Number(std::string_view text) {
    const std::string_view whole = text;
    double sign = 1;
    if (!text.empty() && text[0] == '-') {
      sign = -1;
      text.remove_prefix(1);
    }
    std::size_t n = 0;
    bool point = false;
    while (n < text.size() && (IsDigit(text[n]) || text[n] == '.')) {
      if (text[n] == '.') {
        if (point) throw NumberError{"not valid number '" + std::string(text.substr(0, n + 1)) + "'"};
        point = true;
      }
      ++n;
    }
    if (n == 0) throw NumberError{"can't get valid number in '" + std::string(whole) + "'"};
    return {sign * ReadDecimal(text.substr(0, n)), text.substr(n)};
  }
  static double Apply(const std::string& name, double x) {
    if (name == "sin") return std::sin(x);
    if (name == "cos") return std::cos(x);
    if (name == "tan") return std::tan(x);
    std::cout << "function '" << name << "' is not defined";
    return x;
  }
  const Variables& vars_;
  int depth_ = 0;
};

}  // namespace

double EvaluateExpression(const Variables& variables, const std::string& expression) {
  try {
    Evaluator e(variables);
    const ParseResult r = e.Sum(expression);
    if (!r.rest.empty()) std::cout << "Error: can't full parse\"" << expression << "\"rest: " << r.rest;
    return r.value;
  } catch (const NumberError& error) {
    std::cout << error.text;
    return 0;
  }
}

}  // namespace Gerber
