// What the main window's status line shows, without the toolkit: the widths of its three text
// panes, the model-check pane and the cell count.
#pragma once

#include <array>
#include <cstdint>
#include <locale>
#include <string>

namespace modeller {

inline constexpr int kStatusPaneCount = 7;
inline constexpr int kCheckPane = 3;

// Panes 0, 1 and 2 of a frame `frame_width` pixels wide, the other four taking `fixed_width`
// (each as wide as its text needs).
std::array<int, 3> StatusTextPaneWidths(int frame_width, int fixed_width = 240);

struct CheckIndicator {
  enum class Icon { none, conflict, warning };
  Icon icon = Icon::none;
  std::string text;
};
CheckIndicator CheckResultsIndicator(std::int32_t conflicts, std::int32_t warnings);

// "Number of Cells: 6,000,000  (X:100; Y:200; Z:300)", the product grouped as `locale` does.
std::string CellCountText(std::int64_t cells, int x, int y, int z, const std::locale& locale);

}  // namespace modeller
