// The pictures of the main window's tool-bar buttons: the standard actions from the icon theme,
// every other button its own SVG picture (pictures/, compiled into the program).
#pragma once

#include <wx/bitmap.h>

#include <string_view>

namespace modeller::ui {

// The bars' button size: 16 by 15 pixels, the size the window's layout is made for.
inline const wxSize kBarButtonSize{16, 15};

// The button's picture at `size`; an invalid bitmap for a command no bar has.
wxBitmap ButtonPicture(int command, const wxSize& size = kBarButtonSize);

// The SVG text of the command's own picture; empty for a standard action or an unknown command.
std::string_view ButtonPictureSvg(int command);

// The SVG text of a picture file (its name without ".svg"); empty when there is none.
std::string_view PictureSvg(std::string_view name);

}  // namespace modeller::ui
