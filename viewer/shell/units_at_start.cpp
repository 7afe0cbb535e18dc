#include "shell/units_at_start.hpp"

#include <algorithm>

namespace viewer::shell {

CUnitsAtStart::CUnitsAtStart(common::CUnitsTable& table) : table_(table) {
  for (int c = -1; c < table_.CategoryCount(); ++c) recorded_.push_back(table_.Category(c));
}

std::vector<int> CUnitsAtStart::Changed() const {
  std::vector<int> changed;
  const int count = std::min(table_.CategoryCount(), static_cast<int>(recorded_.size()) - 1);
  for (int c = -1; c < count; ++c) {
    const common::CUnitsCategory& now = table_.Category(c);
    const common::CUnitsCategory& then = recorded_[static_cast<std::size_t>(c + 1)];
    // A label shows the current unit's name only (none in an empty category).
    const bool same = now.units.empty() || then.units.empty() ? now.units.empty() == then.units.empty()
                                                              : now.CurrentUnit().name == then.CurrentUnit().name;
    if (!same) changed.push_back(c);
  }
  return changed;
}

void CUnitsAtStart::Swap(const std::vector<int>& categories) {
  for (int c : categories) std::swap(table_.Category(c), recorded_[static_cast<std::size_t>(c + 1)]);
}

}  // namespace viewer::shell
