#include "table/number_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace unitra {

namespace {

// "%.*g" prints the exact decimal value of a double, which never has more than 767 significant
// digits: a larger count changes nothing, so it is capped to keep the buffer bounded.
constexpr int kMaxSignificant = 800;

std::string_view WithoutPlus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

std::string FormatSignificant(double value, int significant) {
  if (significant < 0) significant = 6;
  significant = std::min(significant, kMaxSignificant);
  std::array<char, 1200> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, significant);
  return std::string(buffer.data(), result.ptr);
}

std::optional<double> ParseDecimal(std::string_view text) {
  text = WithoutPlus(text);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
  text = WithoutPlus(text);
  long long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace unitra
