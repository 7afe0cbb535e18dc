#include "modeller/ui/views/view_colours.hpp"

#include <array>

#include "modeller/model/context/app_colours.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller::ui {

wxColour ToWxColour(std::uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

namespace {
// The defaults of the user colours the views draw with (ids 0 to 17).
constexpr std::array<std::uint32_t, 18> kUserColourDefaults{
    0xFFFFFF,  // 0 background
    0x000000,  // 1 outline
    0x000000,  // 2
    0x0000FF,  // 3 current object
    0xFF0000,  // 4 multi-selection
    0x00FFFF,  // 5 selection frame, selected grid line
    0x000000,  // 6 selection frame's inner mark
    0x808080,  // 7 grid lines
    0xFF00FF,  // 8 editable grid lines
    0x000000, 0x000000, 0x000000,
    0x808080,  // 12 snap grid
    0xC0C0C0,  // 13 anchor lines
    0x000000,  // 14 reference point
    0xC0C0C0,  // 15 new objects
    0x0000FF,  // 16 the edited grid's outline
    0x000000,  // 17 other grids' outlines
};
}  // namespace

std::uint32_t ViewColour(std::int32_t id) {
  if (CurrentAppColours() != nullptr) return GetAppColor(id);
  if (id >= 0 && id < static_cast<std::int32_t>(kUserColourDefaults.size())) return kUserColourDefaults[id];
  return GetDefaultAppColor(id);
}

std::uint32_t KindColour(std::int32_t props_kind) {
  if (props_kind < 0 || props_kind >= kPropsKindCount) return 0;
  return ViewColour(static_cast<std::int32_t>(GetPropsKindInfo(props_kind).colour_id));
}

bool IsNoFill(std::uint32_t c) { return (c & 0xFF000000) == kPaletteRelative; }

std::uint32_t Faded(std::uint32_t c, std::uint32_t background) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t a = (background >> shift) & 0xFF, b = (c >> shift) & 0xFF;
    out |= ((3 * a + b) / 4) << shift;
  }
  return out;
}

}  // namespace modeller::ui
