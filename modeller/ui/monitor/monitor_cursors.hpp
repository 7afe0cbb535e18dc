// The monitor's cursors and tool images, drawn here: a magnifier with arrows for zooming, an
// open and a closed hand for panning, and the tool bar's copy, pan, zoom and reset images.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>

namespace modeller {

wxCursor MakeZoomCursor();
wxCursor MakeHandCursor(bool closed);

enum class MonitorToolImage { kCopy, kPan, kZoom, kReset };
wxBitmap MakeToolImage(MonitorToolImage image);

}  // namespace modeller
