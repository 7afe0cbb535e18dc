// The program's shared fonts by kind: views, panels and the monitor ask here instead of keeping
// their own. Kinds 1, 2, 4, 5 and 6 are the program's; 3 is the toolkit's default GUI font; any
// other kind gives no font (an invalid one). Heights and widths are in pixels; kind 2's text is
// drawn turned by 90 degrees by its callers.
#pragma once

#include <wx/font.h>

namespace modeller {

wxFont AppFont(int kind);

// The convergence monitor's kind.
inline constexpr int kMonitorFontKind = 5;

}  // namespace modeller
