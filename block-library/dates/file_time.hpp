// Dates of the component block: a calendar date and time <-> a file time, the count of 100-ns
// intervals since 1 January 1601, with no time-zone change either way.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/com/system_time.hpp"

namespace blockbase {

// Nothing for a date that names no real instant (month 13, 30 February, hour 24, a year before
// 1601 or after 30827...); the day of the week is not looked at.
std::optional<std::uint64_t> FileTimeFromDate(const SYSTEMTIME& date);

// The date of a file time, with its day of the week; the all-zero date for a file time above
// 0x7FFFFFFFFFFFFFFF, which no date can carry.
SYSTEMTIME DateFromFileTime(std::uint64_t file_time);

}  // namespace blockbase
