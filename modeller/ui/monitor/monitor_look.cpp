#include "modeller/ui/monitor/monitor_look.hpp"

#include "modeller/profile/app_profile.hpp"

namespace modeller {

wxColour ColourFromRef(std::uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

MonitorLook MonitorLookFromProfile(const CAppProfile& profile) {
  MonitorLook look;
  look.background = ColourFromRef(profile.MonitorColour(0));
  look.labels = ColourFromRef(profile.MonitorColour(1));
  look.rulers = ColourFromRef(profile.MonitorColour(2));
  for (int slot = 0; slot < kSteadyCurveCount; ++slot) look.curves[slot] = ColourFromRef(profile.MonitorColour(3 + slot));
  look.reverseWheel = profile.MiscInt(misc::kReverseWheel) != 0;
  return look;
}

}  // namespace modeller
