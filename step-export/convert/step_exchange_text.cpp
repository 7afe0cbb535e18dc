#include "convert/step_exchange_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace meshford {

// Named for the file: the area compiles in unity batches.
namespace step_exchange_text {

// Deeper nesting than any schema needs is refused rather than followed.
constexpr int kMaxDepth = 32;
// Ids above this are refused: they are kept exactly in doubles and counted in 64 bits.
constexpr std::uint64_t kMaxId = 1'000'000'000'000'000ull;

bool is_keyword_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A position in the text with the exchange format's lexical rules: white space and comments
// between tokens, strings with doubled apostrophes.
class Cursor {
 public:
  Cursor(std::string_view text, std::size_t at, const StepExchangeText* owner) : text_(text), at_(at), owner_(owner) {}

  std::size_t at() const { return at_; }
  bool done() { skip(); return at_ >= text_.size(); }
  char peek() { skip(); return at_ < text_.size() ? text_[at_] : '\0'; }

  [[noreturn]] void fail(const std::string& what) const {
    const std::size_t from = std::min(at_, text_.size());
    throw StepError(owner_->where(from) + what + " at \"" + PrintableExcerpt(text_.substr(from), 24) + "\"");
  }

  void expect(char c) {
    if (peek() != c) fail(std::string("'") + c + "' expected");
    ++at_;
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }

  std::string_view keyword() {
    skip();
    const std::size_t from = at_;
    while (at_ < text_.size() && is_keyword_char(text_[at_])) ++at_;
    if (at_ == from) fail("a keyword expected");
    return text_.substr(from, at_ - from);
  }

  std::uint64_t id() {
    expect('#');
    const std::size_t from = at_;
    std::uint64_t value = 0;
    while (at_ < text_.size() && is_digit(text_[at_])) {
      value = value * 10 + static_cast<std::uint64_t>(text_[at_] - '0');
      if (value > kMaxId) fail("an entity id too large");
      ++at_;
    }
    if (at_ == from) fail("an entity id expected");
    if (value == 0) fail("the entity id 0");
    return value;
  }

  // The raw text of a string, the cursor after its closing apostrophe.
  std::string_view string() {
    expect('\'');
    const std::size_t from = at_;
    for (;;) {
      if (at_ >= text_.size()) fail("a string without its closing apostrophe");
      if (text_[at_] == '\'') {
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
          at_ += 2;
          continue;
        }
        ++at_;
        return text_.substr(from, at_ - 1 - from);
      }
      ++at_;
    }
  }

  double number() {
    skip();
    const std::size_t from = at_;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
    while (at_ < text_.size() && (is_digit(text_[at_]) || text_[at_] == '.' || text_[at_] == 'E' || text_[at_] == 'e' ||
                                  ((text_[at_] == '+' || text_[at_] == '-') && (text_[at_ - 1] == 'E' || text_[at_ - 1] == 'e'))))
      ++at_;
    std::string_view token = text_.substr(from, at_ - from);
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || end != token.data() + token.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
      at_ = from;
      fail("a number expected");
    }
    if (ec == std::errc::result_out_of_range) {
      // Left unset by the parse: too large is infinite (refused where a finite number is needed),
      // too small is zero.
      const std::size_t e = token.find_first_of("Ee");
      const bool large = e == std::string_view::npos || token.substr(e + 1).find('-') == std::string_view::npos;
      value = large ? (token.front() == '-' ? -HUGE_VAL : HUGE_VAL) : 0.0;
    }
    return value;
  }

  // Moves past the parenthesis that closes the one just opened, over strings and comments.
  void skip_group() {
    int depth = 1;
    while (depth > 0) {
      const char c = peek();
      if (c == '\0') fail("a record without its closing parenthesis");
      if (c == '\'') {
        string();
        continue;
      }
      ++at_;
      if (c == '(' && ++depth > kMaxDepth) fail("parentheses nested too deep");
      if (c == ')') --depth;
    }
  }

 private:
  void skip() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        ++at_;
      } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
        const std::size_t end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos) fail("a comment without its end");
        at_ = end + 2;
      } else {
        return;
      }
    }
  }

  std::string_view text_;
  std::size_t at_;
  const StepExchangeText* owner_;
};

class ParamParser {
 public:
  ParamParser(Cursor& cursor, std::vector<StepValue>& values) : cursor_(cursor), values_(values) {}

  // Values up to the closing parenthesis (consumed), chained; the index of the first or -1.
  std::int32_t sequence(int depth) {
    if (depth > kMaxDepth) cursor_.fail("parameters nested too deep");
    std::int32_t first = -1, last = -1;
    if (cursor_.take(')')) return -1;
    for (;;) {
      const std::int32_t v = value(depth);
      if (last >= 0) values_[last].next = v;
      else first = v;
      last = v;
      if (cursor_.take(')')) return first;
      cursor_.expect(',');
    }
  }

