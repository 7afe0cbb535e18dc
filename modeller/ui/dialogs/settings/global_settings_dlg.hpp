// The window of the modeless "Global Settings" sheet over its form: the tab row above the
// pages, one page shown; Ctrl+Shift+H shows the shown page's expert fields. At most one a
// document: a second request raises it, on the page asked for.
#pragma once

class wxWindow;

namespace modeller {

class CAppObj;
class CPropertyPanel;
struct FrameWindows;

// Opens the open document's sheet, or raises the one open among `windows` (the application
// context's requested page honoured once, then cleared). Null when there is no document.
CPropertyPanel* ShowGlobalSettings(wxWindow* parent, CAppObj& app, FrameWindows& windows);
// The sheet open among `windows` now (null when none).
CPropertyPanel* OpenGlobalSettings(const FrameWindows& windows);

}  // namespace modeller
