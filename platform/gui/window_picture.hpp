// The picture a window shows on the display: its client area read back from the screen, so the
// child windows and the OpenGL views in it come as drawn. The documentation's pictures and the
// tests that check them are made this way; a window covered by another gives the other's pixels.
#pragma once

#include <wx/image.h>
#include <wx/window.h>

#include <filesystem>

namespace gui {

// The window's client area as it is on the screen now (an empty image when it is not shown).
wxImage ClientAreaPicture(wxWindow& window);
// The picture as a PNG file; false when it cannot be written.
bool WritePng(const wxImage& picture, const std::filesystem::path& path);

}  // namespace gui
