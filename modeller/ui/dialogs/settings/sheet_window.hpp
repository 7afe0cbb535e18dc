#pragma once

#include "modeller/forms/settings/settings_sheet_form.hpp"

class wxWindow;

namespace modeller {

class CAppObj;
class CKelviaDoc;

// What a settings sheet opened in a window reaches of the program.
SheetHost WindowSheetHost(CAppObj& app, CKelviaDoc& doc);

// Ctrl+Shift+H anywhere in the sheet presses its hidden expert-keys button, so the active page
// shows its expert controls.
void BindExpertKeys(wxWindow& sheet);

}  // namespace modeller
