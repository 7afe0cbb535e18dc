// The viewer document's commands, one row each: the menu text, key, tip and check mark, whether
// it opens a window of its own, its rule (enabled, checked) over the document and the windows,
// and its effect. The action records, the menus and bars, and CDocumentCommands all read these
// rows; no command's facts are written anywhere else.
#pragma once

#include <span>
#include <string>

#include "commands/doc_commands.hpp"

namespace viewer {

struct DocumentCommandRow {
  int id;
  std::string label;  // empty: a command no menu lists (a key, a button)
  std::string key;
  std::string tip;
  bool check;
  // Its dialog or window comes with the host's windows (the objects manager, the dialogs, the
  // XY plots): without them the row is listed, disabled.
  bool own_window;
  CommandState (*rule)(const CommandContext&, int id);
  // False when the command is not handled (a streamline command without a velocity field).
  bool (*run)(CommandContext&, int id);
};

// In menu order where a menu lists them; the ten "Unhide" rows last, the newest first.
std::span<const DocumentCommandRow> DocumentCommandRows();
// The row of `id`, or null.
const DocumentCommandRow* FindDocumentCommandRow(int id);

// A results table, its first column the node's path when one is given (the objects manager's
// "Create Results Table" of a component).
bool CreateResultsTable(CommandContext& c, const CObjManNode* node);

}  // namespace viewer
