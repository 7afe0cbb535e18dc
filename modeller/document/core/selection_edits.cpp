// Display and selection marks of nodes, the current object by its path, and groups added to
// the project objects.
#include <functional>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {
constexpr std::uint32_t kWireframe = 0x20000;
constexpr std::uint32_t kCustomColours = 0x40000;

bool Inside(const CNodeObj* node, const CNodeObj* top) {
  return node != nullptr && top != nullptr && (node == top || node->IsDescendantOf(top));
}
}  // namespace

bool CKelviaDoc::SetDisplayFlags(CNodeObj* node, std::uint32_t set, std::uint32_t clear) {
  if (node == nullptr) return false;
  SetNodeFlagsRecursive(node, set, clear);
  NotifyUpdate(nullptr, node == current_ ? doc_hints::kCurrentData : doc_hints::kObjectProps, node);
  return true;
}

bool CKelviaDoc::ShowCustomColors(CNodeObj* node) { return SetDisplayFlags(node, kCustomColours, kWireframe); }
bool CKelviaDoc::ShowTypeColors(CNodeObj* node) { return SetDisplayFlags(node, 0, kCustomColours | kWireframe); }
bool CKelviaDoc::SetLookOf(CNodeObj* node, Look look) {
  if (node == nullptr) return false;
  struct Marks {
    std::uint32_t set, clear;
  };
  static constexpr Marks kMarks[] = {{kCustomColours, kWireframe}, {0, kCustomColours | kWireframe}, {kWireframe, kCustomColours}};
  const Marks& marks = kMarks[static_cast<std::size_t>(look)];
  CCommit commit = Commit(CommitKind::kProject, "Look");
  commit.Stage(Change::kLook, node);
  SetNodeFlagsRecursive(node, marks.set, marks.clear);
  commit.Push();
  return true;
}

bool CKelviaDoc::ShowWireframe(CNodeObj* node) { return SetDisplayFlags(node, kWireframe, kCustomColours); }

void CKelviaDoc::CopyVisualPropsToSelection(CNodeObj* source, const std::vector<CNodeObj*>& selection) {
  const CCompObj* from = source ? source->AsCompObj() : nullptr;
  if (from == nullptr || from->GetVisualProps() == nullptr) return;
  HoldUpdates();
  for (CNodeObj* node : selection) {
    CCompObj* to = node ? node->AsCompObj() : nullptr;
    if (to == nullptr || to == from) continue;
    // Objects sharing one set already look alike.
    if (to->GetVisualProps() != from->GetVisualProps()) to->SetVisualProps(from->GetVisualProps()->Clone());
    ShowCustomColors(to);
  }
  ReleaseUpdates(true);
}

void CKelviaDoc::ToggleSelection(CNodeObj* node, bool pick_whole) {
  if (pick_whole) node = GetSelectableObject(node);
  if (node == nullptr) return;
  if (node->HasFlags(node_flags::kSelected)) {
    node->SetFlags(0, node_flags::kSelected);
    if (node == insertion_group_) {
      insertion_group_ = nullptr;
      SetInsertionGroup(nullptr);  // a new one is chosen
    }
  } else {
    node->SetFlags(node_flags::kSelected, 0);
    SetInsertionGroup(node->AsGroupObj());
  }
  NotifyUpdate(nullptr, node == current_ ? doc_hints::kCurrentData : doc_hints::kObjectProps, node);
}

void CKelviaDoc::SelectObjects(const std::vector<CNodeObj*>& nodes) {
  const CNodeObj* enclosure = root_ ? root_->GetEnclosure() : nullptr;
  bool any = false;
  for (CNodeObj* node : nodes) {
    if (node == nullptr || Inside(node, enclosure) || node->HasFlags(node_flags::kSelected)) continue;
    node->SetFlags(node_flags::kSelected, 0);
    any = true;
    // Without an insertion group only a newly selected group can become it; asking at every
    // node searched the whole tree each time (a rubber band over 50,000 blocks took 23 s).
    if (insertion_group_ != nullptr || node->AsGroupObj() != nullptr) SetInsertionGroup(nullptr);
  }
  if (any && insertion_group_ == nullptr) SetInsertionGroup(nullptr);
  if (!nodes.empty()) NotifyUpdate(nullptr, doc_hints::kObjectProps, nullptr);
}

bool CKelviaDoc::SetCurrentObjectByName(const std::string& path) {
  // Paths as the node paths give them ("Interior/Board/U1"); the finder wants them rooted.
  const std::string rooted = !path.empty() && path[0] != '/' ? "/" + path : path;
  CNodeObj* node = active_ != nullptr && !path.empty() ? FindNodeByPath(active_, rooted) : nullptr;
  if (node == nullptr) return false;
  return SetCurrentObject(node, true, true, true);
}

bool CKelviaDoc::AddToProjectObjects(CGroupObj* group, bool make_current) {
  if (group == nullptr || !project_objects_) return false;
  CCommit commit = Commit(CommitKind::kProjectWhole, "Add to Project Objects");
  commit.Stage(Change::kAdded, group);
  project_objects_->AddChild(group);
  HoldUpdates();
  if (make_current) SetCurrentObject(group, true, true, true);
  commit.Push();
  ReleaseUpdates(true);
  return true;
}

}  // namespace modeller
