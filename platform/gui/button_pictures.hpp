// Pictures of tool-bar buttons, for any program: the standard actions from the desktop's icon
// theme (through the toolkit's art provider) and a program's own pictures drawn as SVG text.
// Nothing here knows a program; each program's table says which button shows what.
#pragma once

#include <wx/bmpbndl.h>

#include <string_view>

namespace gui {

enum class StandardPicture { kNew, kOpen, kSave, kCut, kCopy, kPaste, kDelete, kUndo, kRedo, kPrint, kHelp };

// The theme's picture of the action at `size` (invalid when the theme has none).
wxBitmapBundle StandardButtonPicture(StandardPicture picture, const wxSize& size);

// An SVG picture drawn to fill `size` (invalid for text the renderer cannot read).
wxBitmapBundle SvgButtonPicture(std::string_view svg, const wxSize& size);

// The bitmap of a bundle at `size`, or an invalid one.
wxBitmap PictureAt(const wxBitmapBundle& bundle, const wxSize& size);

}  // namespace gui
