#include "modeller/commands/tree_clicks.hpp"

#include <algorithm>

#include "modeller/commands/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

bool IsMatesEntry(const ObjectsTreeItem& entry) { return entry.kind == kMatingEntry || entry.kind == kMatedAnchor; }

}  // namespace

int StateLayerAt(int x) { return x < kStateLayerEdges[0] ? 0 : x < kStateLayerEdges[1] ? 1 : 2; }

int ClickCommand(const ObjectsTreeItem& entry, TreeItemPart part, int x_in_part, bool ctrl) {
  // Fixed entries have no states of their own.
  if (entry.kind != kModelObject || entry.node == nullptr) return 0;
  switch (part) {
    case TreeItemPart::kStateIcon: {
      static constexpr int kByLayer[3] = {cmd::kHide, cmd::kToggleSelectionMark, cmd::kObjectNotes};
      return kByLayer[StateLayerAt(x_in_part)];
    }
    case TreeItemPart::kIcon: return cmd::kDisable;
    case TreeItemPart::kLabel: return ctrl ? cmd::kToggleSelectionMark : 0;
    case TreeItemPart::kNone: break;
  }
  return 0;
}

TreeDoubleClick DoubleClickCommand(const ObjectsTreeItem& entry) {
  if (entry.kind == kModelObject) return {entry.node != nullptr ? cmd::kObjectProperties : 0, -1};
  if (IsMatesEntry(entry)) return {cmd::kShowMates, -1};
  // A fixed group only opens or closes.
  if (!entry.children.empty() || entry.second < 0) return {};
  static constexpr int kDialogOf[3] = {cmd::kEnclosureProperties, cmd::kSolverSettings, cmd::kGridSettings};
  if (entry.kind < kEnclosureEntry || entry.kind > kGridEntry) return {};
  return {kDialogOf[entry.kind], entry.second};
}

bool MarkRange(CKelviaDoc& doc, const std::vector<CNodeObj*>& visible, const CNodeObj* last, const CNodeObj* clicked) {
  if (last == nullptr || clicked == nullptr || last == clicked) return false;
  const auto a = std::find(visible.begin(), visible.end(), last);
  const auto b = std::find(visible.begin(), visible.end(), clicked);
  if (a == visible.end() || b == visible.end()) return false;
  const auto [first, end] = a < b ? std::pair{a, b + 1} : std::pair{b, a + 1};
  for (auto it = first; it != end; ++it)
    if (*it != nullptr && *it != doc.GetProjectObjects()) (*it)->SetFlags(node_flags::kSelected, 0);
  doc.ForceInsertionGroup(nullptr);
  doc.TellSelectionMarks();
  return true;
}

bool DeleteMatesEntry(CKelviaDoc& doc, const ObjectsTreeItem& entry) {
  if (entry.kind == kMatingEntry) {
    doc.RemoveMate(entry.second, -1);
    return true;
  }
  if (entry.kind == kMatedAnchor) {
    doc.RemoveMate(entry.second & 0xFFFF, entry.second >> 16);
    return true;
  }
  return false;
}

const std::vector<int>& ObjectsTreePopupCommands() {
  static const std::vector<int> ids{cmd::kObjectProperties, cmd::kObjectNotes, 0, cmd::kCut, cmd::kCopy, cmd::kPaste,
                                    cmd::kDelete, cmd::kClone, 0, cmd::kRename, cmd::kShowMates, 0,
                                    cmd::kToggleSelectionMark, cmd::kHide, cmd::kDisable, 0, cmd::kDecreasePriority,
                                    cmd::kIncreasePriority, cmd::kLockPosition, 0, cmd::kCollapseBranch};
  return ids;
}

const std::vector<int>& ObjectsLibraryCommands() {
  // New, Open, Close, Save, Save As, Synchronize, and editing its objects.
  static const std::vector<int> ids{cmd::kNewObjectsLibrary,
                                    cmd::kOpenObjectsLibrary,
                                    cmd::kCloseObjectsLibrary,
                                    0,
                                    cmd::kSaveObjectsLibrary,
                                    cmd::kSaveObjectsLibraryAs,
                                    0,
                                    cmd::kSynchronizeObjectsLibrary,
                                    0,
                                    cmd::kEditLibraryObjects};
  return ids;
}

const std::vector<int>& SelectedObjectsCommands() {
  // Assemble, their properties, their colour and the selection's own operations.
  static const std::vector<int> ids{cmd::kAssemble,         cmd::kSelectedProperties, cmd::kSelectedSize,
                                    cmd::kSelectedPainting, cmd::kSelectedMove,       cmd::kSelectedDisable,
                                    cmd::kSelectedDelete};
  return ids;
}

std::string MatesPathOf(CKelviaDoc& doc, const ObjectsTreeItem& entry) {
  const auto path_of = [](CNodeObj* node) { return node != nullptr ? GetNodePath(node, node->GetRoot(), true) : ""; };
  const auto& mates = doc.Mates();
  const int index = entry.second & 0xFFFF;
  if (IsMatesEntry(entry) && index < static_cast<int>(mates.size()) && mates[index].get() != nullptr) {
    if (entry.kind == kMatingEntry) return path_of(mates[index]->GetNode());
    const int anchor = entry.second >> 16;
    if (anchor < mates[index]->GetMateCount()) return path_of(mates[index]->GetMate(anchor)->GetNode());
    return "";
  }
  if (entry.kind != kModelObject || entry.node == nullptr) return "";
  // A model object has a mating when it is an entry's node or one of its anchors'.
  for (const auto& mating : mates) {
    if (mating.get() == nullptr) continue;
    bool mated = mating->GetNode() == entry.node;
    for (std::int32_t j = 0; j < mating->GetMateCount() && !mated; ++j)
      mated = mating->GetMate(j)->GetNode() == entry.node;
    if (mated) return path_of(entry.node);
  }
  return "";
}

}  // namespace modeller
