#include <gtest/gtest.h>

#include <cstdio>

#include "table/number_text.hpp"

namespace unitra {
namespace {

TEST(NumberText, FormatsAsPrintfDoesWhateverTheCount) {
  struct Case {
    double value;
    int digits;
  };
  const Case cases[] = {{25.4, 6}, {-6.666666666666667, 6}, {1.0 / 3.0, 16}, {1e-300, 10}, {123456789.0, 3},
                        {0.0, 6}, {1e21, 20}, {2.5, 0}, {4.9e-324, 800}, {1.0 / 3.0, -1}};
  for (const Case& c : cases) {
    char expected[2000];
    std::snprintf(expected, sizeof expected, "%.*g", c.digits, c.value);
    EXPECT_EQ(FormatSignificant(c.value, c.digits), expected) << c.digits;
  }
  // Beyond every digit a double has, a larger count changes nothing.
  EXPECT_EQ(FormatSignificant(4.9e-324, 2000000000), FormatSignificant(4.9e-324, 800));
}

TEST(NumberText, ParsesOneWholeNumberOnly) {
  EXPECT_EQ(ParseDecimal("0.30479999999999996"), 0.30479999999999996);
  EXPECT_EQ(ParseDecimal("+1e3"), 1000.0);
  EXPECT_EQ(ParseDecimal("-2.5e-300"), -2.5e-300);
  for (const char* text : {"", " 1", "1 ", "1.2.3", "12abc", "+-1", "1e400"}) {
    EXPECT_FALSE(ParseDecimal(text)) << text;
  }
  EXPECT_EQ(ParseInteger("26"), 26);
  EXPECT_EQ(ParseInteger("-4"), -4);
  EXPECT_FALSE(ParseInteger("2.0"));
  EXPECT_FALSE(ParseInteger("99999999999999999999"));
}

}  // namespace
}  // namespace unitra
