// The document's commands as rows of the program's action table: undo and redo, the edit
// modes, the object states (hide, disable, selection marks), the views' mouse tools and looks.
// The main frame builds its menus, bars and keys from the rows; the rows act on whatever
// document is open when they run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/actions/action_table.hpp"
#include "modeller/app/document_dialogs.hpp"

namespace modeller {

class CKelviaDoc;
class CGridUi;
class CAppProfile;
class CNodeObj;
struct ObjectClipboard;
class CToolDlgForm;

// Shows a tool dialog's form (the window, or the scripted run's dialog) and ends it.
using ToolFormRunner = std::function<void(std::unique_ptr<CToolDlgForm> form)>;

// What the document's rows keep besides the document: the mouse tool of the views.
struct DocumentCommandState {
  std::function<CKelviaDoc*()> document;  // none open: every row is disabled
  std::int32_t mouse_tool = 0;             // 0 select, 1 zoom, 2 pan/rotate, ...
  std::function<CGridUi*()> grid_editor;   // the open document's; none: the grid rows are disabled
  std::int32_t grid_edit_mode = 0;         // the views' grid edit mode, set by the grid mode bar
  CAppProfile* profile = nullptr;          // the last command of each drop-down list; none: not kept
  // Runs a command later through the table, when its rule enables it then (the repeat buttons).
  std::function<void(int command)> post_command;
  // The clipboard's text (none: it holds no text); none set: the rows that read it are disabled.
  std::function<std::optional<std::string>()> clipboard_text;
  std::int32_t paint_selector = 0;  // the paint tool's target: 1 a face, 0 the whole object
  // The active panel's view aligning the list to the reference (codes 0 left ... 7 equispace
  // vertically); none: no view, the align rows are disabled.
  std::function<void(const std::vector<CNodeObj*>& list, CNodeObj* reference, int code)> align;
  // Copy, Cut, Paste and Delete go through it; none: those rows are left to others.
  ObjectClipboard* clipboard = nullptr;
  // The document's modal dialogs (the application object's); none: the rows they run are disabled.
  const DocumentDialogHooks* dialogs = nullptr;
  ToolFormRunner run_tool_form;  // none: the tool dialogs' rows are disabled
  // Opens the document's modeless measuring window of the command with the form `make` makes, or
  // raises the one open (measure_tool_actions.hpp); none: those rows are disabled.
  std::function<void(int command, std::function<std::unique_ptr<CToolDlgForm>()> make)> open_tool_window;
  // A tool window's unit label changed the units table (none: only that window shows it).
  std::function<void()> units_changed;
};

// `after`: runs after each command (the windows show the change).
// The open document of the rows, or null.
inline CKelviaDoc* OpenDocument(const DocumentCommandState& state) { return state.document ? state.document() : nullptr; }
// A row's handler: `body` on the open document (none: nothing), then `done` when given.
std::function<void()> OnOpenDocument(DocumentCommandState& state, std::function<void()> done,
                                     std::function<void(CKelviaDoc&)> body);

actions::ActionTable MakeDocumentActions(DocumentCommandState& state, std::function<void()> after = {});

// "Enable All": every object of the model and of the project objects enabled again, and the
// project marked changed (the change must reach Save and the question at closing).
void EnableAllObjects(CKelviaDoc& doc);
bool HasDisabledObjects(const CKelviaDoc& doc);
// "Reset Origin": the current group's origin moves to the corner of its contents' box, its
// children by the opposite, so that nothing moves in the model. False (nothing done) unless the
// current object is a group whose position is not fixed and that holds something.
bool ResetGroupOrigin(CKelviaDoc& doc);

}  // namespace modeller
