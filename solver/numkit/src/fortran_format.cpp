#include "numkit/fortran_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace textio {
namespace {

std::string stars(int width) { return std::string(static_cast<std::size_t>(width > 0 ? width : 0), '*'); }

std::string right_align(std::string body, int width) {
  if (width <= 0) return body;
  if (static_cast<int>(body.size()) > width) return stars(width);
  return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

std::string non_finite(double value, int width) {
  std::string body = std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
  if (std::isinf(value) && static_cast<int>(body.size()) > width) body = value < 0 ? "-Inf" : "Inf";
  return right_align(body, width);
}

}  // namespace

std::string A(std::string_view text) { return std::string(text); }

std::string A(std::string_view text, int width) {
  if (width <= 0) return {};
  if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, static_cast<std::size_t>(width)));
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + std::string(text);
}

std::string I(std::int64_t value, int width, int min_digits) {
  const bool negative = value < 0;
  // Magnitude as unsigned so INT64_MIN does not overflow.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (min_digits == 0 && magnitude == 0) digits.clear();
  if (static_cast<int>(digits.size()) < min_digits)
    digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
  if (negative) digits.insert(0, 1, '-');
  return right_align(std::move(digits), width);
}

std::string F(double value, int width, int decimals) {
  if (!std::isfinite(value)) return non_finite(value, width);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string body = buffer;
  if (decimals == 0) body += '.';  // Fortran keeps the point: F5.0 of 2 is "   2."
  // A value that rounds to zero keeps its sign in Fortran output only when negative and non-zero
  // digits would show; printf's "-0.00" matches the usual run-time behaviour.
  if (static_cast<int>(body.size()) > width) {
    if (body.rfind("0.", 0) == 0)
      body.erase(0, 1);
    else if (body.rfind("-0.", 0) == 0)
      body.erase(1, 1);
  }
  return right_align(std::move(body), width);
}

// The console carries a dozen E fields a pass: the digits come from the shortest exact
// conversion of the value at that precision (std::to_chars, the digits printf's "%.*E" gives,
// correctly rounded, ties to even) and the field is put together in one buffer, without the
// two formatted prints and five strings a field took before.
std::string E(double value, int width, int decimals) {
  if (!std::isfinite(value)) return non_finite(value, width);
  char digits[400];
  const int precision = decimals < 0 ? 6 : decimals;  // printf's default for a negative precision
  const auto [end, failed] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, precision);
  if (failed != std::errc{}) return stars(width);
  const char* e_at = std::find(digits, end, 'e');
  int magnitude = 0;
  for (const char* c = e_at + 2; c < end; ++c) magnitude = magnitude * 10 + (*c - '0');
  if (magnitude > 999) return stars(width);
  const char sign = e_at[1];
  const std::size_t mantissa = static_cast<std::size_t>(e_at - digits);
  const std::size_t length = mantissa + 4;  // "E+dd" or, from 100 on, "+ddd"
  if (width > 0 && static_cast<int>(length) > width) return stars(width);
  const std::size_t pad = width > 0 ? static_cast<std::size_t>(width) - length : 0;
  std::string field(pad + length, ' ');
  char* out = field.data() + pad;
  out = std::copy(static_cast<const char*>(digits), e_at, out);
  if (magnitude <= 99) {
    *out++ = 'E';
    *out++ = sign;
  } else {
    *out++ = sign;
    *out++ = static_cast<char>('0' + magnitude / 100);
  }
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out = static_cast<char>('0' + magnitude % 10);
  return field;
}

std::string L(bool value, int width) { return right_align(value ? "T" : "F", width); }

std::string X(int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' '); }

std::string_view trim_right(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string fixed_width(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

}  // namespace textio
