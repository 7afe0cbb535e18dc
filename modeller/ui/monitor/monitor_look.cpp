#include "modeller/ui/monitor/monitor_look.hpp"

#include "modeller/app/app_profile.hpp"

namespace modeller {

namespace {

wxColour FromColourRef(std::uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

MonitorLook MonitorLookFromProfile(const CAppProfile& profile) {
  MonitorLook look;
  look.background = FromColourRef(profile.MonitorColour(0));
  look.labels = FromColourRef(profile.MonitorColour(1));
  look.rulers = FromColourRef(profile.MonitorColour(2));
  for (int slot = 0; slot < kSteadyCurveCount; ++slot) look.curves[slot] = FromColourRef(profile.MonitorColour(3 + slot));
  return look;
}

}  // namespace modeller
