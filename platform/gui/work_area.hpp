#pragma once
// Where the program's windows may stand: the primary screen's work area (without the desktop's
// panels), kept clear of the main frame's menu and bar.
#include <wx/gdicmn.h>

#include <optional>

class wxTopLevelWindow;

namespace gui {

// The primary screen's work area, or the one SetWorkArea gave (a smaller screen a test stands
// for; none: the screen's again).
wxRect WorkArea();
void SetWorkArea(std::optional<wxRect> area);

// Where a window of rectangle `r` stands inside `area` and off `keep_clear`: moved in (a window
// over `keep_clear`, which stands at the area's top, goes under it), and made smaller only when
// `resizable` and it is larger than the room left. A window that fits already keeps its place.
wxRect FitInside(wxRect r, const wxRect& area, const wxRect& keep_clear, bool resizable);

// Moves (and for a resizable window sizes) `window` as FitInside says, inside WorkArea().
void KeepInsideWorkArea(wxTopLevelWindow& window, const wxRect& keep_clear);

}  // namespace gui
