#include "modeller/forms/library-sync/library_sync_form.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/obj_layout.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

namespace {

bool IsCandidate(CNodeObj& node) { return node.AsCompObj() != nullptr || node.AsParametric() != nullptr; }

bool SameSize(const CNodeObj& a, const CNodeObj& b) {
  double x[3], y[3];
  a.GetSize(x);
  b.GetSize(y);
  return x[0] == y[0] && x[1] == y[1] && x[2] == y[2];
}

// Copies of `candidate` below `group`: a parametric object counts as a whole, a plain group is
// searched.
void FindMatches(CNodeObj& candidate, CGroupObj* group, std::vector<SyncMatch>& out) {
  if (group == nullptr) return;
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
    CNodeObj* child = group->GetChildAt(i);
    if (child == nullptr) continue;
    if (child->AsParametric() == nullptr && child->AsGroupObj() != nullptr) {
      FindMatches(candidate, child->AsGroupObj(), out);
      continue;
    }
    if (&child->runtimeClass() != &candidate.runtimeClass()) continue;
    if (child->GetId() == candidate.GetId() && NeedsSync(candidate, *child)) out.push_back({Ref<CNodeObj>(child), false});
  }
}

void AddEntry(CKelviaDoc& doc, CNodeObj& candidate, std::vector<SyncEntry>& entries) {
  SyncEntry entry{Ref<CNodeObj>(&candidate), {}};
  FindMatches(candidate, doc.GetRoot() != nullptr ? doc.GetRoot()->GetInterior() : nullptr, entry.matches);
  FindMatches(candidate, doc.GetRoot() != nullptr ? doc.GetRoot()->GetEnclosure() : nullptr, entry.matches);
  FindMatches(candidate, doc.GetProjectObjects(), entry.matches);
  if (!entry.matches.empty()) entries.push_back(std::move(entry));
}

// A library group is no entry; what it holds is searched first to last.
void CollectIn(CKelviaDoc& doc, CGroupObj& group, std::vector<SyncEntry>& entries) {
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i) {
    CNodeObj* child = group.GetChildAt(i);
    if (child == nullptr) continue;
    if (IsCandidate(*child))
      AddEntry(doc, *child, entries);
    else if (CGroupObj* inner = child->AsGroupObj())
      CollectIn(doc, *inner, entries);
  }
}

// The top node a path is shown below: the project objects for their objects, else the model.
const CNodeObj* TopNodeOf(CKelviaDoc& doc, const CNodeObj* node) {
  for (const CNodeObj* p = node; p != nullptr; p = p->GetParent())
    if (p == doc.GetProjectObjects()) return p;
  return doc.GetRoot();
}

}  // namespace

bool NeedsSync(const CNodeObj& library, const CNodeObj& model) {
  auto& l = const_cast<CNodeObj&>(library);
  auto& m = const_cast<CNodeObj&>(model);
  if (!IsCandidate(l)) return false;
  if (!SameSize(l, m)) return true;
  if (CCompObj* lc = l.AsCompObj()) {
    CCompObj* mc = m.AsCompObj();
    if (mc == nullptr) return true;
    if ((lc->GetProps() == nullptr) != (mc->GetProps() == nullptr)) return true;
    return lc->GetProps() != nullptr && !lc->GetProps()->IsEqual(*mc->GetProps());
  }
  CParametricObj* lp = l.AsParametric();
  CParametricObj* mp = m.AsParametric();
  if (mp == nullptr) return true;
  if (lp->GetLayout() == nullptr || mp->GetLayout() == nullptr) return lp->GetLayout() != mp->GetLayout();
  return lp->GetLayout()->IsDifferent(*mp->GetLayout());
}

std::vector<SyncEntry> CollectSyncEntries(CKelviaDoc& doc) {
  std::vector<SyncEntry> entries;
  CContainerObj* root = doc.GetLibraryEditObject();
  if (root == nullptr) return entries;
  for (std::int32_t i = root->GetChildCount() - 1; i >= 0; --i) {
    CNodeObj* child = root->GetChildAt(i);
    if (child == nullptr) continue;
    if (IsCandidate(*child))
      AddEntry(doc, *child, entries);
    else if (CGroupObj* group = child->AsGroupObj())
      CollectIn(doc, *group, entries);
  }
  return entries;
}

