// The rows on the current object's dialogs and on the selection: Properties (the modeless
// property dialog), the composite constructors, Selected Delete and Selected Disable.
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {

void AddSelectionActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

// Puts the dialog of a constructor row among the document's dialogs (an empty one removes it);
// false for an id that is no constructor row.
bool SetConstructorDialogHook(DocumentDialogHooks& dialogs, int id, ConstructorDialogHook hook);
// Whether a constructor row may start on `doc` whatever opens its dialog: a project open, no
// object dialog open, not in the edit mode of a package.
bool ConstructionMayStart(const CKelviaDoc* doc);

// The selected leaves under the active container (marked themselves or inside a marked node;
// an empty group is a leaf),
// then the parametric objects marked themselves: what the selection commands act on.
std::vector<CNodeObj*> SelectionList(CKelviaDoc& doc);
// Whether `node` is `top` or lies below it (false when either is missing).
bool Within(const CNodeObj* node, const CNodeObj* top);
// Every node below `root` marked selected itself, groups too, parents before their children.
std::vector<CNodeObj*> SelectedNodesUnder(CNodeObj* root);

}  // namespace modeller
