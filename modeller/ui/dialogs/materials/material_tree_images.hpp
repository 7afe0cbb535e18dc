// The pictures of the materials tree and its drag's cursors. The tree's: a pair (normal, selected) per folder and per material kind,
// drawn here, 18 x 16 pixels, magenta where the tree shows through.
#pragma once

#include <wx/cursor.h>
#include <wx/imaglist.h>

namespace modeller {

// Index of the normal picture (the selected one follows it): folders 1, solids 3, liquids 5,
// gases 7, surfaces 9, PCMs 11, anything else 0.
int MaterialTreeImage(int kind, bool folder);

// The tree's list of 13 pictures (the caller owns it).
wxImageList* MakeMaterialTreeImages();

// The drag's cursors: an arrow carrying a material (119), with a plus while Ctrl is held (120).
wxCursor MakeMaterialDragCursor(bool ctrl);

}  // namespace modeller