CChangeObjectsPropertiesDlgForm::CChangeObjectsPropertiesDlgForm(CKelviaDoc& doc, int follow_up)
    : doc_(doc), followUp_(follow_up) {}

bool CChangeObjectsPropertiesDlgForm::Collect() {
  entries_ = CollectSyncEntries(doc_);
  shown_ = entries_.empty() ? -1 : 0;
  return !entries_.empty();
}

std::vector<std::string> CChangeObjectsPropertiesDlgForm::LibraryTexts() const {
  std::vector<std::string> texts;
  const CNodeObj* root = doc_.GetLibraryEditObject();
  for (const SyncEntry& e : entries_) texts.push_back(GetNodePath(e.library.get(), root, true));
  return texts;
}

std::vector<std::string> CChangeObjectsPropertiesDlgForm::ModelTexts() const {
  std::vector<std::string> texts;
  if (shown_ < 0) return texts;
  for (const SyncMatch& m : entries_[static_cast<std::size_t>(shown_)].matches)
    texts.push_back(GetNodePath(m.object.get(), TopNodeOf(doc_, m.object.get()), true));
  return texts;
}

void CChangeObjectsPropertiesDlgForm::ShowEntry(int entry) {
  if (entry >= 0 && entry < static_cast<int>(entries_.size())) shown_ = entry;
}

void CChangeObjectsPropertiesDlgForm::MoveSelection(Key key) {
  const int last = static_cast<int>(entries_.size()) - 1;
  if (shown_ < 0) return;
  switch (key) {
    case Key::kFirst: ShowEntry(0); break;
    case Key::kLast: ShowEntry(last); break;
    case Key::kUp: ShowEntry(shown_ > 0 ? shown_ - 1 : shown_); break;
    case Key::kDown: ShowEntry(shown_ < last ? shown_ + 1 : shown_); break;
  }
}

void CChangeObjectsPropertiesDlgForm::SetChecked(int match, bool checked) {
  if (shown_ < 0) return;
  std::vector<SyncMatch>& matches = entries_[static_cast<std::size_t>(shown_)].matches;
  if (match >= 0 && match < static_cast<int>(matches.size())) matches[static_cast<std::size_t>(match)].checked = checked;
}

void CChangeObjectsPropertiesDlgForm::CheckAll(bool checked) {
  if (shown_ < 0) return;
  for (SyncMatch& m : entries_[static_cast<std::size_t>(shown_)].matches) m.checked = checked;
}

bool CChangeObjectsPropertiesDlgForm::Ok() {
  if (closed_) return false;
  CCommit commit(doc_, CommitKind::kProjectWhole, "Synchronize", doc_.GetRoot() != nullptr ? doc_.GetRoot()->GetInterior() : nullptr);
  bool changed = false;
  for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
    CNodeObj& library = *e->library;
    double size[3];
    library.GetSize(size);
    for (SyncMatch& m : e->matches) {
      if (!m.checked) continue;
      CNodeObj& model = *m.object;
      if (!sizeOnly_) {
        if (CCompObj* lc = library.AsCompObj(); lc != nullptr && lc->GetProps() != nullptr) {
          if (CCompObj* mc = model.AsCompObj(); mc != nullptr && mc->GetProps() != nullptr) {
            commit.Stage(Change::kProperties, mc);
            mc->GetProps()->CopyFrom(*lc->GetProps());
          }
        } else if (CParametricObj* lp = library.AsParametric()) {
          if (CParametricObj* mp = model.AsParametric()) {
            commit.Stage(Change::kRebuilt, mp);
            CObjLayout* copy = CloneLayout(lp->GetLayout());
            mp->SetLayout(copy);
            if (copy != nullptr) copy->Release();
            mp->Rebuild();
          }
        }
      }
      commit.Stage(Change::kResized, &model);
      model.SetSize(size);
      changed = true;
    }
  }
  if (changed) {
    commit.Stage(Change::kValuesSet);
    commit.Push();
  } else {
    commit.Revert();
  }
  Close();
  return changed;
}

void CChangeObjectsPropertiesDlgForm::Close() {
  entries_.clear();
  shown_ = -1;
  closed_ = true;
}

}  // namespace modeller
