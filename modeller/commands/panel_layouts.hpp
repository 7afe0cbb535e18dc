// Where the main window's four panels stand, as pure functions of the client rectangle: the
// five layouts, the maximised panel below the switch bar, the panel Ctrl+Tab moves to.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace modeller {

struct PanelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PanelRect&) const = default;
};
using PanelRects = std::array<PanelRect, 4>;

inline constexpr int kPanelViewTypes = 7;  // 0-5 the 2D projections, 6 the perspective view
// "Front", "Rear", "Top", "Bottom", "Left", "Right", "Perspective" by view type; "" outside.
std::string PanelViewTypeName(int type);

// 4 for layouts 0-2, 2 for layouts 3 and 4, 1 otherwise.
int PanelCount(int layout);
// The panels of `layout` in `client`; the panels the layout does not use keep `previous`.
PanelRects LayOutPanels(int layout, const PanelRect& client, const PanelRects& previous);
// Maximised: every panel below the switch bar of height `bar_height`.
PanelRects LayOutMaximised(const PanelRect& client, int bar_height);
// Ctrl+Tab (Ctrl+Shift+Tab backward) from `active` among `count` panels, round the ends.
int NextPanel(int active, int count, bool backward);

// The switch bar above a maximised panel: "Panel 1" to "Panel n".
std::vector<std::string> SwitchBarCaptions(int count);
// The button under client x, or -1: outside the buttons, or no width known yet (the bar has
// not been sized), which ignores the click instead of dividing by nothing.
int SwitchButtonAt(int x, int button_width, int count);

}  // namespace modeller
