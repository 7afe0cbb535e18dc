// The window of "Enclosure Properties" over its form, modal; OK is one undo step.
#pragma once

class wxWindow;

namespace modeller {

class CAppObj;
class CKelviaDoc;

// Runs the dialog on the open project's enclosure; false when cancelled or there is none.
bool EditEnclosureProperties(wxWindow* parent, CAppObj& app);
bool EditEnclosureProperties(wxWindow* parent, CAppObj& app, CKelviaDoc& doc);
// The package's own property dialog (32798, a double click on it) is this one.
void RegisterEnclosureDialog(CAppObj& app);
void UnregisterEnclosureDialog(CAppObj& app);

}  // namespace modeller
