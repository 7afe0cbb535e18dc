#include "commands/streamline_assembly.hpp"

#include <vector>

#include "document/plot_document.hpp"
#include "document/update_hints.hpp"

namespace viewer {

namespace {

void CollectChecked(CObjManNode& group, std::vector<CObjManNode*>& out) {
  for (const auto& child : group.children) {
    if ((child->flags & kNodeTicked) != 0) out.push_back(child.get());
    if (child->IsGroup()) CollectChecked(*child, out);
  }
}

}  // namespace

AssembleResult AssembleCheckedStreamlines(CPlot3DDoc& doc) {
  if (!doc.streamlines) return AssembleResult::nothing_checked;
  std::vector<CObjManNode*> checked;
  CollectChecked(*doc.streamlines, checked);
  if (checked.empty()) return AssembleResult::nothing_checked;
  CObjManNode* parent = checked.front()->parent;
  for (const CObjManNode* n : checked)
    if (n->parent != parent) return AssembleResult::levels_differ;
  auto group = std::make_unique<CObjManGroupStreamtrace>();
  group->name = parent->MakeUniqueName("Group", false);
  group->flags = kNodeRenamable | kNodeCheckBox | kNodeCollapsed;
  CObjManNode* made = parent->Append(std::move(group));
  for (CObjManNode* n : checked) {
    std::unique_ptr<CObjManNode> moved = parent->RemoveChild(n);
    moved->flags &= ~kNodeTicked;
    made->Append(std::move(moved));
  }
  doc.UpdateViews(hints::kStreamlines);
  doc.SelectNode(made);
  return AssembleResult::assembled;
}

bool CanDisassemble(const CObjManNode* node) {
  return dynamic_cast<const CObjManGroupStreamtrace*>(node) != nullptr && node->parent != nullptr &&
         dynamic_cast<const CObjManGroupStreamtrace*>(node->parent) != nullptr;
}

bool DisassembleStreamlineGroup(CPlot3DDoc& doc, CObjManNode* group) {
  if (!CanDisassemble(group)) return false;
  CObjManNode* parent = group->parent;
  const bool was_current =
      doc.current_node != nullptr && (doc.current_node == group || doc.current_node->IsDescendantOf(group));
  while (!group->children.empty()) parent->Append(group->RemoveChild(group->children.front().get()));
  // The members kept their nodes; only the empty group goes (the current one moves off it first).
  if (was_current) doc.SelectNode(parent);
  parent->RemoveChild(group);
  doc.UpdateViews(hints::kStreamlines);
  return true;
}

}  // namespace viewer
