// The long date and the time of a calendar time as the user reads them: day and month names
// and the time form come from the named locale ("de_DE.UTF-8"; empty: the user's locale from the
// environment). A locale this system does not have gives the neutral ("C") forms; a calendar
// time that names no real instant gives empty text.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/system_time.hpp"

namespace common {

// "Thursday, 17 December 2026" in the neutral locale.
std::string FormatLongDate(const SYSTEMTIME& time, std::string_view locale_name);
// "07:48:09" in the neutral locale.
std::string FormatTime(const SYSTEMTIME& time, std::string_view locale_name);

}  // namespace common
