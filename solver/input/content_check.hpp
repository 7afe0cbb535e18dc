// The stop of an input reader whose file is readable but holds what it must not (a size, count
// or index out of its range).
#pragma once

#include <cstdint>
#include <string>

namespace solver {

// The label line with code 2, then `text` followed by `number` right-aligned in `digits`
// columns (the line 50 characters wide), then the stop with code 102. With `force_stop` the
// stop-on-error switch is set first; otherwise the switch decides whether the stop's report is
// printed, and the run ends with code 102's status either way.
[[noreturn]] void Refuse_Content(const std::string& text, std::int64_t number, int digits, bool force_stop);

}  // namespace solver
