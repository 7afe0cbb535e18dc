// The 3D pictures of what draws itself, in the current GL colour and state: a rendering group's
// triangles with their normals and its feature edges, and a board's layer drawing (filled
// tracks and copper areas, lines for tracks without width).
#pragma once

#include <cstdint>
#include <vector>

#include "modeller/views/self_drawn_shapes.hpp"
#include "modeller/views/unit_marks.hpp"

namespace modeller::ui {

void GLDrawRenderedFaces(const RenderedShapes& shapes);
void GLDrawRenderedEdges(const RenderedShapes& shapes);
// A unit's openings (rectangles and direction marks of `mark_size`) in the current colour, then
// its cross lines in their colour, two pixels wide; line width and colour are kept.
void GLDrawUnitMarks(const UnitMarks& marks, double mark_size);
void GLDrawBoardLayers(const std::vector<PlacedLayerShape>& shapes);

}  // namespace modeller::ui
