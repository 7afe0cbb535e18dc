// The 16 x 15 button picture of a button that has none of its own: up to two letters on a
// plain ground. Every new main frame's bars ask for the same pictures again, so each is drawn
// once for the program (per mark and ground) and shared, the same pixels every time.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

#include <string>

namespace gui {

wxBitmap LetterPicture(const std::string& mark, const wxColour& ground);

}  // namespace gui
