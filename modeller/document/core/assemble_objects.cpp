// One new group of sibling objects, each keeping its place in the model: the Assemble command,
// and the board's parts that join the component they are attached to (ObjectAssembly).
#include <algorithm>

#include "common/appearance/visual_props.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/object_assembly.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {
constexpr std::uint32_t kNotAssembled = 0x80;
}  // namespace

CGroupObj* ObjectAssembly::Assemble(std::vector<CNodeObj*>& list, bool interactive, const char* name, bool expand) {
  for (std::size_t i = list.size(); i-- > 0;)
    if (list[i] == nullptr || list[i]->HasFlags(kNotAssembled)) {
      if (list[i] != nullptr) list[i]->SetFlags(0, node_flags::kSelected);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  if (list.empty()) return nullptr;
  CGroupObj* parent = list.front()->GetParent();
  const bool same_parent = parent != nullptr && std::all_of(list.begin(), list.end(), [&](CNodeObj* n) { return n->GetParent() == parent; });
  if (!same_parent) {
    if (interactive)
      common::ShowErrorMessage(doc_.App().Prompt(), "Unable to assemble selected objects.\nAll selected objects should be at the same level of the model tree");
    return nullptr;
  }
  for (std::size_t i = 1; i < list.size(); ++i)
    if (HasObjectOfSideKind(list[i - 1], false) != HasObjectOfSideKind(list[i], false)) {
      if (interactive)
        common::ShowErrorMessage(doc_.App().Prompt(), "Unable to assemble selected objects.\nInterior and Enclosure components cannot be assembled in the same complex object");
      return nullptr;
    }

  // In the library in edit, the library's change; not interactive, the caller's step keeps it.
  CCommit commit = doc_.Commit(CommitKind::kEdit, "Assemble", parent);
  Ref<CGroupObj> group(new CGroupObj);
  for (CNodeObj* n : list) commit.Relink(n);
  commit.Relink(group.get(), parent);
  doc_.SetCurrentObject(nullptr, true, false, true);
  TBox3D box;
  box.SetEmpty();
  for (CNodeObj* n : list) {
    TBox3D b;
    n->GetBounds(b, CTransform{});
    if (!b.IsEmpty()) box.Include(b);
  }
  group->SetName(name != nullptr ? name : "Obj-1");
  CTransform at;
  if (!box.IsEmpty()) at.Trans = {box.xmin, box.ymin, box.zmin};
  group->SetTransform(at);
  CTransform back = at;
  back.Invert();
  for (CNodeObj* n : list) {
    CNodeObj* held = n->DetachFromParent();
    CTransform placed;
    placed.SetProduct(back, n->GetTransform());
    n->SetTransform(placed);
    group->AddChild(n);
    n->SetFlags(0, node_flags::kSelected);
    if (n == doc_.GetInsertionGroup()) {
      doc_.ForceInsertionGroup(nullptr);
      doc_.SetInsertionGroup(nullptr);
    }
    if (held != nullptr) held->Release();
  }
  std::string unique;
  CNodeNameChecker(parent, group.get()).MakeUniqueName(group->GetName(), unique);
  group->SetName(unique);
  parent->AddChild(group.get());
  if (expand) group->SetFlags(0, node_flags::kCollapsed);
  doc_.SetCurrentObject(group.get(), true, false, true);
  if (interactive) commit.Stage(Change::kRestacked, group.get());
  commit.Push();
  return group.get();
}

CGroupObj* CKelviaDoc::AssembleObjects(std::vector<CNodeObj*>& list, bool interactive, const char* name, bool expand) {
  return ObjectAssembly(*this).Assemble(list, interactive, name, expand);
}

}  // namespace modeller
