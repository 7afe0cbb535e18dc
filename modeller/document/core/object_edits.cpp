// Edits of one object or of the model as a whole, each its own undo step.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/app/model_services.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "common/text/text_helpers.hpp"

namespace modeller {

namespace {
// The face of the root's axes as the node's own axis and side: the node's face on the positive
// side of its axis lies at its size along it, the other at its origin.
void InitMateOnFace(CMateObj& mate, CNodeObj* node, std::int32_t face) {
  CTransform to_root;
  GetRelativeTransform(to_root, node, node->GetRoot());
  const int axis = face / 2;
  const int local_axis = to_root.Rot.index[static_cast<std::size_t>(axis)];
  const int side = (face % 2 == 0 ? -1 : 1) * to_root.Rot.sign[static_cast<std::size_t>(axis)];
  double size[3];
  node->GetSize(size);
  mate.Init(node, local_axis, side, side > 0 ? size[local_axis] : 0.0);
}

bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trimmed(const std::string& s) { return common::Trimmed(s, " "); }

std::uint64_t HintFor(const CNodeObj* node, const CNodeObj* current) {
  return node == current ? doc_hints::kCurrentData : doc_hints::kObjectProps;
}
}  // namespace

bool CKelviaDoc::RenameCurrentObject(const std::string& wanted) {
  if (current_ == nullptr) return false;
  const std::string name = Trimmed(wanted);
  if (name.empty() || name.find_first_of("/\\\"") != std::string::npos || HoldsControlCharacter(name)) {
    common::ShowErrorMessage(app_.Prompt(), "Invalid name format");
    return false;
  }
  if (name == current_->GetName()) return true;
  if (CGroupObj* parent = current_->GetParent())
    for (std::int32_t i = 0; i < parent->GetChildCount(); ++i) {
      CNodeObj* sibling = parent->GetChildAt(i);
      if (sibling != current_ && SameNoCase(sibling->GetName(), name)) {
        common::ShowErrorMessage(app_.Prompt(),
                                 "The specified name conlicts with one or more existing objects.\nUnable to rename object. ");
        return false;
      }
    }
  CCommit commit = Commit(CommitKind::kEdit, "Rename");
  commit.Stage(Change::kRenamed, current_);
  current_->SetName(name);
  // A package of one part: the part bears the package's name.
  if (auto* package = dynamic_cast<IPackageDataRole*>(current_))
    if (CGroupObj* group = current_->AsGroupObj(); group != nullptr && group->GetChildCount() == 1 &&
                                                   package->ChildTakesPackageName(group->GetChildAt(0)))
      group->GetChildAt(0)->SetName(name);
  if (history_) history_->RememberName(*current_);
  commit.Push();
  return true;
}

bool CKelviaDoc::PlaceCurrentObject(const CTransform& transform) {
  if (current_ == nullptr || active_ == nullptr || current_ == active_) return false;
  CCommit commit = Commit(CommitKind::kEdit, "Move");
  commit.Stage(Change::kMoved, current_);
  SetRelativeTransform(current_, transform);
  RememberPlacement(current_);
  commit.Push();
  return true;
}

bool CKelviaDoc::MoveCurrentObjectTo(const double point[3]) {
  if (current_ == nullptr) return false;
  CTransform t = GetObjectTransform(current_);
  t.Trans = {point[0], point[1], point[2]};
  return PlaceCurrentObject(t);
}

bool CKelviaDoc::RotateCurrentObject(int axis, int quarter_turns) {
  if (current_ == nullptr || axis < 0 || axis > 2) return false;
  const CTransform t = GetObjectTransform(current_);
  CTransform turn;
  turn.RotateQuarterTurns(axis, ((quarter_turns % 4) + 4) % 4);
  // Turned about the container's axis through the object's own origin.
  CTransform turned;
  turned.SetProduct(turn, t);
  turned.Trans = t.Trans;
  return PlaceCurrentObject(turned);
}

bool CKelviaDoc::SetObjectTransform(const CTransform& transform) { return PlaceCurrentObject(transform); }

bool CKelviaDoc::MoveCurrentObjectToSide(int axis, int end) {
  if (current_ == nullptr || !root_ || axis < 0 || axis > 2 || end < 0 || end > 1) return false;
  CESideObj* from = dynamic_cast<CESideObj*>(current_->FindAncestorOfClass(CESideObj::kClass));
  if (from == nullptr) return false;
  CESideObj* to = root_->GetEnclosure()->GetSideOf(axis, end);
  if (to == from) return true;
  // The node moves as the direct child of its side.
  CNodeObj* node = current_;
  while (node->GetParent() != from) node = node->GetParent();
  const int from_index = [&] {
    for (int i = 0; i < 6; ++i)
      if (root_->GetEnclosure()->GetSide(i) == from) return i;
    return -1;
  }();
  CCommit commit = Commit(CommitKind::kEdit, "Move to Side");
  commit.Stage(Change::kMoved).Stage(Change::kReparented);
  // Taking the child out hands the side's reference to us; the new side takes its own.
  CNodeObj* taken = from->RemoveChildAt(from->IndexOfChild(node));
  if (from_index / 2 != axis) node->Transform().Trans = {0, 0, 0};
  to->AddChild(node);
  if (taken != nullptr) taken->Release();
  RememberPlacement(current_);
  commit.Push();
  return true;
}

bool CKelviaDoc::ResizeModel(const double size[3], const int* mask, bool query) {
  if (query) return true;
  if (!root_) return false;
  CCommit commit = Commit(CommitKind::kProject, "Resize Model");
  commit.Stage(Change::kResized);
  double old_size[3];
  root_->GetSize(old_size);
  double shift[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) shift[i] = mask != nullptr && mask[i] != 0 ? size[i] - old_size[i] : 0.0;
  // An axis in the mask grows at its low side: the contents keep their distance to the high side.
  root_->ShiftContents(shift);
  root_->SetSize(size);
  if (grid_pipeline_ != nullptr && (shift[0] != 0 || shift[1] != 0 || shift[2] != 0)) grid_pipeline_->ShiftGrid(shift);
  // The room's floor and ceiling follow the new size, in the same step.
  const ModelServices::RoomBuilder& build_room = App().Services().roomBuilder;
  if (room_ && room_->InUse() && build_room) {
    const double keep[3] = {0, 0, 0};
    build_room(*this, keep, room_->floorHeight);
  }
  commit.Push();
  return true;
}

bool CKelviaDoc::SetObjectHidden(CNodeObj* node, bool hide) {
  return node != nullptr && SetObjectsHidden({node}, hide);
}

bool CKelviaDoc::SetObjectsHidden(const std::vector<CNodeObj*>& nodes, bool hide) {
  std::vector<CNodeObj*> marked(nodes);
  std::erase(marked, nullptr);
  if (marked.empty()) return false;
  // Several tops may lie in both trees: the step holds both.
  CCommit commit = Commit(marked.size() > 1 ? CommitKind::kWhole : CommitKind::kEdit, hide ? "Hide" : "Show", marked.front());
  std::function<void(CNodeObj*)> mark = [&](CNodeObj* n) {
    n->SetFlags(hide ? node_flags::kHidden : 0, hide ? 0 : node_flags::kHidden);
    if (CGroupObj* g = n->AsGroupObj())
      for (std::int32_t i = 0; i < g->GetChildCount(); ++i) mark(g->GetChildAt(i));
  };
  for (CNodeObj* node : marked) {
    commit.Stage(Change::kHidden, node);
    mark(node);
  }
  commit.Push();
  return true;
}

bool CKelviaDoc::SetObjectCollapsed(CNodeObj* node, bool collapsed) {
  if (node == nullptr) return false;
  node->SetFlags(collapsed ? node_flags::kCollapsed : 0, collapsed ? 0 : node_flags::kCollapsed);
  NotifyUpdate(nullptr, HintFor(node, current_), node);
  return true;
}

void CKelviaDoc::ApplyMate() {
  if (pending_mate_->GetNode() == nullptr || pending_mate_->GetMateCount() == 0) return;
  CCommit commit = Commit(CommitKind::kProject, "Mate");
  commit.Stage(Change::kMated);
  pending_mate_->ApplyMating(true);  // a node in a collapsed group moves the group whole
  mates_.push_back(pending_mate_);
  pending_mate_.reset(new CMateAnchor);
  commit.Push();
}

void CKelviaDoc::PickMateFace(CNodeObj* node, std::int32_t face) {
  if (node == nullptr || face < 0 || face > 5) return;
  CMateAnchor& mating = *pending_mate_;
  if (mating.GetNode() == node) {
    mating.Clear();
  } else if (mating.GetNode() != nullptr) {
    std::int32_t mated = -1;
    for (std::int32_t i = 0; i < mating.GetMateCount() && mated < 0; ++i)
      if (mating.GetMate(i)->GetNode() == node) mated = i;
    if (mated >= 0) {
      mating.RemoveMate(mated);
    } else {
      Ref<CMateObj> mate(new CMateObj);
      InitMateOnFace(*mate, node, face);
      mating.AddMate(mate.get());
    }
  } else {
    InitMateOnFace(mating, node, face);
  }
  NotifyUpdate(nullptr, doc_hints::kMates, nullptr);
}

void CKelviaDoc::ResetPendingMate() {
  pending_mate_->Clear();
  NotifyUpdate(nullptr, doc_hints::kMates, nullptr);
}

void CKelviaDoc::RemoveMate(std::int32_t index, std::int32_t anchor_index) {
  if (index < 0 || index >= static_cast<std::int32_t>(mates_.size())) return;
  CCommit commit = Commit(CommitKind::kProject, "Remove Mate");
  commit.Stage(Change::kMates);
  if (anchor_index == -1)
    mates_.erase(mates_.begin() + index);
  else
    mates_[static_cast<std::size_t>(index)]->RemoveMate(anchor_index);
  commit.Push();
}

bool CKelviaDoc::IsMateSatisfied(std::int32_t index, std::int32_t anchor_index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(mates_.size())) return false;
  const CMateAnchor* anchor = mates_[static_cast<std::size_t>(index)].get();
  if (anchor_index < 0 || anchor_index >= anchor->GetMateCount()) return false;
  const TAnchorPoint a = anchor->GetAnchorPoint(false);
  const TAnchorPoint b = anchor->GetMate(anchor_index)->GetAnchorPoint(false);
  return a.axis == b.axis && a.side + b.side == 0 && std::fabs(a.coordinate - b.coordinate) <= 1e-6;
}

}  // namespace modeller
