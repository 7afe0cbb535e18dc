#include <gtest/gtest.h>

#include "editor/field_text.hpp"

namespace unitra {
namespace {

TEST(FieldText, UnitNumbersThatAreNotNumbersReadAsZero) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {{"0.3048", 0.3048}, {"  -273.15\t", -273.15}, {"1e-6", 1e-6}, {"+2", 2.0},
                        {"", 0.0},          {"abc", 0.0},           {"1,5", 0.0},  {"12 cm", 0.0}};
  for (const Case& c : cases) EXPECT_EQ(ReadUnitNumber(c.text), c.value) << c.text;
  EXPECT_EQ(FormatUnitNumber(0.30479999999999996), "0.3048");
  EXPECT_EQ(FormatUnitNumber(1609.3439999999998), "1609.344");
  EXPECT_EQ(FormatUnitNumber(2.5806399999999994e-05), "2.58064e-05");
}

TEST(FieldText, PrecisionIsAnUnsignedIntegerElseZero) {
  struct Case {
    const char* text;
    std::uint32_t value;
  };
  const Case cases[] = {{"6", 6}, {" 12 ", 12}, {"4294967295", 4294967295u}, {"4294967296", 0},
                        {"-3", 0}, {"7.5", 0},  {"", 0},                     {"x", 0}};
  for (const Case& c : cases) EXPECT_EQ(ReadPrecision(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace unitra
