// Whether the converter may close with its active units: a table without unsaved changes may
// go; one with changes asks first. No: go without saving. Cancel: stay. Yes: save to the table's
// own file, or to one the user chooses (none chosen: stay); a failed save keeps the program
// running with the table, the user told why. The window only supplies the three steps.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "table/active_units.hpp"

namespace unitra {

enum class LeaveAnswer { kYes, kNo, kCancel };

struct LeaveSteps {
  std::function<LeaveAnswer()> ask;                          // the unsaved-changes question
  std::function<std::optional<std::string>()> choose_file;   // where to save; none: cancelled
  std::function<void(const std::string& message)> tell;      // a failed save's message
};

inline constexpr char kSaveFailedText[] = "The units table could not be saved to\n";

// True when the program may close; a save made marks the table saved under its path.
bool MayLeave(ActiveUnits& units, const LeaveSteps& steps);

}  // namespace unitra
