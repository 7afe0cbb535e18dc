#include "common/units/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "common/units/units_table.hpp"

namespace common {

namespace {
int g_precision = 6;  // program-wide display precision, GUI thread only

std::string FormatG(double value, int precision) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}
}  // namespace

int DisplayPrecision() { return g_precision; }

int SetDisplayPrecision(int digits) {
  const int former = g_precision;
  g_precision = digits;
  return former;
}

bool FormatDouble(double value, char* buffer, std::size_t length) {
  if (buffer == nullptr || g_precision < 0 || length < static_cast<std::size_t>(g_precision) + 9) return false;
  const std::string text = FormatG(value, g_precision);
  if (text.size() + 1 > length) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

std::string FormatDouble(double value) {
  char buffer[64];
  return FormatDouble(value, buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool ParseDouble(const char* text, double& value) {
  if (text == nullptr) return false;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (*p == '+' || *p == '-') return false;
  const char* end = p + std::strlen(p);
  double v = 0;
  auto r = std::from_chars(p, end, v, std::chars_format::general);
  if (r.ec != std::errc() || !std::isfinite(v)) return false;
  const char* q = r.ptr;
  while (*q == ' ' || *q == '\t') ++q;
  if (*q != '\0') return false;
  value = negative ? -v : v;
  return true;
}

bool PassesLimit(LimitCheck check, double value, double limit) {
  switch (check) {
    case LimitCheck::NotBelow: return value >= limit;
    case LimitCheck::Above: return value > limit;
    case LimitCheck::NotAbove: return value <= limit;
    default: return value < limit;
  }
}

std::string LimitMessage(LimitCheck check, double limit, const CUnitsTable* table, int category, bool difference) {
  static const char* const kTexts[] = {"Please enter a number greater than or equal to ",
                                       "Please enter a number greater than ",
                                       "Please enter a number less than or equal to ", "Please enter a number less than "};
  const double shown = table ? table->FromSICurrent(category, limit, difference) : limit;
  return kTexts[static_cast<int>(check)] + FormatG(shown, 6) + ".";
}

std::pair<std::string, bool> MakeUniqueName(const std::string& proposed,
                                            const std::function<bool(const std::string&)>& is_unique,
                                            const std::string& format, std::size_t kept_tail) {
  if (is_unique(proposed)) return {proposed, true};
  std::string name = proposed;
  std::string tail;
  if (kept_tail < name.size() && kept_tail > 0) {
    tail = name.substr(name.size() - kept_tail);
    name.resize(name.size() - kept_tail);
  }
  const std::size_t percent = format.find('%');
  const std::string prefix = format.substr(0, percent);
  const std::string suffix = percent == std::string::npos ? "" : format.substr(std::min(format.size(), percent + 2));
  std::string base = name;
  unsigned long long count = 0;
  std::size_t digits_start = name.size();
  while (digits_start > 0 && name[digits_start - 1] >= '0' && name[digits_start - 1] <= '9') --digits_start;
  if (digits_start < name.size() && digits_start >= prefix.size() &&
      name.compare(digits_start - prefix.size(), prefix.size(), prefix) == 0 && name.size() - digits_start < 19) {
    base = name.substr(0, digits_start - prefix.size());
    count = std::stoull(name.substr(digits_start));
  }
  for (;;) {
    ++count;
    const std::string candidate = base + prefix + std::to_string(count) + suffix + tail;
    if (is_unique(candidate)) return {candidate, false};
  }
}

}  // namespace common
