#include "block-library/dates/file_time.hpp"

namespace blockbase {

namespace {

constexpr std::uint64_t kTicksPerMillisecond = 10'000;
constexpr std::uint64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
constexpr std::uint64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr std::uint64_t kLastFileTime = 0x7FFFFFFFFFFFFFFFull;
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 March of year 0 in the proleptic Gregorian calendar (eras of 400 years), so that
// the leap day falls at the end of each counted year.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = y / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe);
}

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

Civil CivilFromDays(std::int64_t z) {
  const std::int64_t era = z / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

const std::int64_t kEpochDays = DaysFromCivil(kFirstYear, 1, 1);

}  // namespace

std::optional<std::uint64_t> FileTimeFromDate(const SYSTEMTIME& t) {
  if (t.wYear < kFirstYear || t.wYear > kLastYear || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
      t.wDay > DaysInMonth(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 ||
      t.wMilliseconds > 999)
    return std::nullopt;
  const auto days = static_cast<std::uint64_t>(DaysFromCivil(t.wYear, t.wMonth, t.wDay) - kEpochDays);
  const std::uint64_t seconds = std::uint64_t{t.wHour} * 3600 + std::uint64_t{t.wMinute} * 60 + t.wSecond;
  return days * kTicksPerDay + seconds * kTicksPerSecond + std::uint64_t{t.wMilliseconds} * kTicksPerMillisecond;
}

SYSTEMTIME DateFromFileTime(std::uint64_t file_time) {
  SYSTEMTIME t{};
  if (file_time > kLastFileTime) return t;
  const std::uint64_t days = file_time / kTicksPerDay;
  const std::uint64_t ticks = file_time % kTicksPerDay;
  const Civil c = CivilFromDays(kEpochDays + static_cast<std::int64_t>(days));
  t.wYear = static_cast<std::uint16_t>(c.year);
  t.wMonth = static_cast<std::uint16_t>(c.month);
  t.wDay = static_cast<std::uint16_t>(c.day);
  t.wDayOfWeek = static_cast<std::uint16_t>((days + 1) % 7);  // 1 January 1601 was a Monday
  const std::uint64_t seconds = ticks / kTicksPerSecond;
  t.wHour = static_cast<std::uint16_t>(seconds / 3600);
  t.wMinute = static_cast<std::uint16_t>(seconds / 60 % 60);
  t.wSecond = static_cast<std::uint16_t>(seconds % 60);
  t.wMilliseconds = static_cast<std::uint16_t>(ticks % kTicksPerSecond / kTicksPerMillisecond);
  return t;
}

}  // namespace blockbase
