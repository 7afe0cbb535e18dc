#include "table/leave_question.hpp"

namespace unitra {

bool MayLeave(ActiveUnits& units, const LeaveSteps& steps) {
  if (!units.modified) return true;
  const LeaveAnswer answer = steps.ask();
  if (answer == LeaveAnswer::kNo) return true;
  if (answer != LeaveAnswer::kYes) return false;
  std::string path = units.path;
  if (path.empty()) {
    const std::optional<std::string> chosen = steps.choose_file();
    if (!chosen) return false;
    path = *chosen;
  }
  // A failed save keeps the program running: leaving would lose the edited table.
  if (!units.table.SaveFile(path)) {
    steps.tell(kSaveFailedText + path);
    return false;
  }
  units.path = path;
  units.modified = false;
  return true;
}

}  // namespace unitra
