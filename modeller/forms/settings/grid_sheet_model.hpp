// What the Grid Settings sheet reads of the open project's grid, the window and the scripted run
// alike: the grid zones, the edited zone's settings and counts, the zone switch and, in grid
// mode, the regeneration behind Apply.
#pragma once

#include <vector>

#include "modeller/forms/settings/grid_settings_form.hpp"

namespace modeller {

class CGridAndElements;
class CKelviaDoc;
class CGroupObj;
class CNodeObj;

// The groups under `root` (itself included) that hold a grid zone, in tree order.
std::vector<CGroupObj*> CollectGridZones(CNodeObj* root);
// The project's model for the sheet over a document and its grid pipeline (both outlive the
// model); its settings are null when the project has no grid zone.
GridSheetModel GridSheetModelOf(CKelviaDoc& doc, CGridAndElements& pipeline);

}  // namespace modeller
