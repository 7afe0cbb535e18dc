// The window of the modal "Grid Settings" sheet over its form: the zone list and the two count
// lines above the tab row, one page shown; Ctrl+Shift+H shows the shown page's expert fields.
#pragma once

class wxWindow;

namespace modeller {

class CAppObj;

// Runs the open document's sheet on the zone being edited to its end: true when it closed with
// OK. False at once when there is no document or no grid zone.
// `page`: the page asked for (the objects manager's item), -1 for the one last left.
bool EditGridSettings(wxWindow* parent, CAppObj& app, int page = -1);

}  // namespace modeller
