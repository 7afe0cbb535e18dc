#include "editor/list_selection.hpp"

#include <algorithm>

namespace unitra {

int Reselect(std::span<const int> before, std::span<const int> after, int selected) {
  if (after.empty()) return -1;
  if (std::find(after.begin(), after.end(), selected) != after.end()) return selected;
  const auto found = std::find(before.begin(), before.end(), selected);
  const auto position = found == before.end() ? 0 : found - before.begin();
  return after[static_cast<std::size_t>(std::min<std::ptrdiff_t>(position, std::ssize(after) - 1))];
}

}  // namespace unitra
