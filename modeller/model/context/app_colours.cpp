#include "modeller/model/context/app_colours.hpp"

#include <array>

namespace modeller {

namespace {
IAppColours* g_colours = nullptr;

// The fixed component-type colours, kinds 200 to 238.
constexpr std::array<std::uint32_t, 39> kComponentTypeColours{
    0xA440A4, 0xE08000, 0x80FF,   0xC000,   0x808000, 0xFFFF,   0x80FF,   0xA4A4A4, 0x808000, 0xFFFF,
    0xFFFF00, 0x2000000, 0x2000000, 0x40A480, 0xFFFF00, 0x2588058, 0x64FAC0, 0xF99E06, 0x7280FA, 0x404080,
    0x404080, 0xC0C0C0, 0x141414, 0xD5D5,   0x50C8,   0x728000, 0xC0C0C0, 0xC80000, 0x2295FF, 0x800080,
    0x505050, 0xC0C0C0, 0x4080,   0x516DCB, 0xFFCC33, 0xFFCC33, 0xFFCC33, 0xE0C0C0, 0x908070};
}  // namespace

IAppColours* CurrentAppColours() { return g_colours; }
void SetAppColours(IAppColours* colours) { g_colours = colours; }

std::uint32_t GetDefaultAppColor(std::int32_t kind) {
  if (kind == kNewObjectColourKind) return 0xC0C0C0;
  if (kind >= 200 && kind < 200 + static_cast<std::int32_t>(kComponentTypeColours.size()))
    return kComponentTypeColours[kind - 200];
  return 0;
}

std::uint32_t GetAppColor(std::int32_t kind) { return g_colours ? g_colours->GetColor(kind) : GetDefaultAppColor(kind); }

}  // namespace modeller
