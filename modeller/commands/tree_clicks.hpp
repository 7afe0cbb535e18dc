// What the mouse and the keys do on the objects manager's tree, without the tree control: the
// command a click gives by the part of the item it hits, the double click's command, Shift
// ranges of selection marks and Delete on the mates entries.
#pragma once

#include <string>
#include <vector>

#include "modeller/commands/objects_tree.hpp"

namespace modeller {

// The parts of an item a click may hit.
enum class TreeItemPart { kNone, kStateIcon, kIcon, kLabel };

// The state icon's three layers side by side, 43 pixels in all: shown/hidden, the selection
// mark, notes. Layer under a point `x` pixels from the icon's left edge.
inline constexpr int kStateLayerEdges[2] = {15, 29};
int StateLayerAt(int x);

// The command of a single click on an item; 0 for none. A Shift click on a label asks for a
// range first (MarkRange); only without one does it toggle the mark.
int ClickCommand(const ObjectsTreeItem& entry, TreeItemPart part, int x_in_part, bool ctrl);

// A double click: the command, and the page of the settings dialog it opens (-1: none).
struct TreeDoubleClick {
  int command = 0;
  int page = -1;
};
TreeDoubleClick DoubleClickCommand(const ObjectsTreeItem& entry);

// Shift click: every node met from the first of the two to the second in `visible` (the
// tree's shown items from the top) gets the selection mark, "Project Objects" excepted; the
// insertion group is cleared. False, with nothing changed, when either is not shown or both
// are the same.
bool MarkRange(CKelviaDoc& doc, const std::vector<CNodeObj*>& visible, const CNodeObj* last, const CNodeObj* clicked);

// Delete on a mating (the whole mating) or on one of its mated objects (that anchor only);
// false for any other entry (the document's Delete applies).
bool DeleteMatesEntry(CKelviaDoc& doc, const ObjectsTreeItem& entry);

// The tree's popup menu, in its order (0: a separator): the priorities and Lock Position act on
// the item clicked, whose place among its siblings the tree shows; "Selected" holds the commands
// on the objects marked for group operations.
const std::vector<int>& ObjectsTreePopupCommands();
const std::vector<int>& SelectedObjectsCommands();
// The "Library >>" button's menu: the objects library's commands.
const std::vector<int>& ObjectsLibraryCommands();

// What "Mates" shows for the entry: the mating's path, or the selected node's; empty when the
// entry has no mating.
std::string MatesPathOf(CKelviaDoc& doc, const ObjectsTreeItem& entry);

}  // namespace modeller