  // The parts of a complex record up to its closing parenthesis, each a typed value.
  std::int32_t parts() {
    std::int32_t first = -1, last = -1;
    while (!cursor_.take(')')) {
      const std::int32_t v = add({});
      values_[v].kind = StepValue::kTyped;
      values_[v].text = cursor_.keyword();
      cursor_.expect('(');
      values_[v].first = sequence(1);
      if (last >= 0) values_[last].next = v;
      else first = v;
      last = v;
    }
    if (first < 0) cursor_.fail("a complex record without parts");
    return first;
  }

 private:
  std::int32_t add(const StepValue& v) {
    values_.push_back(v);
    return static_cast<std::int32_t>(values_.size() - 1);
  }

  std::int32_t value(int depth) {
    StepValue v;
    const char c = cursor_.peek();
    if (c == '$') {
      cursor_.take('$');
    } else if (c == '*') {
      cursor_.take('*');
      v.kind = StepValue::kDerived;
    } else if (c == '#') {
      v.kind = StepValue::kReference;
      v.reference = cursor_.id();
    } else if (c == '\'') {
      v.kind = StepValue::kString;
      v.text = cursor_.string();
    } else if (c == '.') {
      cursor_.take('.');
      v.kind = StepValue::kEnumeration;
      v.text = cursor_.keyword();
      cursor_.expect('.');
    } else if (c == '(') {
      cursor_.take('(');
      const std::int32_t list = add({});
      values_[list].kind = StepValue::kList;
      const std::int32_t first = sequence(depth + 1);
      values_[list].first = first;
      return list;
    } else if (is_digit(c) || c == '-' || c == '+') {
      v.kind = StepValue::kNumber;
      v.number = cursor_.number();
    } else if (is_keyword_char(c)) {
      const std::int32_t typed = add({});
      values_[typed].kind = StepValue::kTyped;
      values_[typed].text = cursor_.keyword();
      cursor_.expect('(');
      const std::int32_t first = sequence(depth + 1);
      values_[typed].first = first;
      return typed;
    } else {
      cursor_.fail("a parameter expected");
    }
    return add(v);
  }

  Cursor& cursor_;
  std::vector<StepValue>& values_;
};

}  // namespace step_exchange_text

using namespace step_exchange_text;

std::string PrintableExcerpt(std::string_view text, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && out.size() < limit; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  return out;
}

std::string StepExchangeText::where(std::size_t offset) const {
  const std::size_t end = std::min(offset, text_.size());
  return "line " + std::to_string(1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(end), '\n')) + ": ";
}

StepExchangeText::StepExchangeText(std::string_view text) : text_(text) {
  Cursor cursor(text, 0, this);
  if (cursor.keyword() != "ISO-10303-21") cursor.fail("not a STEP exchange file");
  cursor.expect(';');
  // The header section's records are passed over; the data section follows it.
  for (;;) {
    if (cursor.done()) cursor.fail("no data section");
    if (cursor.peek() == '\'') {
      cursor.string();
      continue;
    }
    if (!is_keyword_char(cursor.peek())) {
      cursor.take(cursor.peek());
      continue;
    }
    const std::string_view word = cursor.keyword();
    if (word == "DATA") break;
    if (word == "END-ISO-10303-21") cursor.fail("no data section");
  }
  if (cursor.take('(')) cursor.skip_group();  // a named data section's parameters
  cursor.expect(';');
  for (;;) {
    if (cursor.peek() != '#') {
      if (cursor.keyword() != "ENDSEC") cursor.fail("a record or ENDSEC expected");
      cursor.expect(';');
      break;
    }
    StepRecord record;
    record.offset = cursor.at();
    record.id = cursor.id();
    cursor.expect('=');
    if (cursor.peek() != '(') record.name = cursor.keyword();
    cursor.expect('(');
    const std::size_t from = cursor.at();
    cursor.skip_group();
    record.params = text.substr(from, cursor.at() - 1 - from);
    cursor.expect(';');
    if (!index_of_.emplace(record.id, static_cast<std::uint32_t>(records_.size())).second) {
      Cursor at(text, record.offset, this);
      at.fail("the entity id #" + std::to_string(record.id) + " given twice");
    }
    records_.push_back(record);
  }
}

std::int64_t StepExchangeText::find(std::uint64_t id) const {
  const auto it = index_of_.find(id);
  return it == index_of_.end() ? -1 : static_cast<std::int64_t>(it->second);
}

std::int32_t StepExchangeText::parse(const StepRecord& record, std::vector<StepValue>& values) const {
  values.clear();
  Cursor cursor(text_, static_cast<std::size_t>(record.params.data() - text_.data()), this);
  ParamParser parser(cursor, values);
  return record.name.empty() ? parser.parts() : parser.sequence(1);
}

}  // namespace meshford
