// The rectangles a paint event redraws, exactly. wxWidgets on GTK3 reports a paint's update
// region as one bounding box: a marker moved in a child window at the top and an object
// repainted at the bottom make a region over everything between them.
#pragma once

#include <wx/dc.h>
#include <wx/region.h>

#include <vector>

namespace gui {

// The paint DC's clip rectangles where the toolkit gives them, else the update region's.
std::vector<wxRect> PaintedRectangles(wxDC& paint_dc, const wxRegion& update_region);

}  // namespace gui
