// The dialogs of the model tree live in the user-interface layer above this library, which
// registers them at start-up; the library links and runs without them. An unregistered dialog
// behaves as a dialog that could not be created.
#pragma once

#include <functional>
#include <string>

namespace modeller {

class CNodeNotes;
class CNodeNameChecker;
class CPropertyPanel;  // a modeless property dialog, defined by the user-interface layer
class CParentWindow;   // the window a dialog is owned by, defined by the user-interface layer

// Runs the modal notes dialog on the notes; false when the dialog could not be created (a
// cancelled dialog is true).
using EditNotesHook = std::function<bool(CNodeNotes& notes, CParentWindow* parent)>;
// Asks for another name when `name` is taken; true with the confirmed name in `new_name`, false
// when cancelled.
using NameConflictHook = std::function<bool(const CNodeNameChecker& checker, const std::string& name,
                                            std::string& new_name, CParentWindow* parent)>;

// Each call replaces the hook; an empty function removes it.
void SetEditNotesHook(EditNotesHook hook);
void SetNameConflictHook(NameConflictHook hook);
const EditNotesHook& GetEditNotesHook();
const NameConflictHook& GetNameConflictHook();

}  // namespace modeller
