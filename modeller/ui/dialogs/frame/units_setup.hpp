#pragma once

class wxWindow;

namespace modeller {

class CAppObj;

// The Units Setup dialog over `parent`: every unit listener told before it opens and, on OK, after
// the table changed (the application keeps it); false when cancelled (the table as it was).
bool ShowUnitsSetup(wxWindow* parent, CAppObj& app);

}  // namespace modeller
