// Fixed-layout text output in the solver's edit descriptors: A, I(w[.m]), F(w.d),
// E(w.d) (one digit before the point), L(w) and nX. Every listing, console and
// report line with a layout is built from these pieces, so the column rules live here only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace textio {

// A: the text at its own length.
std::string A(std::string_view text);
// A(w): the leftmost w characters, or the text right-aligned in w columns.
std::string A(std::string_view text, int width);
// I(w) and I(w.m): right-aligned integer with at least m digits; too wide -> w asterisks.
std::string I(std::int64_t value, int width, int min_digits = 1);
// F(w.d): fixed point with d decimals; the leading zero of |x| < 1 is dropped when only
// that makes the number fit.
std::string F(double value, int width, int decimals);
// E(w.d): d.ddddE+nn with one digit before the point; a three-digit exponent is written
// without the letter (1.234+100); too wide -> w asterisks.
std::string E(double value, int width, int decimals);
// L(w): T or F right-aligned.
std::string L(bool value, int width);
// nX: n blanks.
std::string X(int count);

// The text without trailing blanks (Fortran's TRIM).
std::string_view trim_right(std::string_view text);
// The text blank-padded or cut to exactly `width` characters (a fixed-length CHARACTER).
std::string fixed_width(std::string_view text, std::size_t width);

}  // namespace textio
