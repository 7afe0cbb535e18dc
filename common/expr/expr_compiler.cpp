#include "common/expr/expr_compiler.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace common {

namespace {
constexpr const char* kOperators = "+-*/^(),";
constexpr const char* kBlanks = " \t\n\r";
// Characters that may follow a number.
constexpr const char* kAfterNumber = " \t\n\r+-*/^(),;:?![]{}~%&|<>=.";

bool IsBlank(char c) { return c != '\0' && std::strchr(kBlanks, c) != nullptr; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool StartsName(char c) { return IsLetter(c) || (c != '\0' && std::strchr("_$#@", c) != nullptr); }
bool InName(char c) { return StartsName(c) || IsDigit(c); }

std::int32_t Pos(std::size_t offset) {
  return offset > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
             ? std::numeric_limits<std::int32_t>::max()
             : static_cast<std::int32_t>(offset);
}

int Precedence(const TExprItem& item) {
  switch (item.value) {
    case kOpMul:
    case kOpDiv:
      return 2;
    case kOpPow:
      return 4;
    default:
      return 1;  // + - and unary minus
  }
}
}  // namespace

int TExprComp::NameCallback::resolveVariable(const std::string&, std::int32_t&) { return 0; }
int TExprComp::NameCallback::resolveFunction(const std::string&, std::int32_t, std::int32_t&) { return 0; }

void TExprComp::Compile(std::string_view formula, TExprProgram& program) {
  constants_.clear();
  names_.clear();
  name_index_.clear();
  constant_index_.clear();
  tokens_.clear();
  items_.clear();
  Tokenize(formula);
  std::size_t pos = 0;
  ParseExpression(pos, items_, 0);
  if (tokens_[pos].kind != Token::kEnd) ThrowExprCompError(kCompInternal, Pos(tokens_[pos].offset));
  Emit(program);
}

std::int32_t TExprComp::AddName(std::string_view name) {
  if (name.empty()) return -1;
  const auto [at, added] = name_index_.try_emplace(std::string(name), names_.size());
  if (added) names_.emplace_back(name);
  return static_cast<std::int32_t>(at->second);
}

// Reads the number at `start`; returns the offset after it, or `start` when it is not a valid
// number. Hexadecimal after "0x", decimal otherwise; never depends on the locale.
std::size_t TExprComp::ReadNumber(std::string_view text, std::size_t start) {
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  double value = 0.0;
  const char* end = first;
  if (last - first >= 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
    std::uint64_t u = 0;
    auto r = std::from_chars(first + 2, last, u, 16);
    if (r.ec != std::errc()) return start;
    end = r.ptr;
    value = static_cast<double>(u);
  } else {
    auto r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(value)) return start;
    end = r.ptr;
  }
  if (end != last && std::strchr(kAfterNumber, *end) == nullptr) return start;
  // Equal values share one constant (0 and -0 too: they compare and hash equal).
  const auto [at, added] = constant_index_.try_emplace(value, constants_.size());
  if (added) constants_.push_back(value);
  const std::size_t index = at->second;
  tokens_.push_back({Token::kNumber, index, static_cast<std::size_t>(end - text.data())});
  return static_cast<std::size_t>(end - text.data());
}

void TExprComp::Tokenize(std::string_view text) {
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skip_blanks();
  while (i < text.size()) {
    const char c = text[i];
    if (StartsName(c)) {
      std::size_t j = i;
      while (j < text.size() && InName(text[j])) ++j;
      const std::int32_t index = AddName(text.substr(i, j - i));
      if (index < 0) ThrowExprCompError(kCompBadName, Pos(j));
      tokens_.push_back({Token::kName, static_cast<std::size_t>(index), j});
      i = j;
    } else if (IsDigit(c) || c == '.') {
      const std::size_t end = ReadNumber(text, i);
      if (end == i) ThrowExprCompError(kCompBadConstant, Pos(i));
      i = end;
    } else if (const char* op = c != '\0' ? std::strchr(kOperators, c) : nullptr) {
      tokens_.push_back({Token::kOperator, static_cast<std::size_t>(op - kOperators), i + 1});
      ++i;
    } else {
      ThrowExprCompError(kCompBadSymbol, Pos(i));
    }
    skip_blanks();
  }
  tokens_.push_back({Token::kEnd, 0, 0});
}

bool TExprComp::IsOperator(const Token& t, char op) const {
  return t.kind == Token::kOperator && kOperators[t.index] == op;
}

