// Grid mode's picture on a toolkit device context: the strokes of the solver grid's lines by
// pen (anchor and fixed-zone lines grey, fixed lines light grey, editable lines magenta), the
// grids' outlines (the edited grid's red, the others black, both 2 pixels wide) and the
// selected line's yellow marker; the solver elements in place of the model.
#pragma once

#include <wx/dc.h>

#include "modeller/views/element_draw.hpp"
#include "modeller/views/grid_draw_2d.hpp"

namespace modeller::ui {

void PaintGridPicture(wxDC& dc, const C2DDrawContext& context, const GridPicture& picture);
// Filled in their kind's colour with the black outline pen; a kind without fill, or an outline-
// only element, as its outline in the kind's colour.
void PaintElementFigures(wxDC& dc, const std::vector<ElementFigure2D>& figures);

}  // namespace modeller::ui
