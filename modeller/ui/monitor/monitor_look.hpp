// The monitor's colours and font: the profile's eight monitor colours (background, labels,
// rulers and the five residual curves) and the chart font.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>

#include <cstdint>

#include "modeller/monitor-charts/steady_chart.hpp"

namespace modeller {

class CAppProfile;

struct MonitorLook {
  wxColour background{0xF0, 0xF0, 0xF0}, labels{*wxBLACK}, rulers{*wxBLACK};
  wxColour curves[kSteadyCurveCount] = {{0, 0xFF, 0}, {0x80, 0x40, 0}, {0, 0, 0xFF}, {0, 0xFF, 0xFF}, {0xFF, 0, 0}};
  wxColour bar{0, 0, 200};
  wxColour legendHeader{155, 155, 155}, legendValue{0, 0, 96};
  // None: the program's monitor font, taken by the window (fonts need the toolkit started).
  wxFont font;
  bool reverseWheel = false;  // the preference that turns the wheel's zoom direction round
};

// The profile stores colours as 0x00BBGGRR in the order background, labels, rulers, pressure,
// X, Y, Z velocity, temperature.
MonitorLook MonitorLookFromProfile(const CAppProfile& profile);
wxColour ColourFromRef(std::uint32_t colour_ref);

// The units table's category of model times.
inline constexpr int kMonitorTimeCategory = 23;

}  // namespace modeller
