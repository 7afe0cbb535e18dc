#include <gtest/gtest.h>

#include <sstream>

#include "modeller/imports/board-drawing/dxf_groups.hpp"

namespace modeller {
namespace dxf_groups_test {

TEST(DxfNumber, TakesOneFiniteNumberAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  for (const Case& c : {Case{"1.5", true, 1.5}, Case{"+2", true, 2}, Case{"-.25", true, -0.25}, Case{"1e3", true, 1000},
                        Case{"", false, 0}, Case{"1,5", false, 0}, Case{"1.5mm", false, 0}, Case{"nan", false, 0},
                        Case{"inf", false, 0}, Case{"1e999", false, 0}}) {
    double v = -7;
    EXPECT_EQ(DxfNumber(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -7) << c.text;
  }
}

TEST(DxfGroupReader, ReadsPairsWithBlanksAndCarriageReturns) {
  std::istringstream in("  0\r\nSECTION \r\n  2\r\nENTITIES\r\n 10\n 1.25\n");
  DxfGroupReader r(in);
  DxfGroup g;
  ASSERT_TRUE(r.Next(g));
  EXPECT_EQ(g.code, 0);
  EXPECT_EQ(g.value, "SECTION");
  ASSERT_TRUE(r.Next(g));
  EXPECT_EQ(g.value, "ENTITIES");
  ASSERT_TRUE(r.Next(g));
  EXPECT_EQ(g.code, 10);
  EXPECT_EQ(g.value, "1.25");
  EXPECT_FALSE(r.Next(g));
  EXPECT_EQ(r.Error(), "");  // a clean end
}

TEST(DxfGroupReader, StopsWithAReasonOnMalformedPairs) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string longWord(DxfGroupReader::kMaxWord + 1, 'A');
  for (const Case& c : {Case{"zero\nSECTION\n", "bad group code at line 1"},
                        Case{"0\nSECTION\n8\n", "group 8 without a value at line 3"},
                        Case{"0\n" + longWord + "\n", "line 2 is longer than 4096 characters"}}) {
    std::istringstream in(c.text);
    DxfGroupReader r(in);
    DxfGroup g;
    while (r.Next(g)) {
    }
    EXPECT_EQ(r.Error(), c.error);
  }
}

}  // namespace dxf_groups_test
}  // namespace modeller
