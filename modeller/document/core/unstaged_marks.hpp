// The changes of a project that no commit can hold, kept here beside the commit so that no
// code outside the document's core opens an undo step or marks a project by hand:
// - a drag in the objects tree is one step from the drag's start to its drop, over the project's
//   history and the edited library's change at once: a drag between the objects library and the
//   project changes both, and which one is known only at the drop;
// - a finished solver run's data (its monitor records, its result files) are the project's, to be
//   saved, but nothing of them is to be undone;
// - the studies (the model parameters, the parametric study's rows and cases) live beside the
//   model, outside its undo history: their dialogs change them at once (the parametric study's
//   keeps its own history while it is open), and the project is to be saved.
#pragma once

namespace modeller {

class CKelviaDoc;

// Opens the drag's whole step of the project and, in library mode, a change of the library.
void BeginTreeDragStep(CKelviaDoc& doc);
// The drag ended without a drop: both are closed, nothing kept.
void CancelTreeDragStep(CKelviaDoc& doc);
// The drop is made: `library_received` when the edited library got the object (the library is
// marked and its change kept), `project_changed` when the object came into the project or left
// it (the project is marked and the step kept).
void EndTreeDragStep(CKelviaDoc& doc, bool library_received, bool project_changed);

// A solver run ended: the project holds its data and is to be saved; no undo step.
void MarkRunResults(CKelviaDoc& doc);

// A study changed: the project is to be saved; no undo step.
void MarkStudyChanged(CKelviaDoc& doc);

}  // namespace modeller
