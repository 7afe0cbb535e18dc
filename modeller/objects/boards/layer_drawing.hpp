// What the model views draw of a layered board: the tracks and copper areas of every drawn layer
// that is shown, and the listed vias of a board in the mode of layers and listed vias, in the
// board's frame, for the components of its board group.
#pragma once

#include <vector>

#include "modeller/views/self_drawn_shapes.hpp"

namespace modeller {

// False when the component lies in no board group or its board has no drawn layer.
bool BoardLayerShapesOf(const CNodeObj* component, std::vector<BoardLayerShape>& out);
// False when the component lies in no board group or its board is in another mode.
bool BoardViasOf(const CNodeObj* component, std::vector<BoardVia>& out);

}  // namespace modeller
