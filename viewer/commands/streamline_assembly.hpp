// Assemble and Disassemble of the objects manager: the checked streamlines of one group go into
// a new group of their own, and a group's members go back to its parent. Neither is an undo
// step: a later undo of a streamline change restores the groups as that change found them.
#pragma once

#include <string>

namespace viewer {

class CPlot3DDoc;
class CObjManNode;

enum class AssembleResult { nothing_checked, levels_differ, assembled };
inline constexpr char kAssembleLevelsMessage[] =
    "Unable to create a complex object.\nAll selected objects should be at the same level of the model tree";

// The checked nodes under the streamlines' root must share one parent: a new group "GroupN"
// (the first free number there; renamable, checkable, collapsed) takes them, in their order and
// unchecked, at the parent's end, and becomes current.
AssembleResult AssembleCheckedStreamlines(CPlot3DDoc& doc);

// A streamline group below another: its members go, first to last, to the parent's end and the
// emptied group is destroyed; when it or a node in it was current, the parent becomes current.
// False for the root, another kind of node, or a group whose parent is not a streamline group.
bool CanDisassemble(const CObjManNode* node);
bool DisassembleStreamlineGroup(CPlot3DDoc& doc, CObjManNode* group);

}  // namespace viewer
