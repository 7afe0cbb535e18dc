#include <gtest/gtest.h>

#include "common/text/date_time_text.hpp"

using common::FormatLongDate;
using common::FormatTime;

namespace {
SYSTEMTIME at(int y, int mo, int d, int h, int mi, int s, int stored_weekday = 0) {
  return SYSTEMTIME{static_cast<std::uint16_t>(y),  static_cast<std::uint16_t>(mo),
                    static_cast<std::uint16_t>(stored_weekday), static_cast<std::uint16_t>(d),
                    static_cast<std::uint16_t>(h),  static_cast<std::uint16_t>(mi),
                    static_cast<std::uint16_t>(s),  0};
}
}  // namespace

// The weekday comes from the date, not from the stored field, which may be stale.
TEST(DateTimeText, NeutralFormsNameTheWeekdayOfTheDate) {
  EXPECT_EQ(FormatLongDate(at(2026, 12, 17, 7, 48, 9, /*stale*/ 0), "C"), "Thursday, 17 December 2026");
  EXPECT_EQ(FormatLongDate(at(2000, 2, 29, 0, 0, 0), "C"), "Tuesday, 29 February 2000");
  EXPECT_EQ(FormatTime(at(2026, 12, 17, 7, 48, 9), "C"), "07:48:09");
}

TEST(DateTimeText, UnknownLocaleGivesTheNeutralForms) {
  EXPECT_EQ(FormatLongDate(at(2026, 12, 17, 0, 0, 0), "xx_NOWHERE.UTF-8"), "Thursday, 17 December 2026");
}

TEST(DateTimeText, TimesThatNameNoInstantGiveEmptyText) {
  const SYSTEMTIME cases[] = {at(2026, 13, 1, 0, 0, 0), at(2026, 4, 31, 0, 0, 0), at(2025, 2, 29, 0, 0, 0),
                              at(2026, 1, 0, 0, 0, 0),  at(2026, 1, 1, 24, 0, 0), at(1600, 1, 1, 0, 0, 0)};
  for (const SYSTEMTIME& t : cases) {
    EXPECT_EQ(FormatLongDate(t, "C"), "") << t.wYear << "-" << t.wMonth << "-" << t.wDay;
    EXPECT_EQ(FormatTime(t, "C"), "");
  }
}
