// The objects manager's tree as plain items: what each entry says, which icon, overlay and
// state layers it shows, whether it is bold and open. The window fills its tree control from
// these and sends clicks back by kind and node.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace modeller {

class CKelviaDoc;
class CNodeObj;

// The kinds of the fixed entries; model objects are kModelObject.
enum ObjectsTreeKind : int {
  kModelObject = -1,
  kEnclosureEntry = 0,
  kSolverEntry = 1,
  kGridEntry = 2,
  kMatesGroup = 3,
  kMatingEntry = 4,
  kMatedAnchor = 5,
};

struct ObjectsTreeItem {
  std::string text;
  int kind = kModelObject;
  CNodeObj* node = nullptr;    // model objects only
  int second = -1;             // a fixed leaf's page, a mating's (anchor << 16) | index
  int image = -1;              // icon layer 0
  int overlay = 0;             // 0 none, 1 disabled, 2 inactive, 3 mate not satisfied
  std::array<int, 3> state{-1, -1, -1};  // layers 0-2 of the state icon; -1 none (fixed entries)
  bool bold = false;
  bool expanded = true;
  std::vector<ObjectsTreeItem> children;
};

// The whole tree from the top: "Project Objects", "Enclosure", "Solver Settings",
// "Grid Settings", the model root, "Mates".
std::vector<ObjectsTreeItem> BuildObjectsTree(CKelviaDoc& doc);
// One model object with its children (those flagged out of the tree left out), or alone (its
// appearance read again after a change of states).
ObjectsTreeItem ModelObjectItem(CNodeObj& node, bool with_children = true);
ObjectsTreeItem MatesGroupItem(CKelviaDoc& doc);

}  // namespace modeller
