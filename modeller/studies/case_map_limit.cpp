#include "modeller/studies/case_map_limit.hpp"

#include <cmath>
#include <cstdio>

#include "modeller/studies/opt_case.hpp"

namespace modeller {

namespace case_map_limit {
constexpr std::size_t kFactorsNamed = 8;  // a longer product ends with "x ..."
}  // namespace case_map_limit

std::int64_t CaseMapCount(const std::vector<std::int64_t>& counts) {
  std::int64_t product = 1;
  for (std::int64_t n : counts) {
    if (n <= 0) return 0;
    product = product > INT64_MAX / n ? INT64_MAX : product * n;
  }
  return product;
}

std::string CaseMapTooLargeText(const std::vector<std::int64_t>& counts) {
  const std::int64_t count = CaseMapCount(counts);
  char text[160];
  const char* limit = "; at most 100000 are allowed.";
  if (count < INT64_MAX) {
    std::snprintf(text, sizeof text, "The case map would hold %lld cases%s", static_cast<long long>(count), limit);
    return text;
  }
  // Past 64 bits: the lists' counts and the size as a power of ten (no double can overflow).
  std::string factors;
  double digits = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    digits += std::log10(static_cast<double>(counts[i]));
    if (i == case_map_limit::kFactorsNamed) factors += " x ...";
    if (i >= case_map_limit::kFactorsNamed) continue;
    factors += (i == 0 ? "" : " x ") + std::to_string(counts[i]);
  }
  double power = std::floor(digits), mantissa = std::pow(10.0, digits - power);
  if (mantissa >= 9.95) {  // shown as 1.0 of the next power, not as 10.0
    mantissa /= 10;
    power += 1;
  }
  std::snprintf(text, sizeof text, " = about %.1fe+%.0f cases", mantissa, power);
  return "The case map would hold " + factors + text + limit;
}

}  // namespace modeller
