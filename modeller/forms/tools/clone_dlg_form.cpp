#include "modeller/forms/tools/clone_dlg_form.hpp"

#include <cmath>
#include <string>
#include <unordered_set>

#include "modeller/document/core/commit.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {
namespace c = clone_controls;
// Packages, interiors and enclosures: never gathered into a group.
constexpr std::uint32_t kNonRemovable = 0x80;
constexpr int kCannotAssemble = 454;
// The parent's names held once: a copy's free name is found without walking the siblings for
// every number tried (a thousand copies in a group of thousands).
class NameSetChecker : public CNodeNameChecker {
 public:
  explicit NameSetChecker(const std::unordered_set<std::string>& names) : CNodeNameChecker(nullptr, nullptr), names_(names) {}
  bool IsUnique(const std::string& name) const override { return names_.count(name) == 0; }

 private:
  const std::unordered_set<std::string>& names_;
};

constexpr const char* kCannotAssembleText =
    "Unable to assemble selected objects.\nNon-removable objects like Package, Interior and Enclosure can not be assembled.";
}  // namespace

CCloneDlgForm::CCloneDlgForm(CKelviaDoc* doc, FormHost host) : CToolDlgForm(doc, std::move(host)) {
  SetCaption("Clone Object");
  AddField(c::kCount, -1, &count_);
  AddField(c::kPitchX, unit_categories::kLength, &pitch_[0]);
  AddField(c::kPitchY, unit_categories::kLength, &pitch_[1]);
  AddField(c::kPitchZ, unit_categories::kLength, &pitch_[2]);
  AddCheck(c::kAssemble, &assemble_);
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);

  source_ = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  parent_ = source_ != nullptr ? source_->GetParent() : nullptr;
  if (parent_ == nullptr) {
    source_ = nullptr;
    return;
  }
  const CNodeObj* active = doc->GetActiveContainer();
  CTransform parent_frame;
  if (!GetRelativeTransform(relative_, source_, active) || !GetRelativeTransform(parent_frame, parent_, active)) {
    relative_ = source_->GetTransform();  // outside the active container: its parent's axes
    parent_frame = CTransform{};
  }
  TBox3D box;
  source_->GetBounds(box, parent_frame);
  double size[3] = {0, 0, 0};
  if (!box.IsEmpty())
    for (int a = 0; a < 3; ++a) size[a] = box.max(a) - box.min(a);
  for (int a = 0; a < 3; ++a) pitch_[a] = size[a];
  if (doc->HasRoomSettings()) pitch_[1] = 0;  // rooms are laid out on the floor
  common::ApplyAxisRotation(size, relative_.Rot, extent_);
  commit_ = std::make_unique<CCommit>(*doc, CommitKind::kEdit, "Clone", source_);
}

CCloneDlgForm::~CCloneDlgForm() = default;

void CCloneDlgForm::AfterLoad() {
  // A row along which the object has no extent is not offered (a plate's thickness).
  const int rows[3] = {c::kPitchX, c::kPitchY, c::kPitchZ};
  for (int a = 0; a < 3; ++a) Enable(rows[a], extent_[a] != 0);
}

Check CCloneDlgForm::Validate() {
  if (count_ < 1) return WarnAndFocus(form_messages::kGreaterThanZero, c::kCount);
  if (count_ != std::floor(count_)) return WarnAndFocus(form_messages::kNotANumber, c::kCount);
  if (Check refused = ValidateNotAbove(count_, kCloneMaxCopies, Limit(-1, c::kCount))) return refused;
  // The copies carry the object's own flags: refused before anything is made.
  if (assemble_ != 0 && source_ != nullptr && source_->HasFlags(kNonRemovable))
    return Refusal{kCannotAssemble, kCannotAssembleText, c::kAssemble};
  return std::nullopt;
}

void CCloneDlgForm::StoreProperties() {
  if (source_ == nullptr) return;
  TakeBack();
  MakeCopies();
}

