// The range each real of the task file may take: what its meaning allows (a precision below 1,
// a relaxation factor in (0, 1], a temperature between 0 and a few thousand kelvin, a time step
// within the run), so a value that is well formed but impossible is an input error of its item.
#pragma once

#include <string>
#include <string_view>

#include "state/task_params.hpp"

namespace solver {

struct RealRange {
  double low = 0.0, high = 0.0;
  bool low_open = false, high_open = false;  // an open end is not in the range

  bool holds(double v) const {
    const bool above = low_open ? v > low : v >= low;
    const bool below = high_open ? v < high : v <= high;
    return above && below;  // NaN holds no range
  }
  // "(0, 1]" or "[0, 5000]".
  std::string text() const;
};

// The range of the real item of that name (as messages name it, without leading blanks), given
// the items read before it; an item without one takes any finite value.
RealRange task_real_range(std::string_view item, const TaskParams& t);

// " <item> must be in <range>": the value error of a real outside its range.
std::string task_range_message(std::string_view item, const RealRange& range);

}  // namespace solver
