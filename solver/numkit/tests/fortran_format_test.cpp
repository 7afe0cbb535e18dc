#include "numkit/fortran_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include <limits>

namespace textio {
namespace {

struct Case {
  std::string got;
  std::string expected;
};

TEST(FortranFormat, IntegerLayouts) {
  const Case cases[] = {
      {I(38, 4), "  38"},
      {I(7, 4, 4), "0007"},
      {I(102, 4), " 102"},
      {I(-1, 3), " -1"},
      {I(12345, 4), "****"},
      {I(-100, 3), "***"},
      {I(0, 3), "  0"},
      {I(std::numeric_limits<std::int64_t>::min(), 25), "     -9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FortranFormat, FixedLayouts) {
  const Case cases[] = {
      {F(3.14159, 8, 3), "   3.142"},
      {F(-2.5, 6, 2), " -2.50"},
      {F(0.5, 4, 2), "0.50"},
      {F(0.5, 3, 2), ".50"},     // leading zero dropped only when it must be
      {F(-0.5, 4, 2), "-.50"},
      {F(123456.0, 6, 2), "******"},
      {F(1.0e300, 10, 2), "**********"},
      {F(2.0, 5, 0), "   2."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FortranFormat, ScientificLayouts) {
  const Case cases[] = {
      {E(1.2345, 10, 2), "  1.23E+00"},
      {E(123.456, 12, 5), " 1.23456E+02"},
      {E(-0.000123, 10, 3), "-1.230E-04"},
      {E(0.0, 10, 3), " 0.000E+00"},
      {E(9.9999, 9, 2), " 1.00E+01"},        // rounding carries into the exponent
      {E(1.234e100, 10, 3), " 1.234+100"},   // three-digit exponent drops the letter
      {E(1.5e-200, 10, 3), " 1.500-200"},
      {E(1.0, 5, 3), "*****"},
      // The listing's E12.4 and E9.2 columns.
      {E(123.45, 12, 4), "  1.2345E+02"},
      {E(-0.5, 12, 4), " -5.0000E-01"},
      {E(0.0, 12, 4), "  0.0000E+00"},
      {E(1.5e-120, 12, 4), "  1.5000-120"},
      {E(-2.5e250, 12, 4), " -2.5000+250"},
      {E(-0.0125, 9, 2), "-1.25E-02"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// The digits of an E field are the C library's "%.*E" digits (correctly rounded, ties to even)
// for any value: bit patterns over the whole range, subnormals, and values exactly halfway
// between two fields of the precision.
TEST(FortranFormat, ScientificDigitsAreThoseOfTheCLibrary) {
  auto printf_digits = [](double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*E", decimals, v);
    return std::string(buffer);
  };
  // The field's mantissa and exponent as numbers, whichever of its two layouts it takes.
  auto field_digits = [](const std::string& field) {
    std::string body = field.substr(field.find_first_not_of(' '));
    const std::size_t sign_at = body.find_last_of("+-");
    const std::size_t mantissa_end = body[sign_at - 1] == 'E' ? sign_at - 1 : sign_at;
    const int exponent = std::stoi(body.substr(sign_at));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return body.substr(0, mantissa_end) + buffer;
  };
  std::vector<double> values = {0.5, 1.5, 2.5, 0.125, 0.375, -0.0625, 1.0625, 9.5, 99.5, 0.25, -2.5e-3,
                                5e-324, -2.2250738585072009e-308, 1.7976931348623157e308, -0.0, 1e22, 1e23};
  std::mt19937_64 bits(20261229);
  for (int n = 0; n < 5000; ++n) {
    double v;
    const std::uint64_t word = bits();
    std::memcpy(&v, &word, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
    values.push_back(static_cast<double>(static_cast<std::int64_t>(word % 2000001) - 1000000) / 1024.0);
  }
  for (const double v : values)
    for (const int decimals : {0, 1, 2, 3, 5, 8}) {
      const std::string field = E(v, 0, decimals);
      ASSERT_EQ(field_digits(field), printf_digits(v, decimals)) << field << " of " << v << " to " << decimals;
    }
}

TEST(FortranFormat, TextAndSpacing) {
  EXPECT_EQ(A("abc"), "abc");
  EXPECT_EQ(A("abc", 5), "  abc");
  EXPECT_EQ(A("abcdef", 3), "abc");
  EXPECT_EQ(X(3), "   ");
  EXPECT_EQ(L(true, 2), " T");
  EXPECT_EQ(trim_right("ab  "), "ab");
  EXPECT_EQ(trim_right("   "), "");
  EXPECT_EQ(fixed_width("ab", 4), "ab  ");
  EXPECT_EQ(fixed_width("abcdef", 4), "abcd");
}

TEST(FortranFormat, NonFiniteValuesDoNotPrintDigits) {
  EXPECT_EQ(F(std::nan(""), 6, 2), "   NaN");
  EXPECT_EQ(E(-std::numeric_limits<double>::infinity(), 10, 2), " -Infinity");
}

}  // namespace
}  // namespace textio
