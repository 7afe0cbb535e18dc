#include "modeller/commands/panel_layouts.hpp"

namespace modeller {

std::string PanelViewTypeName(int type) {
  static const char* const names[kPanelViewTypes] = {"Front", "Rear", "Top", "Bottom", "Left", "Right", "Perspective"};
  return type >= 0 && type < kPanelViewTypes ? names[type] : "";
}

int PanelCount(int layout) { return layout >= 0 && layout <= 2 ? 4 : layout == 3 || layout == 4 ? 2 : 1; }

PanelRects LayOutPanels(int layout, const PanelRect& c, const PanelRects& previous) {
  PanelRects p = previous;
  const int L = c.left, T = c.top, R = c.right, B = c.bottom, W = R - L, H = B - T;
  switch (layout) {
    case 0: {
      const int x = L + (W - 1) / 2, y = T + (H - 1) / 2;
      p = {PanelRect{L, T, x, y}, {x + 1, T, R, y}, {L, y + 1, x, B}, {x + 1, y + 1, R, B}};
      break;
    }
    case 1: {
      const int w = W * 2 / 3, h = H / 3, x = R - w;
      p = {PanelRect{x + 1, T, R, B}, {L, T, x, T + h}, {L, T + h + 1, x, T + 2 * h}, {L, T + 2 * h + 1, x, B}};
      break;
    }
    case 2: {
      const int h = H * 2 / 3, w = W / 3, y = B - h;
      p = {PanelRect{L, y + 1, R, B}, {L, T, L + w, y}, {L + w + 1, T, L + 2 * w, y}, {L + 2 * w + 1, T, R, y}};
      break;
    }
    case 3: {
      const int x = L + W / 2;
      p[0] = {L, T, x, B};
      p[1] = {x + 1, T, R, B};
      break;
    }
    case 4: {
      const int y = T + H / 2;
      p[0] = {L, T, R, y};
      p[1] = {L, y + 1, R, B};
      break;
    }
    default:
      break;
  }
  return p;
}

PanelRects LayOutMaximised(const PanelRect& c, int bar_height) {
  const PanelRect below{c.left, c.top + bar_height, c.right, c.bottom};
  return {below, below, below, below};
}

int NextPanel(int active, int count, bool backward) {
  const int last = count - 1;
  if (backward) return active - 1 < 0 ? last : active - 1;
  return active + 1 > last ? 0 : active + 1;
}

std::vector<std::string> SwitchBarCaptions(int count) {
  std::vector<std::string> captions;
  for (int i = 1; i <= count && i <= 4; ++i) captions.push_back("Panel " + std::to_string(i));
  return captions;
}

int SwitchButtonAt(int x, int button_width, int count) {
  if (button_width <= 0 || x < 0) return -1;
  const int index = x / button_width;
  return index < count ? index : -1;
}

}  // namespace modeller
