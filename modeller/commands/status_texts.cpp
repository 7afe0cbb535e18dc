#include "modeller/commands/status_texts.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace modeller {

std::array<int, 3> StatusTextPaneWidths(int frame_width, int fixed_width) {
  const int rest = std::max(frame_width - fixed_width, 0);
  const int side = rest * 3 / 10;
  return {side, side, rest - 2 * side};
}

CheckIndicator CheckResultsIndicator(std::int32_t conflicts, std::int32_t warnings) {
  CheckIndicator shown;
  if (conflicts == 0 && warnings == 0) return shown;
  if (conflicts != 0) {
    shown.icon = CheckIndicator::Icon::conflict;
    shown.text = std::to_string(conflicts) + " conflict";
  } else {
    shown.icon = CheckIndicator::Icon::warning;
    shown.text = "warning";  // warnings show no count
  }
  if ((conflicts != 0 ? conflicts : warnings) > 1) shown.text += "s";
  return shown;
}

std::string CellCountText(std::int64_t cells, int x, int y, int z, const std::locale& locale) {
  std::ostringstream grouped;
  grouped.imbue(locale);
  grouped << cells;
  char tail[96];
  std::snprintf(tail, sizeof tail, "  (X:%d; Y:%d; Z:%d)", x, y, z);
  return "Number of Cells: " + grouped.str() + tail;
}

}  // namespace modeller
