// The 3D pictures of what draws itself, in the current GL colour and state: a rendering group's
// triangles with their normals and its feature edges, and a board's layer drawing (filled
// tracks and copper areas, lines for tracks without width).
#pragma once

#include <vector>

#include "modeller/views/self_drawn_shapes.hpp"

namespace modeller::ui {

void GLDrawRenderedFaces(const RenderedShapes& shapes);
void GLDrawRenderedEdges(const RenderedShapes& shapes);
void GLDrawBoardLayers(const std::vector<PlacedLayerShape>& shapes);

}  // namespace modeller::ui
