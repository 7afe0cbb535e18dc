// The window of "Enclosure Properties" over its form, modal; OK is one undo step.
#pragma once

class wxWindow;

namespace modeller {

class CAppObj;

// Runs the dialog on the open project's enclosure; false when cancelled or there is none.
bool EditEnclosureProperties(wxWindow* parent, CAppObj& app);

}  // namespace modeller
