// The dialogs of the model tree live in the user-interface layer above this library, which
// registers them at start-up; the library links and runs without them. An unregistered dialog
// behaves as a dialog that could not be created. The notes dialog is the one of the node's
// document's program (ModelServices::editNotes). The name-conflict dialog stays one for the
// process: library trees and the materials library ask it with no document, hence no program,
// at hand, and the dialog keeps no state of any program.
#pragma once

#include <functional>
#include <string>

#include "modeller/document/app/model_services.hpp"

namespace modeller {

class CNodeNotes;
class CNodeNameChecker;
class CPropertyPanel;  // a modeless property dialog, defined by the user-interface layer
class CParentWindow;   // the window a dialog is owned by, defined by the user-interface layer

// Asks for another name when `name` is taken; true with the confirmed name in `new_name`, false
// when cancelled.
using NameConflictHook = std::function<bool(const CNodeNameChecker& checker, const std::string& name,
                                            std::string& new_name, CParentWindow* parent)>;

// Each call replaces the hook; an empty function removes it.
void SetNameConflictHook(NameConflictHook hook);
const NameConflictHook& GetNameConflictHook();

}  // namespace modeller
