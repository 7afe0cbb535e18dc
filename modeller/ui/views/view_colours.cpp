#include "modeller/ui/views/view_colours.hpp"

#include "modeller/model/context/app_colours.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller::ui {

wxColour ToWxColour(std::uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

std::uint32_t ViewColour(std::int32_t id) {
  if (CurrentAppColours() != nullptr) return GetAppColor(id);
  // The views' own table entries below the kind colours.
  switch (id) {
    case view_colour::kBackground:
      return 0xFFFFFF;
    case view_colour::kOutline:
      return 0x000000;
    case view_colour::kCurrent:
      return 0x0000FF;
    case view_colour::kSelection:
      return 0xFF0000;
    default:
      return GetDefaultAppColor(id);
  }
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
