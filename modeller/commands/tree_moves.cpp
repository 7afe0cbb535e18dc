#include "modeller/commands/tree_moves.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/unstaged_marks.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

// The tree's own flags: fixed in place (never dragged), closed to drops, and a collapsed
// group that still takes drops inside.
constexpr std::uint32_t kNoDrag = 0x400;
constexpr std::uint32_t kNoDrop = 0x800;
constexpr std::uint32_t kNeverWhole = 0x2000;

bool InSide(const CNodeObj* node) {
  for (const CNodeObj* n = node; n != nullptr; n = n->GetParent())
    if (dynamic_cast<const CESideObj*>(n) != nullptr) return true;
  return false;
}

const CESideObj* SideHolding(const CNodeObj* node) {
  for (const CGroupObj* p = node->GetParent(); p != nullptr; p = p->GetParent())
    if (const auto* side = dynamic_cast<const CESideObj*>(p)) return side;
  return nullptr;
}

// A parent's frame in the frame of its components container (the model's package, a top
// group of the project objects); identity without one.
CTransform FrameOf(CKelviaDoc& doc, CGroupObj* parent) {
  CTransform frame;
  if (CGroupObj* container = doc.FindComponentsContainer(parent)) GetRelativeTransform(frame, parent, container);
  return frame;
}

}  // namespace

bool HoldsGridZone(CNodeObj* node) {
  CGroupObj* group = node->AsGroupObj();
  return group != nullptr && group->HasObjectGridInTree();
}

bool CanDragObject(const CNodeObj& node) { return node.GetParent() != nullptr && !node.HasFlags(kNoDrag); }

void BeginTreeDrag(CKelviaDoc& doc) { BeginTreeDragStep(doc); }

void CancelTreeDrag(CKelviaDoc& doc) { CancelTreeDragStep(doc); }

int MoveObjectInTree(CKelviaDoc& doc, CNodeObj* source, CNodeObj* target, bool query, bool across) {
  if (source == nullptr || target == nullptr || !CanDragObject(*source)) return kDropRefused;
  if (target == source || target->IsDescendantOf(source) || target->HasFlags(kNoDrop)) return kDropRefused;
  const ContainerKind from = doc.GetContainerKind(source);
  const ContainerKind to = doc.GetContainerKind(target);
  if (to == ContainerKind::None) return kDropRefused;
  const bool to_library = to == ContainerKind::LibraryObject && from != ContainerKind::LibraryObject;
  if (!query && HoldsGridZone(source) && to != ContainerKind::Model) {
    common::ShowErrorMessage(doc.App().Prompt(),
                             to == ContainerKind::ProjectObjects
                                 ? "The copied object contains Grid Zone components,\nwhich are  not allowed in Project "
                                   "Objects.\nDelete Grid Zones from the object and try again."
                                 : "The copied object contains Grid Zone components,\nwhich are  not allowed in Objects "
                                   "Libraries.\nDelete Grid Zones from the object and try again.");
    return kDropRefused;
  }
  CGroupObj* old_parent = source->GetParent();
  const bool moves = from == to || (across && from != ContainerKind::LibraryObject);
  if (moves && old_parent->IndexOfChild(source) < old_parent->GetFixedChildCount()) return kDropRefused;

  // Beside a leaf or a closed group, else first inside the group.
  CGroupObj* parent = target->AsGroupObj();
  std::int32_t index = 0;
  if (parent == nullptr || (target->HasFlags(node_flags::kCollapsed) && !target->HasFlags(kNeverWhole))) {
    parent = target->GetParent();
    if (parent == nullptr) return kDropRefused;
    index = parent->IndexOfChild(target) + 1;
  }
  if (index < parent->GetFixedChildCount() || index > parent->GetChildCount()) return kDropRefused;
  // Enclosure-side components live on the sides only, and the sides hold nothing else.
  const bool root_container = parent == doc.GetRoot() || parent->AsContainerObj() != nullptr;
  if (!root_container && HasObjectOfSideKind(source, /*interior=*/InSide(parent))) return kDropRefused;
  if (query) return moves ? kDropMoves : kDropCopies;

  // Placement: the same place in space, except what comes into the model from elsewhere or
  // leaves the side that holds it (it starts at the new parent's origin, unturned).
  CTransform placement;
  const CESideObj* side = SideHolding(source);
  const bool starts_at_origin = (to == ContainerKind::Model && from != ContainerKind::Model) ||
                                (side != nullptr && parent != side && !parent->IsDescendantOf(side));
  if (!starts_at_origin) {
    CTransform in_container;
    in_container.SetProduct(FrameOf(doc, old_parent), source->GetTransform());
    CTransform back = FrameOf(doc, parent);
    back.Invert();
    placement.SetProduct(back, in_container);
  }

  Ref<CNodeObj> inserted;
  if (!moves || to_library) {
    inserted.reset(source->Clone());
    if (!EnsureUniqueNodeName(parent, inserted.get(), nullptr)) return kDropRefused;
    // A copy in the library keeps the source's ids (the library's objects are found by them);
    // anywhere else it is an object of its own.
    if (to != ContainerKind::LibraryObject) AssignNewIds(inserted.get());
  } else {
    // Unique among the new siblings (its own old name does not count within one parent).
    if (parent != old_parent && !EnsureUniqueNodeName(parent, source, nullptr)) return kDropRefused;
    inserted.reset(source);
    if (parent == old_parent && old_parent->IndexOfChild(source) < index) --index;
    doc.DetachObject(source, false);
    source->Release();  // the old parent's reference; `inserted` holds it meanwhile
  }
  inserted->SetTransform(placement);
  parent->InsertChild(index, inserted.get(), false);
  if (moves && to_library) doc.DetachObject(source, true);

  // Whose change this was: the library's when it received the object, the project's when the
  // object came into it or left it.
  EndTreeDragStep(doc, to == ContainerKind::LibraryObject, to != ContainerKind::LibraryObject || (moves && to_library));
  // An object that came into the model or left it changes what the grid and the elements are
  // made from, whichever container the drop leaves active.
  if ((from == ContainerKind::Model || to == ContainerKind::Model) && doc.GetRoot() != nullptr) doc.GetRoot()->RenewSerial();
  doc.HoldUpdates();
  doc.SetCurrentNode(inserted.get(), true, true);
  doc.Tell(moves ? Change::kRestacked : Change::kAdded);
  doc.ReleaseUpdates(true);
  return moves ? kDropMoves : kDropCopies;
}

}  // namespace modeller
