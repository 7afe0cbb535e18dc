#include "parser/value_types.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace crestle {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsStreamSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Takes the characters a stream's number extraction would take: [sign] digits [. digits]
// [e [sign] digits]. The exponent is only taken after some mantissa digit.
std::string TakeNumberText(LineStream& stream) {
  while (!stream.AtEnd() && IsStreamSpace(stream.Peek())) stream.Skip();
  std::string text;
  if (!stream.AtEnd() && (stream.Peek() == '+' || stream.Peek() == '-')) text.push_back(stream.Get());
  bool mantissa = false;
  while (!stream.AtEnd() && IsDigit(stream.Peek())) text.push_back(stream.Get()), mantissa = true;
  if (!stream.AtEnd() && stream.Peek() == '.') {
    text.push_back(stream.Get());
    while (!stream.AtEnd() && IsDigit(stream.Peek())) text.push_back(stream.Get()), mantissa = true;
  }
  if (mantissa && !stream.AtEnd() && (stream.Peek() == 'e' || stream.Peek() == 'E')) {
    text.push_back(stream.Get());
    if (!stream.AtEnd() && (stream.Peek() == '+' || stream.Peek() == '-')) text.push_back(stream.Get());
    while (!stream.AtEnd() && IsDigit(stream.Peek())) text.push_back(stream.Get());
  }
  return text;
}

// Converts the whole text (no locale: the decimal point is always '.'). An underflow gives a
// zero of the right sign, as the stream does; an overflow fails.
template <class T>
bool Convert(const std::string& text, T& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return false;
  T parsed{};
  const auto [ptr, ec] = std::from_chars(begin, end, parsed);
  if (ptr != end) return false;
  if (ec == std::errc::result_out_of_range) {
    const auto e = text.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= text.size() || text[e + 1] != '-') return false;
    value = (*begin == '-') ? -T{0} : T{0};
    return true;
  }
  if (ec != std::errc()) return false;
  value = parsed;
  return true;
}

// A leading double quote is taken as the start of a quoted number: the quote, the number and
// one more character (the closing quote, not tested) are consumed.
template <class T, class Extract>
bool ReadQuotedOrPlain(LineStream& stream, T& value, Extract extract) {
  if (stream.Peek() == '"') {
    stream.Skip();
    const bool ok = extract(stream, value);
    if (ok) stream.Skip();
    return ok;
  }
  return extract(stream, value);
}

}  // namespace

bool ExtractDouble(LineStream& stream, double& value) {
  return Convert(TakeNumberText(stream), value);
}

bool ExtractFloat(LineStream& stream, float& value) {
  return Convert(TakeNumberText(stream), value);
}

bool CIntValue::Read(LineStream& stream) {
  stream.SkipBlanks();
  if (stream.AtEnd()) return false;
  float parsed = 0;
  if (!ReadQuotedOrPlain(stream, parsed, ExtractFloat)) {
    stream.SkipToken();
    AddMissing();
    return true;
  }
  // Checked before the conversion: outside the 32-bit range (or not finite) is missing.
  if (!std::isfinite(parsed) || parsed >= 2147483648.0f || parsed < -2147483648.0f) {
    AddMissing();
    return true;
  }
  const auto v = static_cast<std::int32_t>(parsed);  // truncates toward zero
  bool valid = true;
  if (Kind() == ValueKind::Range) valid = lower_ < v && v < upper_;
  if (Kind() == ValueKind::List) valid = std::find(allowed_.begin(), allowed_.end(), v) != allowed_.end();
  Append(valid ? v : MissingInt);
  return true;
}

bool CFloatValue::Read(LineStream& stream) {
  stream.SkipBlanks();
  if (stream.AtEnd()) return false;
  double v = 0;
  if (!ReadQuotedOrPlain(stream, v, ExtractDouble)) {
    stream.SkipToken();
    AddMissing();
    return true;
  }
  bool valid = true;
  if (Kind() == ValueKind::Range) valid = lower_ < v && v < upper_;
  if (Kind() == ValueKind::List) valid = std::find(allowed_.begin(), allowed_.end(), v) != allowed_.end();
  Append(valid ? v : MissingReal);
  return true;
}

bool CStringValue::Read(LineStream& stream) {
  stream.SkipBlanks();
  if (stream.AtEnd()) return false;
  std::string value;
  if (stream.Peek() == '"') {
    stream.Skip();
    while (!stream.AtEnd() && stream.Peek() != '"') value.push_back(stream.Get());
    stream.Skip();  // the closing quote, when there is one
  } else {
    while (!stream.AtEnd() && stream.Peek() != ' ' && stream.Peek() != '\t') value.push_back(stream.Get());
    stream.Skip();  // the ending blank or tab
  }
  if (Kind() == ValueKind::List && std::find(allowed_.begin(), allowed_.end(), value) == allowed_.end()) {
    value.clear();
  }
  Append(std::move(value));
  return true;
}

}  // namespace crestle
