// Painting several components through one look editor (LookPainting).
#include "common/appearance/visual_props.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/look_painting.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {
namespace {
// The display marks a look editor may change: wireframe, own colours.
constexpr std::uint32_t kLookMarks = 0x60000;

const common::ClassInfo* LookClass(const CCompObj* comp) {
  return comp->GetVisualProps() != nullptr ? &comp->GetVisualProps()->runtimeClass() : nullptr;
}

// The list published for the editor's run, whatever way it ends.
struct PublishedList {
  PublishedList(std::vector<CCompObj*>& slot, const std::vector<CCompObj*>& list) : slot_(slot) { slot_ = list; }
  ~PublishedList() { slot_.clear(); }
  PublishedList(const PublishedList&) = delete;
  PublishedList& operator=(const PublishedList&) = delete;
  std::vector<CCompObj*>& slot_;
};
}  // namespace

bool LookPainting::Paint(CKelviaDoc& doc, const std::vector<CCompObj*>& list, const std::function<bool(CCompObj&)>& edit) {
  if (list.empty()) {
    common::ShowErrorMessage(doc.App().Prompt(), "Selected components don't have editable visual properties");
    return false;
  }
  if (!edit) return false;
  // The most general look class among them: the editor of that class serves them all.
  const common::ClassInfo* common_class = LookClass(list.front());
  for (CCompObj* comp : list) {
    const common::ClassInfo* own = LookClass(comp);
    if (own != nullptr && common_class != nullptr && common_class->isDerivedFrom(*own)) common_class = own;
  }
  CCompObj* representative = list.front();
  for (CCompObj* comp : list)
    if (LookClass(comp) == common_class && comp->GetGeometry() != nullptr && !comp->GetGeometry()->IsPlanar()) {
      representative = comp;
      break;
    }
  struct Kept {
    Ref<CCompObj> comp;
    std::uint32_t flags;
    Ref<common::CVisualProps> look;
  };
  std::vector<Kept> kept;
  kept.reserve(list.size());
  for (CCompObj* comp : list)
    kept.push_back({Ref<CCompObj>(comp), comp->GetFlags(),
                    Ref<common::CVisualProps>(comp->GetVisualProps() != nullptr ? comp->GetVisualProps()->Clone() : nullptr)});
  // Painted where the representative lies: in the library in edit, the library's change.
  CCommit commit = doc.Commit(CommitKind::kEdit, "Painting", representative);
  bool ok = false;
  {
    PublishedList published(list_, list);
    ok = edit(*representative);
  }
  if (ok) {
    commit.Stage(Change::kProperties).Push();
    return true;
  }
  for (const Kept& k : kept) {
    k.comp->SetFlags(k.flags & kLookMarks, ~k.flags & kLookMarks);
    if (k.look && k.comp->GetVisualProps() != nullptr) k.comp->GetVisualProps()->CopyFrom(*k.look);
  }
  commit.Discard();
  doc.NotifyUpdate(nullptr, doc_hints::kObjectProps, nullptr);  // the looks as they were
  return false;
}

bool CKelviaDoc::PaintObjects(const std::vector<CCompObj*>& list, const std::function<bool(CCompObj&)>& edit) {
  return painting_.Paint(*this, list, edit);
}

}  // namespace modeller
