// The parametric objects' dialogs that are their form's layout alone: the components array (the
// element's type with its "Properties..." dialog, its size, the counts, the outer dimensions and
// the pitches), the LED (its package's size, junction resistances and operating point, the
// forward voltage's "T Curve" opening the table of temperature), the objects array (the
// pattern's size, counts, outer dimensions and pitches; it opens at once on a new array, whose
// Cancel puts the pattern back), the radial heat sink (fins, posts and grid counts on one page)
// and the imported object (name, the set's "Edit...", the colour button and the approximation
// steps with their automatic boxes; no Apply).
#pragma once

#include "modeller/ui/dialogs/frame/laid_out_panel.hpp"

namespace modeller {

extern const LaidOutWindow kCompArrayWindow, kImportedObjectWindow, kLedWindow, kObjArrayWindow, kRadialSinkWindow;

}  // namespace modeller