// Parses one expression from tokens_[pos] into `items`, stopping at the end token, ')' or ','.
// Operands go to the insertion point c; binary operators stay behind them at the tail, so that
// pending operators of lower precedence remain after later operands.
std::size_t TExprComp::ParseExpression(std::size_t& pos, std::vector<TExprItem>& items, int depth) {
  if (depth > kMaxNesting) ThrowExprCompError(kCompInternal, Pos(tokens_[pos].offset));
  const std::size_t c0 = items.size();
  std::size_t c = c0;
  bool operand = false;
  auto insert = [&](std::size_t at, const TExprItem& item) {
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  // Operators waiting for their right operand nest like parentheses ("- - - x", "a^b^c"), and
  // every operand is inserted in front of them: they count against the nesting limit, which
  // keeps compilation linear in the formula's length.
  auto check_pending = [&](const Token& t) {
    if (items.size() - c > static_cast<std::size_t>(kMaxNesting)) ThrowExprCompError(kCompInternal, Pos(t.offset));
  };
  auto insert_list = [&](const std::vector<TExprItem>& list) {
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(c), list.begin(), list.end());
    c += list.size();
  };
  for (;;) {
    const Token t = tokens_[pos];
    if (t.kind == Token::kEnd || IsOperator(t, ')') || IsOperator(t, ',')) break;
    if (t.kind == Token::kNumber) {
      if (operand) ThrowExprCompError(kCompMissingOperator, Pos(t.offset));
      insert(c++, {TExprItem::kConstant, 0, static_cast<std::int32_t>(t.index)});
      operand = true;
      ++pos;
    } else if (t.kind == Token::kName && IsOperator(tokens_[pos + 1], '(')) {
      if (operand) ThrowExprCompError(kCompMissingOperator, Pos(t.offset));
      pos += 2;
      std::vector<TExprItem> arguments;
      std::int32_t count = 0;
      for (;;) {
        if (ParseExpression(pos, arguments, depth + 1) == 0) ThrowExprCompError(kCompInternal, Pos(tokens_[pos].offset));
        ++count;
        if (IsOperator(tokens_[pos], ',')) {
          ++pos;
        } else if (IsOperator(tokens_[pos], ')')) {
          ++pos;
          break;
        } else {
          ThrowExprCompError(kCompInternal, Pos(tokens_[pos].offset));
        }
      }
      insert_list(arguments);
      std::int32_t id = 0;
      const std::string& name = names_[t.index];
      if ((callback_ ? callback_ : &default_callback_)->resolveFunction(name, count, id) == 1)
        insert(c++, {TExprItem::kFunctionById, count, id});
      else
        insert(c++, {TExprItem::kFunctionByName, count, static_cast<std::int32_t>(t.index)});
      operand = true;
    } else if (t.kind == Token::kName) {
      if (operand) ThrowExprCompError(kCompMissingOperator, Pos(t.offset));
      std::int32_t id = 0;
      const int how = (callback_ ? callback_ : &default_callback_)->resolveVariable(names_[t.index], id);
      if (how == 1)
        insert(c++, {TExprItem::kVariableById, 0, id});
      else if (how == 2)
        insert(c++, {TExprItem::kValueSlot, 0, id});
      else
        insert(c++, {TExprItem::kVariableByName, 0, static_cast<std::int32_t>(t.index)});
      operand = true;
      ++pos;
    } else if (IsOperator(t, '(')) {
      if (operand) ThrowExprCompError(kCompMissingOperator, Pos(t.offset));
      ++pos;
      std::vector<TExprItem> contents;
      if (ParseExpression(pos, contents, depth + 1) == 0 || !IsOperator(tokens_[pos], ')'))
        ThrowExprCompError(kCompInternal, Pos(tokens_[pos].offset));
      ++pos;
      insert_list(contents);
      operand = true;
    } else {  // + - * / ^
      const char op = kOperators[t.index];
      if (operand) {
        const TExprItem item{TExprItem::kOperator, 2, static_cast<std::int32_t>(t.index)};
        std::size_t k = items.size();
        while (k > c && items[k - 1].kind == TExprItem::kOperator && Precedence(items[k - 1]) < Precedence(item)) --k;
        insert(k, item);
        c = k;
        check_pending(t);
        operand = false;
      } else if (op == '-') {
        std::size_t k = items.size();
        while (k > c && items[k - 1].kind == TExprItem::kOperator) --k;
        insert(k, {TExprItem::kOperator, 1, kOpNeg});
        check_pending(t);
      } else if (op != '+') {
        ThrowExprCompError(kCompInternal, Pos(t.offset));
      }
      ++pos;
    }
  }
  if (!operand) ThrowExprCompError(kCompMissingOperand, Pos(tokens_[pos].offset));
  return items.size() - c0;
}

void TExprComp::Emit(TExprProgram& program) const {
  program = TExprProgram{};
  program.constants = constants_;
  std::vector<std::int32_t> renumber(names_.size(), -1);
  for (TExprItem item : items_) {
    if (item.kind == TExprItem::kVariableByName || item.kind == TExprItem::kFunctionByName) {
      auto& n = renumber[static_cast<std::size_t>(item.value)];
      if (n < 0) {
        n = static_cast<std::int32_t>(program.names.size());
        program.names.push_back(names_[static_cast<std::size_t>(item.value)]);
      }
      item.value = n;
    } else if (item.kind == TExprItem::kValueSlot) {
      program.slot_count = std::max(program.slot_count, item.value + 1);
    }
    program.items.push_back(item);
  }
}

}  // namespace common
