// The placement page's edit state of the current object, the several selected objects edited at
// once (SelectionSet's) and the views' mouse tools.
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {

void CKelviaDoc::GetPlacementEditState(PlacementEditState& state, bool identity_axes) {
  state = PlacementEditState{};
  if (current_ == nullptr || current_ == active_ || current_->HasFlags(node_flags::kPositionLocked)) return;
  const common::CTransform placement = identity_axes ? common::CTransform{} : GetObjectTransform(current_);
  state.box = BoxInActiveContainer(current_);
  if (state.box.IsEmpty()) {
    state.box = TBox3D{};
    return;
  }
  const double tolerance = GetMinObjectSize();
  bool reach[3];
  for (int axis = 0; axis < 3; ++axis) reach[axis] = state.box.max(axis) - state.box.min(axis) >= tolerance;
  auto& s = state.enabled;
  // The object's own axes, in the order the page shows them.
  for (int own = 0; own < 3; ++own) {
    const int row = placement.InverseAxisIndex(own);
    s[static_cast<std::size_t>(own)] = row >= 0 && reach[row];
  }
  s[6] = reach[1] && reach[2];
  s[7] = reach[0] && reach[2];
  s[8] = reach[0] && reach[1];
  s[9] = reach[1] || reach[2];
  s[10] = reach[0] || reach[2];
  s[11] = reach[0] || reach[1];
  if (!current_->HasFlags(node_flags::kSizeLocked)) {
    for (int own = 0; own < 3; ++own) s[static_cast<std::size_t>(3 + own)] = s[static_cast<std::size_t>(own)];
    if (current_->AsCompObj() != nullptr && current_->IsPlanar()) s[5] = false;
  }
}

void CKelviaDoc::SetSelection(std::vector<CNodeObj*> list) { selection_.Set(list); }
void CKelviaDoc::ApplyToSelection() { selection_.Apply(); }
void CKelviaDoc::RestoreSelection() { selection_.Restore(); }
void CKelviaDoc::DiscardSelectionState() { selection_.Discard(); }

std::int32_t CKelviaDoc::GetMouseTool(std::int32_t command_id) {
  switch (command_id) {
    case cmd::kPanRotateTool:
      return 2;  // pan / rotate
    case cmd::kZoomTool:
      return 1;  // zoom
    case cmd::kPaintApply:
      return 3;  // paint
    case cmd::kPaintRotate:
      return 4;  // rotate texture on face
    case cmd::kPaintPickUp:
      return 5;  // pick colour or texture
    case cmd::kMate:
      return 6;            // mate
    default: return 0;     // select
  }
}

}  // namespace modeller
