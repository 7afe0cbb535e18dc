// Assembling siblings into one new group.
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {
constexpr std::uint32_t kNoDelete = 0x80;
}  // namespace

void CKelviaDoc::AssembleObjects(std::vector<CNodeObj*>& list, bool interactive, const char* name, bool expand) {
  for (std::size_t k = list.size(); k-- > 0;)
    if (list[k]->HasFlags(kNoDelete)) {
      list[k]->SetFlags(0, node_flags::kSelected);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
    }
  if (list.empty()) return;
  CGroupObj* parent = list.front()->GetParent();
  if (parent == nullptr) return;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k]->GetParent() != parent) {
      if (interactive)
        common::ShowErrorMessage(app_.Prompt(), "Unable to assemble selected objects.\nAll selected objects should be at the same level of the model tree");
      return;
    }
    if (k > 0 && HoldsSideComponents(list[k]) != HoldsSideComponents(list[k - 1])) {
      if (interactive)
        common::ShowErrorMessage(app_.Prompt(), "Unable to assemble selected objects.\nInterior and Enclosure components cannot be assembled in the same complex object");
      return;
    }
  }
  BeginHistoryStep(false);
  SetCurrentObject(nullptr, true, true, true);
  TBox3D box;
  box.SetEmpty();
  for (CNodeObj* entry : list) {
    TBox3D own;
    entry->GetBounds(own, CTransform{});  // in the parent's frame
    if (!own.IsEmpty()) box.Include(own);
  }
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(name != nullptr ? name : "Obj-1");
  CTransform placement;
  if (!box.IsEmpty()) placement.Trans = {box.xmin, box.ymin, box.zmin};
  group->SetTransform(placement);
  CTransform inverse = placement;
  inverse.Invert();
  for (CNodeObj* entry : list) {
    Ref<CNodeObj> held(entry);
    if (CNodeObj* taken = entry->DetachFromParent()) taken->Release();
    CTransform moved;
    moved.SetProduct(inverse, entry->GetTransform());
    entry->SetTransform(moved);
    group->AddChild(entry);
    entry->SetFlags(0, node_flags::kSelected);
    if (insertion_group_ == entry) {
      insertion_group_ = nullptr;
      SetInsertionGroup(nullptr);
    }
  }
  std::string unique;
  CNodeNameChecker(parent, group.get()).MakeUniqueName(group->GetName(), unique);
  group->SetName(unique);
  parent->AddChild(group.get());
  if (expand) group->SetFlags(0, node_flags::kCollapsed);
  SetCurrentObject(group.get(), true, true, true);
  if (!interactive) {
    EndHistoryStep(false);
    return;
  }
  SetModifiedFlag(true);
  NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  EndHistoryStep(true);
}

}  // namespace modeller
