// The window of the modeless "Global Settings" sheet over its form: the tab row above the
// pages, one page shown; Ctrl+Shift+H shows the shown page's expert fields. At most one a
// document: a second request raises it, on the page asked for.
#pragma once

class wxWindow;

namespace modeller {

class CAppObj;
class CPropertyPanel;

// Opens the open document's sheet, or raises the open one (the application context's requested
// page honoured once, then cleared). Null when there is no document.
CPropertyPanel* ShowGlobalSettings(wxWindow* parent, CAppObj& app);
// The sheet open now (null when none).
CPropertyPanel* OpenGlobalSettings();

}  // namespace modeller
