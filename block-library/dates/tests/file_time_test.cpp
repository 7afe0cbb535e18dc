#include <gtest/gtest.h>

#include "block-library/dates/file_time.hpp"

namespace {

using blockbase::DateFromFileTime;
using blockbase::FileTimeFromDate;

SYSTEMTIME Date(int y, int mo, int dow, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return SYSTEMTIME{static_cast<std::uint16_t>(y),  static_cast<std::uint16_t>(mo), static_cast<std::uint16_t>(dow),
                    static_cast<std::uint16_t>(d),  static_cast<std::uint16_t>(h),  static_cast<std::uint16_t>(mi),
                    static_cast<std::uint16_t>(s),  static_cast<std::uint16_t>(ms)};
}

// File times worked out independently (days since 1601 times 864,000,000,000 plus the time of day).
TEST(FileTime, KnownInstantsBothWays) {
  struct Case {
    SYSTEMTIME date;
    std::uint64_t file_time;
  };
  const Case cases[] = {
      {Date(1601, 1, 1, 1), 0},
      {Date(1970, 1, 4, 1), 0x019DB1DED53E8000ull},
      {Date(2000, 2, 2, 29, 23, 59, 59, 999), 0x01BF8311163618F0ull},  // a leap day of a 400-year
      {Date(2024, 3, 5, 15, 12, 34, 56, 789), 0x01DA76D53018BC50ull},
      {Date(9999, 12, 5, 31, 23, 59, 59, 999), 0x24C85A5ED1C018F0ull},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileTimeFromDate(c.date), c.file_time) << c.date.wYear;
    EXPECT_EQ(DateFromFileTime(c.file_time), c.date) << c.date.wYear;
  }
}

TEST(FileTime, DayOfWeekIsIgnoredOnTheWayIn) {
  SYSTEMTIME wrong = Date(2024, 3, 0, 15, 12, 34, 56, 789);
  EXPECT_EQ(FileTimeFromDate(wrong), 0x01DA76D53018BC50ull);
}

TEST(FileTime, DatesThatNameNoInstantAreRefused) {
  const SYSTEMTIME bad[] = {
      Date(1600, 12, 0, 31), Date(30828, 1, 0, 1),     Date(2024, 0, 0, 1),  Date(2024, 13, 0, 1),
      Date(2023, 2, 0, 29),  Date(1900, 2, 0, 29),     Date(2024, 4, 0, 31), Date(2024, 1, 0, 0),
      Date(2024, 1, 0, 1, 24), Date(2024, 1, 0, 1, 0, 60), Date(2024, 1, 0, 1, 0, 0, 60),
      Date(2024, 1, 0, 1, 0, 0, 0, 1000),
  };
  for (const SYSTEMTIME& d : bad) EXPECT_FALSE(FileTimeFromDate(d).has_value()) << d.wYear << "-" << d.wMonth << "-" << d.wDay;
  EXPECT_TRUE(FileTimeFromDate(Date(2024, 2, 0, 29)).has_value());
  EXPECT_TRUE(FileTimeFromDate(Date(2000, 2, 0, 29)).has_value());
}

TEST(FileTime, LastRepresentableInstantAndBeyond) {
  EXPECT_EQ(DateFromFileTime(0x7FFFFFFFFFFFFFFFull), Date(30828, 9, 4, 14, 2, 48, 5, 477));
  EXPECT_EQ(DateFromFileTime(0x8000000000000000ull), SYSTEMTIME{});
  EXPECT_EQ(DateFromFileTime(0xFFFFFFFFFFFFFFFFull), SYSTEMTIME{});
}

}  // namespace
