// Console lines of the package-resistance program: a line is composed with its fixed layout
// and shown as one free-form line (one leading blank, cut after its last non-blank).
// console() is standard output unless a test redirects it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace tessar {

std::ostream& console();

// Shows a composed line as one free-form line.
void Print_Message(std::string_view text);

// Sends console() to `target` while alive (tests).
class ConsoleRedirect {
 public:
  explicit ConsoleRedirect(std::ostream& target);
  ~ConsoleRedirect();
  ConsoleRedirect(const ConsoleRedirect&) = delete;
  ConsoleRedirect& operator=(const ConsoleRedirect&) = delete;

 private:
  std::ostream* previous_;
};

// F(w.d) when the value fits the field, else its E form in as many columns as it needs
// ("1.748E+05"): a console figure is never a row of asterisks.
std::string Fitted_F(double value, int width, int decimals);
// I(w) when the value fits, else all its digits after one blank.
std::string Fitted_I(long long value, int width);

// Fortran's plain E(w.d) form, a leading zero and point before d digits: 12.3456 in E13.5 is
// "  0.12346E+02". Too wide for w: w asterisks.
std::string E_Lead0(double value, int width, int decimals);

}  // namespace tessar
