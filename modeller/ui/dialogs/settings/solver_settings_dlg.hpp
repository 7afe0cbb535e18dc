// The window of the modal "Solver Settings" sheet over its form: the tab row above the pages,
// one page shown; Ctrl+Shift+H shows the shown page's expert fields.
#pragma once

class wxWindow;

namespace modeller {

class CAppObj;

// Runs the open document's sheet to its end: true when it closed with OK. False at once when
// there is no document.
// `page`: the page asked for (the objects manager's item), -1 for the one last left.
bool EditSolverSettings(wxWindow* parent, CAppObj& app, int page = -1);

}  // namespace modeller
