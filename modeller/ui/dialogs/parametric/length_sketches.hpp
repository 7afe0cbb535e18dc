// The pictures of the parametric dialogs' lengths, named as their fields are: each a sketch of
// ours (outlines, openings, dimension lines), numbered as the dialogs' pictures.
#pragma once

#include "common/ui/sketch_picture.hpp"

namespace modeller::length_sketches {

inline constexpr int kBlower = 1768, kAxialFan = 1980, kCrossflowFan = 461;
inline constexpr int kPinMargins = 361, kPinOffsets = 365, kPlateMargins = 367;

// In plan: the housing L x W, the inlet of diameter d, the outlet H wide at its end.
common::Sketch Blower();
// The fan face with its hub, and from the side the shroud's depth and the fan's angle.
common::Sketch AxialFan();
// From the front the inner length L1 between the side panels L3 and L4; from the side the height
// L2 and depth L6 with the outlet L5, the front inlet L8, the back inlet L7 and the top inlet L9.
common::Sketch CrossflowFan();
// The pins on the base in plan, the four margins to the base's edges.
common::Sketch PinMargins();
// Every second row of pins shifted by the offset.
common::Sketch PinOffsets();
// The plate fins on the base in plan, the four margins to the base's edges.
common::Sketch PlateMargins();

}  // namespace modeller::length_sketches
