#include "common/text/date_time_text.hpp"

#include <locale.h>
#include <time.h>

#include <array>
#include <ctime>
#include <memory>
#include <optional>

namespace common {
namespace {

std::optional<std::tm> to_tm(const SYSTEMTIME& t) {
  if (t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 || t.wDay > 31 || t.wHour > 23 || t.wMinute > 59 ||
      t.wSecond > 60 || t.wYear < 1601 || t.wYear > 30827)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = t.wYear - 1900;
  tm.tm_mon = t.wMonth - 1;
  tm.tm_mday = t.wDay;
  tm.tm_hour = t.wHour;
  tm.tm_min = t.wMinute;
  tm.tm_sec = t.wSecond;
  tm.tm_isdst = 0;
  // The day of the week from the date itself (the stored one may be stale); timegm also tells
  // a day that does not exist (31 April) by moving it.
  std::tm probe = tm;
  timegm(&probe);
  if (probe.tm_mday != tm.tm_mday || probe.tm_mon != tm.tm_mon) return std::nullopt;
  tm.tm_wday = probe.tm_wday;
  tm.tm_yday = probe.tm_yday;
  return tm;
}

struct LocaleDeleter {
  void operator()(locale_t l) const {
    if (l != static_cast<locale_t>(0)) freelocale(l);
  }
};
using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

Locale open_locale(std::string_view name) {
  const std::string text(name.empty() ? "" : name);
  locale_t l = newlocale(LC_ALL_MASK, text.c_str(), static_cast<locale_t>(0));
  if (l == static_cast<locale_t>(0)) l = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return Locale(l);
}

std::string format(const SYSTEMTIME& time, std::string_view locale_name, const char* pattern) {
  const std::optional<std::tm> tm = to_tm(time);
  if (!tm) return {};
  const Locale locale = open_locale(locale_name);
  std::array<char, 256> buffer{};
  const std::size_t n = strftime_l(buffer.data(), buffer.size(), pattern, &*tm, locale.get());
  return std::string(buffer.data(), n);
}

}  // namespace

std::string FormatLongDate(const SYSTEMTIME& time, std::string_view locale_name) {
  return format(time, locale_name, "%A, %d %B %Y");
}

std::string FormatTime(const SYSTEMTIME& time, std::string_view locale_name) {
  return format(time, locale_name, "%X");
}

}  // namespace common
