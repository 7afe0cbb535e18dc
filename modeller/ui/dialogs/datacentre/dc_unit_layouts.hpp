// The controls of the data-centre units' dialogs in the order they stand, with their captions.
#pragma once

#include <vector>

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller::dc_unit_layouts {

std::vector<FrameItem> Rack();
std::vector<FrameItem> Crac();
std::vector<FrameItem> CoolDevice();
std::vector<FrameItem> Tile();

}  // namespace modeller::dc_unit_layouts
