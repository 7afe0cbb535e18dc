#include "core/tessar_console.hpp"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "numkit/fortran_format.hpp"

namespace tessar {
namespace {
std::ostream* g_console = nullptr;
}

std::ostream& console() { return g_console ? *g_console : std::cout; }

void Print_Message(std::string_view text) {
  // Flushed at once: a run's progress shows as it happens also when the output is a file or pipe.
  console() << ' ' << textio::trim_right(text) << '\n' << std::flush;
}

ConsoleRedirect::ConsoleRedirect(std::ostream& target) : previous_(g_console) { g_console = &target; }
ConsoleRedirect::~ConsoleRedirect() { g_console = previous_; }

std::string Fitted_F(double value, int width, int decimals) {
  const std::string fixed = textio::F(value, width, decimals);
  if (fixed.find('*') == std::string::npos) return fixed;
  return " " + textio::E(value, 0, 3);
}

std::string Fitted_I(long long value, int width) {
  const std::string fixed = textio::I(value, width);
  if (fixed.find('*') == std::string::npos) return fixed;
  return " " + std::to_string(value);
}

std::string E_Lead0(double value, int width, int decimals) {
  if (!std::isfinite(value) || decimals < 1) return textio::E(value, width, decimals);
  // d.dddd with one digit less is the same rounding of the same digits; shift the point left.
  const std::string one_digit = textio::E(value, 0, decimals - 1);  // "-d.ddddE+nn"
  const auto e_pos = one_digit.find('E');
  if (e_pos == std::string::npos) return std::string(static_cast<std::size_t>(width), '*');
  const bool negative = one_digit.front() == '-';
  std::string digits;
  for (std::size_t k = 0; k < e_pos; ++k)
    if (one_digit[k] >= '0' && one_digit[k] <= '9') digits += one_digit[k];
  int exponent = std::atoi(one_digit.c_str() + e_pos + 1);
  if (value != 0.0) exponent += 1;
  const int magnitude = std::abs(exponent);
  std::string body = std::string(negative ? "-" : "") + "0." + digits;
  if (magnitude <= 99) {
    body += exponent < 0 ? "E-" : "E+";
    body += textio::I(magnitude, 2, 2);
  } else {
    body += exponent < 0 ? "-" : "+";
    body += textio::I(magnitude, 3, 3);
  }
  if (static_cast<int>(body.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

}  // namespace tessar
