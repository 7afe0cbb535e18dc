// The converter's logo and icon, drawn in code (no picture files beside the program).
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

namespace unitra::window {

// The logo at the given pixel size: a blue band with the program's name and a scale.
wxBitmap DrawLogo(const wxSize& size);
// The icon at 16 and 32 pixels.
wxIconBundle DrawIcons();

// The logo's band colour, at its left edge and below the scale (tests look for it there).
inline constexpr unsigned char kLogoRed = 0x1F, kLogoGreen = 0x4E, kLogoBlue = 0x8C;

}  // namespace unitra::window
