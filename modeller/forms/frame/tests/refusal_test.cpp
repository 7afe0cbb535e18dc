#include <gtest/gtest.h>

#include <functional>

#include "common/units/units_table.hpp"
#include "modeller/forms/frame/refusal.hpp"

namespace modeller {
namespace refusal_test {

TEST(RefusalTest, LimitChecksReturnTheirMessageWithTheLimitInTheCurrentUnit) {
  common::CUnitsTable units;
  units.SetDefaults();
  units.Category(19).current = 1;  // °C
  const LimitField temperature{&units, 19, 10408};
  const LimitField plain{&units, -1, 10373};
  struct Case {
    const char* name;
    std::function<Check()> check;
    int message;  // 0: passes
    const char* text;
  };
  const Case cases[] = {
      {"not below 0 K, -1 K", [&] { return ValidateNotBelow(-1, 0, temperature); }, 441,
       "Please enter a number greater than or equal to -273.15."},
      {"not below 0 K, 0 K", [&] { return ValidateNotBelow(0, 0, temperature); }, 0, ""},
      {"above 0, 0", [&] { return ValidateAbove(0, 0, plain); }, 443, "Please enter a number greater than 0."},
      {"not above 1, 1", [&] { return ValidateNotAbove(1, 1, plain); }, 0, ""},
      {"not above 1, 1.01", [&] { return ValidateNotAbove(1.01, 1, plain); }, 445,
       "Please enter a number less than or equal to 1."},
      {"below 1, 1", [&] { return ValidateBelow(1, 1, plain); }, 447, "Please enter a number less than 1."},
      {"range [0, 1], 1", [&] { return ValidateInRange(1, 0, 1, plain); }, 0, ""},
      {"range [0, 1], -0.1", [&] { return ValidateInRange(-0.1, 0, 1, plain); }, 441,
       "Please enter a number greater than or equal to 0."},
      {"range [0, 1], 2", [&] { return ValidateInRange(2, 0, 1, plain); }, 445,
       "Please enter a number less than or equal to 1."},
      {"open (0, 100), 0", [&] { return ValidateInOpenRange(0, 0, 100, plain); }, 443,
       "Please enter a number greater than 0."},
      {"open (0, 100), 100", [&] { return ValidateInOpenRange(100, 0, 100, plain); }, 447,
       "Please enter a number less than 100."},
      {"open (0, 100), 50", [&] { return ValidateInOpenRange(50, 0, 100, plain); }, 0, ""},
  };
  for (const Case& c : cases) {
    const Check got = c.check();
    ASSERT_EQ(got.has_value(), c.message != 0) << c.name;
    if (!got) continue;
    EXPECT_EQ(got->message, c.message) << c.name;
    EXPECT_EQ(got->text, c.text) << c.name;
    EXPECT_EQ(got->control, c.name[4] == 'b' && c.name[0] == 'n' ? temperature.control : plain.control) << c.name;
  }
}

TEST(RefusalTest, WarnAndFocusGivesTheFixedTextOfItsNumber) {
  const Refusal r = WarnAndFocus(476, 10363);
  EXPECT_EQ(r.text, "Please enter a number greater than 0");
  EXPECT_EQ(r.control, 10363);
  EXPECT_EQ(WarnAndFocus(1489, 1).text, "Please specify table function argument >= 0.");
  EXPECT_EQ(FormMessageText(99999), "");
}

}  // namespace refusal_test
}  // namespace modeller
