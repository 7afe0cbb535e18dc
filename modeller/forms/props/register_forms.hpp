#pragma once

namespace modeller {

// The forms of the kinds that have their dialog: the solid block (0), the heat sources (2, 6),
// the planar resistance (4), the fans (5, 9), the wall patch (7), the vent (8), the opening (10), the flow source (16),
// the fluid region (23); and the several-components forms of plates and solid blocks.
void RegisterPropertyForms();

}  // namespace modeller
