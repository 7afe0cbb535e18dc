// The 2D pictures of what draws itself: a rendering group's triangles filled with the current
// brush under no pen, then its feature edges with the current pen; a board's layer drawing
// (tracks and copper areas, holes left open) and its listed vias in the current pen's colour.
#pragma once

#include <wx/dc.h>

#include <vector>

#include "modeller/views/draw_context_2d.hpp"
#include "modeller/views/self_drawn_shapes.hpp"
#include "modeller/views/unit_marks.hpp"

namespace modeller::ui {

// The shapes come placed in view coordinates (the item's transform).
void PaintRenderedShapes2D(wxDC& dc, const C2DDrawContext& context, const RenderedShapes& shapes);
// A unit's marks: a failed unit's cross as lines of their colour, two pixels wide; the flow
// arrows of its openings in black.
void PaintUnitMarks2D(wxDC& dc, const C2DDrawContext& context, const UnitMarks& marks);
void PaintBoardLayers2D(wxDC& dc, const C2DDrawContext& context, const std::vector<PlacedLayerShape>& shapes);
// Each via the ellipse inside its square (view coordinates).
void PaintBoardVias2D(wxDC& dc, const C2DDrawContext& context, const std::vector<common::TBox3D>& squares);

}  // namespace modeller::ui
