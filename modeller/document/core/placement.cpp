// Placing new objects from the memory of how the previous ones were placed.
#include <cmath>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {
// Whether a node holds components that belong on an enclosure side.
bool HoldsSideComponents(CNodeObj* node) {
  if (CCompObj* comp = node->AsCompObj()) {
    const std::int32_t kind = comp->GetProps() ? comp->GetProps()->GetKind() : -1;
    for (std::int32_t k : CESideObj::kSideKinds)
      if (k == kind) return true;
    return false;
  }
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
      if (HoldsSideComponents(group->GetChildAt(i))) return true;
  return false;
}

void SetNodeSize(CNodeObj* node, const double size[3]) {
  if (node->AsGroupObj() == nullptr && node->IsValidSize(size)) node->SetSize(size);
}
}  // namespace

bool CKelviaDoc::PlaceNewObject(CNodeObj* node) {
  if (node == nullptr || !root_ || !history_) return false;
  Ref<CNodeObj> held(node);
  if (CNodeObj* taken = node->DetachFromParent()) taken->Release();
  CDocHistory& h = *history_;
  CGroupObj* parent = nullptr;
  if (edit_mode_ == 1) {
    SetNodeSize(node, h.componentsSize);
    parent = active_;
    if (parent == nullptr || parent->HasFlags(node_flags::kCollapsed)) {
      h.componentsPlacement = CTransform{};
      parent = project_objects_.get();
    }
    if (HoldsSideComponents(node) != (dynamic_cast<CESideObj*>(parent) != nullptr)) {
      common::ShowErrorMessage(app_.Prompt(), "Unable to add a component of the specified type to the current object");
      return false;
    }
    node->SetTransform(parent == project_objects_.get() ? CTransform{} : h.componentsPlacement);
  } else if (HoldsSideComponents(node)) {
    SetNodeSize(node, h.sideSize);
    parent = root_->GetEnclosure()->GetSide(std::clamp(h.sideIndex, 0, 5));
    node->SetTransform(h.sidePlacement);
  } else {
    SetNodeSize(node, h.modelSize);
    parent = root_->GetInterior();
    node->SetTransform(h.modelPlacement);
    double size[3];
    node->GetSize(size);
    double in_container[3];
    for (int i = 0; i < 3; ++i) in_container[i] = size[h.modelPlacement.Rot.index[i]];
    double model[3];
    root_->GetSize(model);
    const double low[3] = {0, 0, 0};
    CDocHistory::AdvancePlacement(h.modelPlacement, in_container, low, model);
  }
  if (CCompObj* comp = node->AsCompObj(); comp && comp->GetProps())
    if (CModelProps* remembered = h.GetDefaultProps(comp->GetProps()->GetKind())) comp->SetProps(remembered->Clone());
  std::string name;
  CNodeNameChecker(parent, node).MakeUniqueName(h.name, name);
  node->SetName(name);
  h.name = name;
  parent->AddChild(node);
  return true;
}

}  // namespace modeller
