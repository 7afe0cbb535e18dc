#include "common/text/text_helpers.hpp"

#include <charconv>

namespace common {

std::string FormatIntList(std::span<const int> values) {
  std::string s;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) s += ' ';
    s += std::to_string(values[i]);
  }
  return s;
}

std::vector<int> ParseIntList(std::string_view text, std::size_t max_count) {
  std::vector<int> out;
  const char* p = text.data();
  const char* end = p + text.size();
  while (out.size() < max_count) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')) ++p;
    if (p < end && *p == '+') ++p;  // a sign the classic reader accepts
    int value = 0;
    const auto r = std::from_chars(p, end, value);
    if (r.ec != std::errc()) break;
    out.push_back(value);
    p = r.ptr;
  }
  return out;
}

std::string EscapeSpecialChars(std::string_view text) {
  static constexpr std::string_view kSpecial = "&<>!@#$[]";
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (kSpecial.find(c) != std::string_view::npos)
      s += "&" + std::to_string(static_cast<unsigned char>(c)) + ";";
    else
      s += c;
  }
  return s;
}

std::string Trimmed(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      break;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  return pieces;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace common
