#pragma once

#include <cstdint>
#include <memory>

class wxWindow;

namespace common {
class IUserPrompt;
}

namespace modeller {

class CAppObj;
class CPropDlgBaseForm;

// The property dialogs' windows by kind, at the program's start: the solid block (0) and the heat
// sources (2, 6), modal and modeless, on the forms registered for the scripted run; and the
// name-conflict dialog of a node moving into a group. Kinds not registered keep their command
// disabled.
void RegisterPropertyDialogs(CAppObj& app);
// Takes them back (the window tests' end: the next test has another application object).
void UnregisterPropertyDialogs();
// The window of a set's kind over `form`, modal over `parent` (a dialog that edits a set of its
// own, as an array's element); false for a kind without a window.
bool RunPropertySetDialog(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, std::int32_t kind,
                          common::IUserPrompt& prompt);
// A material's set opened from another object's dialog ("Properties..." of a constructor or of a
// radial sink's fins): the solid block's or the plate's window over `form`, modal over that
// dialog; false for another form.
bool RunChildSetWindow(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form, common::IUserPrompt& prompt);

}  // namespace modeller
