#include <gtest/gtest.h>

#include "parser/record_types.hpp"

namespace crestle {
namespace {

// One line through a record of the given field; the value stored for it.
template <class Field>
auto ParseOne(Field& field, const std::string& line) {
  field.BeginGroup();
  LineStream stream(line);
  if (!field.Read(stream)) field.AddMissing();
  field.EndGroup();
  field.Rewind();
  return field.GetValue(field.GetCount() - 1);
}

TEST(ValueTypes, IntegerTokens) {
  const struct {
    const char* token;
    std::int32_t expected;
  } cases[] = {
      {"12", 12},
      {"2.9", 2},
      {"-2.9", -2},
      {"1e3", 1000},
      {"\"7\"", 7},
      {"12abc", 12},
      {"abc", MissingInt},
      {"-", MissingInt},
      {"1e", MissingInt},
      {"2147483648", MissingInt},   // reaches 2^31 in single precision
      {"-2147483904", MissingInt},  // below the 32-bit range
      {"1e39", MissingInt},         // beyond any float
      {"-1e39", MissingInt},
      {"16777217", 16777216},       // integers pass through single precision
  };
  for (const auto& c : cases) {
    CIntValue field;
    EXPECT_EQ(ParseOne(field, c.token), c.expected) << c.token;
  }
}

TEST(ValueTypes, RealTokens) {
  const struct {
    const char* token;
    double expected;
  } cases[] = {
      {"1.6", 1.6}, {"-.5", -0.5}, {"+3e-2", 0.03}, {"\"2.5\"", 2.5}, {"1e999", MissingReal},
      {"nan", MissingReal}, {"inf", MissingReal}, {".", MissingReal}, {"1,5", 1.0},
  };
  for (const auto& c : cases) {
    CFloatValue field;
    EXPECT_EQ(ParseOne(field, c.token), c.expected) << c.token;
  }
}

TEST(ValueTypes, ValidityRules) {
  CIntValue range(-1, 2147483647);
  EXPECT_EQ(ParseOne(range, "0"), 0);
  CIntValue range2(-1, 2147483647);
  EXPECT_EQ(ParseOne(range2, "-1"), MissingInt);  // bounds excluded
  CIntValue list(std::vector<std::int32_t>{0, 1});
  EXPECT_EQ(ParseOne(list, "2"), MissingInt);
  CFloatValue versions(std::vector<double>{1.0, 2.0, 3.0});
  EXPECT_EQ(ParseOne(versions, "3.0"), 3.0);
  CFloatValue versions2(std::vector<double>{1.0, 2.0, 3.0});
  EXPECT_EQ(ParseOne(versions2, "3.1"), MissingReal);
  CStringValue units(std::vector<std::string>{"MM", "TNM", "THOU"});
  EXPECT_EQ(ParseOne(units, "mm"), "");  // case sensitive
  CStringValue units2(std::vector<std::string>{"MM", "TNM", "THOU"});
  EXPECT_EQ(ParseOne(units2, "THOU"), "THOU");
}

TEST(ValueTypes, LineSplitsIntoFields) {
  CRecordType record(true);
  auto* a = record.Add<CStringValue>();
  auto* b = record.Add<CIntValue>();
  auto* c = record.Add<CStringValue>();
  record.BeginGroup();
  record.ReadLine("\"two words\" 12abc");  // the letters are left to the next field
  record.ReadLine("a\"b 5");               // a quote inside a token is an ordinary character
  record.ReadLine("");                      // every field missing
  record.ReadLine("x 1 y extra tokens");    // extra tokens dropped
  record.ReadLine("\t\"\" 3");              // two quotes: the empty string
  record.EndGroup();
  record.Rewind();
  ASSERT_EQ(a->GetCount(), 5u);
  const std::vector<std::string> first = {"two words", "a\"b", "", "x", ""};
  const std::vector<std::int32_t> second = {12, 5, MissingInt, 1, 3};
  const std::vector<std::string> third = {"abc", "", "", "y", ""};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(a->GetValue(i), first[i]) << i;
    EXPECT_EQ(b->GetValue(i), second[i]) << i;
    EXPECT_EQ(c->GetValue(i), third[i]) << i;
  }
}

}  // namespace
}  // namespace crestle
