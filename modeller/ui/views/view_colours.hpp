// Colours of the model views from the program's colour table: the table's COLORREF words
// (0x00BBGGRR) as toolkit colours, the fill colour of a property-set kind, and whether a kind
// draws without fill (its colour is palette-relative).
#pragma once

#include <wx/colour.h>

#include <cstdint>

namespace modeller::ui {

// Ids of the colour table the views draw with.
namespace view_colour {
inline constexpr std::int32_t kBackground = 0, kOutline = 1, kCurrent = 3, kSelection = 4, kGridZone = 228,
                              kHtcGridZone = 229;
}

inline constexpr std::uint32_t kPaletteRelative = 0x02000000;

// Node flags the views read: nodes not drawn (disabled, hidden, internal), and the display
// marks (custom colours when the two bits read 0x40000; 0x20000 alone is wireframe).
inline constexpr std::uint32_t kNotDrawnFlags = 0x100003;
// A unit's own marks are left off nodes not drawn and off those whose display mark has 0x20000.
inline constexpr std::uint32_t kUnmarkedFlags = 0x120003;
inline constexpr std::uint32_t kDisplayMarkMask = 0x60000, kCustomColourMark = 0x40000;
inline bool ShowsCustomColours(std::uint32_t flags) { return (flags & kDisplayMarkMask) == kCustomColourMark; }

wxColour ToWxColour(std::uint32_t colorref);
// The table's colour of an id: the application's, else the default.
std::uint32_t ViewColour(std::int32_t id);
// The component-type colour of a property-set kind (0 for a kind outside 0..28).
std::uint32_t KindColour(std::int32_t props_kind);
bool IsNoFill(std::uint32_t colorref);
// A quarter of the colour over the background, as grid mode shows the model.
std::uint32_t Faded(std::uint32_t colorref, std::uint32_t background);

}  // namespace modeller::ui
