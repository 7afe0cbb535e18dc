// Sizing the current object (by size, by a box in the active container, by a thickness); the
// placements and sizes remembered for the next new object (by the ObjectPlacer).
#include <cmath>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/prop_views.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

bool CKelviaDoc::IsModelFrame(const CNodeObj* node) const {
  return node != nullptr && root_ && (node == root_.get() || node == root_->GetEnclosure());
}

TBox3D CKelviaDoc::BoxInActiveContainer(CNodeObj* node) {
  CTransform frame;
  if (node->GetParent() != nullptr && active_ != nullptr) GetRelativeTransform(frame, node->GetParent(), active_);
  TBox3D box;
  node->GetBounds(box, frame);
  return box;
}

bool CKelviaDoc::SetCurrentObjectSize(const double size[3]) {
  if (current_ == nullptr) return false;
  if (IsModelFrame(current_)) return ResizeModel(size, nullptr, false);
  if (!current_->IsValidSize(size)) return false;
  CCommit commit = Commit(CommitKind::kEdit, "Size");
  commit.Stage(Change::kResized, current_);
  // A package rebuilds its parts: the tree changes too.
  if (dynamic_cast<IPackageDataRole*>(current_) != nullptr) commit.Stage(Change::kRebuilt, current_);
  current_->SetSize(size);
  RememberSize(current_);
  commit.Push();
  return true;
}

bool CKelviaDoc::SetCurrentObjectBox(const TBox3D& box) {
  if (current_ == nullptr) return false;
  if (box.xmax < box.xmin || box.ymax < box.ymin || box.zmax < box.zmin) {
    common::ShowErrorMessage(app_.Prompt(), "Incorrect object position");
    return false;
  }
  const double extent[3] = {box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin};
  if (IsModelFrame(current_)) return ResizeModel(extent, nullptr, false);
  if (active_ == nullptr || current_ == active_) return false;
  // The extents along the container's axes, turned into the object's own axes.
  const CTransform placement = GetObjectTransform(current_);
  double size[3];
  current_->GetSize(size);
  for (int i = 0; i < 3; ++i) size[placement.Rot.index[i]] = extent[i];
  CCommit commit = Commit(CommitKind::kEdit, "Size");
  commit.Stage(Change::kResized, current_);
  if (dynamic_cast<IPackageDataRole*>(current_) != nullptr) commit.Stage(Change::kRebuilt, current_);
  // A group's size is its grid zone's (groups without one refuse every size).
  if (current_->IsValidSize(size)) current_->SetSize(size);
  // Then the lower corner of what it now covers is brought onto the box's.
  const TBox3D now = BoxInActiveContainer(current_);
  CTransform moved = placement;
  if (!now.IsEmpty())
    for (int i = 0; i < 3; ++i) moved.Trans[i] += box.min(i) - now.min(i);
  SetRelativeTransform(current_, moved);
  RememberPlacement(current_);
  RememberSize(current_);
  commit.Push();
  return true;
}

bool CKelviaDoc::SetCurrentObjectThickness(double thickness) {
  if (current_ == nullptr) return false;
  if (!(thickness > 0)) {
    common::ShowErrorMessage(app_.Prompt(), "Invalid object thickness");
    return false;
  }
  CCompObj* comp = current_->AsCompObj();
  if (comp == nullptr) return false;
  ScalarView view;
  CModelProps* set = comp->GetProps();
  auto* iblock = comp->GetGeometry() && comp->GetGeometry()->GetGeomKind() == kGeomIBlock
                     ? static_cast<CGeom_IBlock*>(comp->GetGeometry())
                     : nullptr;
  const bool in_set = set != nullptr && set->GetThickness(view) && view;
  if (!in_set && iblock == nullptr) return false;
  CCommit commit = Commit(CommitKind::kEdit, "Thickness");
  commit.Stage(Change::kResized, current_);
  if (in_set)
    view->Set(thickness);
  else
    iblock->SetSecondHeight(thickness);  // not above the block's height
  commit.Push();
  return true;
}

void CKelviaDoc::RememberPlacement(CNodeObj* node) {
  if (node != nullptr && history_ && root_) Placer().RememberPlacement(node, GetObjectTransform(node));
}

void CKelviaDoc::RememberSize(CNodeObj* node) {
  if (node != nullptr && history_ && root_) Placer().RememberSize(node);
}

void CKelviaDoc::RememberCurrentObject() {
  if (current_ == nullptr || !history_) return;
  RememberPlacement(current_);
  RememberSize(current_);
  history_->RememberName(*current_);
}

}  // namespace modeller
