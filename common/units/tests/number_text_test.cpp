#include <gtest/gtest.h>

#include <set>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"

using namespace common;

TEST(NumberText, FormatAtDisplayPrecision) {
  EXPECT_EQ(FormatDouble(0.1 + 0.2), "0.3");
  EXPECT_EQ(FormatDouble(1234567.0), "1.23457e+06");
  const int former = SetDisplayPrecision(15);
  EXPECT_EQ(former, 6);
  EXPECT_EQ(FormatDouble(0.1 + 0.2), "0.3");
  EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.333333333333333");
  char small[23];
  EXPECT_FALSE(FormatDouble(1.0, small, sizeof small)) << "precision 15 needs 24 characters";
  SetDisplayPrecision(56);
  EXPECT_EQ(FormatDouble(1.0), "");
  SetDisplayPrecision(former);
}

TEST(NumberText, ParsePlainNumbers) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  for (const Case& c : {Case{" 12.5 ", true, 12.5}, Case{"\t-3e2", true, -300}, Case{"+.5", true, 0.5},
                        Case{"12.5 mm", false, 0}, Case{"", false, 0}, Case{"  ", false, 0}, Case{"2*pi", false, 0},
                        Case{"inf", false, 0}, Case{"nan", false, 0}, Case{"1e999", false, 0}, Case{"--1", false, 0},
                        Case{"1,5", false, 0}}) {
    double v = -1;
    EXPECT_EQ(ParseDouble(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  double v = 0;
  EXPECT_FALSE(ParseDouble(nullptr, v));
}

TEST(NumberText, LimitMessagesInTheCurrentUnit) {
  CUnitsTable t;
  t.SetDefaults();
  t.Category(19).current = 1;  // C
  EXPECT_FALSE(PassesLimit(LimitCheck::NotBelow, -300, 0));
  EXPECT_TRUE(PassesLimit(LimitCheck::NotBelow, 0, 0));
  EXPECT_FALSE(PassesLimit(LimitCheck::Above, 0, 0));
  EXPECT_TRUE(PassesLimit(LimitCheck::NotAbove, 0, 0));
  EXPECT_FALSE(PassesLimit(LimitCheck::Below, 0, 0));
  EXPECT_EQ(LimitMessage(LimitCheck::NotBelow, 0, &t, 19, false),
            "Please enter a number greater than or equal to -273.15.");
  EXPECT_EQ(LimitMessage(LimitCheck::NotBelow, 0, &t, 19, true), "Please enter a number greater than or equal to 0.");
  EXPECT_EQ(LimitMessage(LimitCheck::Below, 0.5, nullptr, 0, false), "Please enter a number less than 0.5.");
}

TEST(NumberText, UniqueNames) {
  std::set<std::string> taken = {"Block", "Block_1", "Block_7", "Part_2.x"};
  auto free = [&](const std::string& n) { return taken.count(n) == 0; };
  EXPECT_EQ(MakeUniqueName("Fresh", free, "_%d", 0), std::make_pair(std::string("Fresh"), true));
  EXPECT_EQ(MakeUniqueName("Block", free, "_%d", 0).first, "Block_2");
  EXPECT_EQ(MakeUniqueName("Block_7", free, "_%d", 0), std::make_pair(std::string("Block_8"), false));
  EXPECT_EQ(MakeUniqueName("Part_2.x", free, "_%d", 2).first, "Part_3.x") << "the tail stays after the number";
}
