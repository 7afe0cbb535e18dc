// The window of the modal "Options" sheet over its form: the tab row above the pages, the
// default settings' rows each with its unit label, which changes that unit for the program.
#pragma once

class wxWindow;

namespace modeller {

class CAppObj;

// Runs the sheet to its end: true when it closed with OK.
bool EditOptions(wxWindow* parent, CAppObj& app);

}  // namespace modeller