void CCloneDlgForm::MakeCopies() {
  CKelviaDoc& doc = *Document();
  // Shifting a copy in its own axes by the pitch turned back from the container's axes moves it
  // along the container's X, Y and Z.
  double step[3];
  common::ApplyAxisRotationInverse(pitch_, relative_.Rot, step);
  // Staged on the dialog's commit: a Cancel then leaves the project as it was, unmarked.
  commit_->Stage(Change::kInserted);
  source_placement_ = source_->GetTransform();
  first_index_ = parent_->IndexOfChild(source_) + 1;
  const int n = static_cast<int>(count_);
  std::unordered_set<std::string> names;
  for (std::int32_t i = 0; i < parent_->GetChildCount(); ++i) names.insert(parent_->GetChildAt(i)->GetName());
  for (int k = 1; k <= n; ++k) {
    Ref<CNodeObj> copy(source_->Clone());  // a new copy holds no reference yet
    const double by[3] = {k * step[0], k * step[1], k * step[2]};
    copy->Transform().TranslateLocal(by);
    SetNodeFlagsRecursive(copy.get(), 0, node_flags::kCurrent | node_flags::kSelected);
    std::string name;
    NameSetChecker(names).MakeUniqueName(source_->GetName(), name);
    names.insert(name);
    copy->SetName(name);
    commit_->Relink(copy.get(), parent_);
    parent_->InsertChild(first_index_ + k - 1, copy.get(), true);
    copies_.push_back(copy.get());
  }
  if (assemble_ != 0) Assemble();
  doc.Tell(Change::kAdded);  // the views show the copies while the dialog stays
}

void CCloneDlgForm::Assemble() {
  CKelviaDoc& doc = *Document();
  if (!doc.SetCurrentObject(nullptr, true, false, true)) return;  // the copies stay loose
  std::vector<CNodeObj*> members{source_};
  members.insert(members.end(), copies_.begin(), copies_.end());
  TBox3D box;
  box.SetEmpty();
  for (CNodeObj* n : members) {
    TBox3D b;
    n->GetBounds(b, CTransform{});
    if (!b.IsEmpty()) box.Include(b);
  }
  Ref<CGroupObj> group(new CGroupObj);
  commit_->Relink(source_).Relink(group.get(), parent_);
  group->SetName("Obj-1");
  CTransform at;
  if (!box.IsEmpty()) at.Trans = {box.xmin, box.ymin, box.zmin};
  group->SetTransform(at);
  CTransform back = at;
  back.Invert();
  const std::int32_t index = parent_->IndexOfChild(source_);
  for (CNodeObj* n : members) {
    CNodeObj* held = n->DetachFromParent();
    CTransform placed;
    placed.SetProduct(back, n->GetTransform());
    n->SetTransform(placed);
    group->AddChild(n);
    if (held != nullptr) held->Release();
  }
  std::string unique;
  CNodeNameChecker(parent_, group.get()).MakeUniqueName(group->GetName(), unique);
  group->SetName(unique);
  parent_->InsertChild(index, group.get(), true);
  group_ = group.get();
  doc.SetCurrentObject(group_, true, false, true);
}

void CCloneDlgForm::TakeBack() {
  if (copies_.empty()) return;
  CKelviaDoc& doc = *Document();
  if (group_ != nullptr) {
    if (!doc.SetCurrentObject(nullptr, true, false, true)) return;
    Ref<CNodeObj> source(source_);
    const std::int32_t index = parent_->IndexOfChild(group_);
    source_->DetachFromParent()->Release();
    doc.DetachObject(group_, true);
    source_->SetTransform(source_placement_);
    parent_->InsertChild(index, source_, false);
    doc.SetCurrentObject(source_, true, false, true);
  } else {
    for (auto it = copies_.rbegin(); it != copies_.rend(); ++it) doc.DetachObject(*it, true);
  }
  copies_.clear();
  group_ = nullptr;
  doc.Tell(Change::kDeleted);
}

// Cancel puts the opening back whatever the Apply steps made (Finish reverts the commit).
bool CCloneDlgForm::RevertChanges() {
  copies_.clear();
  group_ = nullptr;
  return true;
}

void CCloneDlgForm::Finish(bool accepted) {
  if (!commit_) return;
  if (accepted)
    commit_->Push();
  else
    commit_->Revert();
  commit_.reset();
}

}  // namespace modeller
