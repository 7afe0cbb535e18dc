// How many cases a map of independent value lists holds (the product of their counts), and the
// refusal of a map beyond kMaxCaseMapSize. A product past 64 bits is named by its lists and its
// size, not by a saturated count no one can read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modeller {

// The product of `counts`, INT64_MAX when it does not fit (0 when a list is empty).
std::int64_t CaseMapCount(const std::vector<std::int64_t>& counts);
// "The case map would hold N cases; at most 100000 are allowed.", or for a product past 64 bits
// "The case map would hold 1000 x 1000 x ... = about 1.0e+21 cases; at most 100000 are allowed."
std::string CaseMapTooLargeText(const std::vector<std::int64_t>& counts);

}  // namespace modeller
