#include "modeller/model/tree/mates.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

using common::ArchiveCause;

const ClassInfo CMateObj::kClass = common::ClassOf<CMateObj>("CMateObj", &common::CObjBase::kClass, CMateObj::kSchema);
const ClassInfo CMateAnchor::kClass =
    common::ClassOf<CMateAnchor>("CMateAnchor", &CMateObj::kClass, CMateAnchor::kSchema);
namespace {
const common::ClassRegistration reg_mate(CMateObj::kClass), reg_anchor(CMateAnchor::kClass);

// World axis, sign and plane coordinate of a face of a node, in the frame of the node's root.
struct WorldFace {
  int axis = 0;
  int sign = 1;
  double coordinate = 0.0;
  CTransform to_root;
};

WorldFace FaceInRoot(CNodeObj* node, int local_axis, double offset) {
  WorldFace f;
  GetRelativeTransform(f.to_root, node, node->GetRoot());
  f.axis = f.to_root.InverseAxisIndex(local_axis);
  f.sign = f.to_root.Rot.sign[f.axis];
  double p[3] = {0, 0, 0};
  p[local_axis] = offset;
  double w[3];
  f.to_root.Apply(p, w);
  f.coordinate = w[f.axis];
  return f;
}

// Turns the target about its own origin by a rotation given in root axes.
void TurnInRootAxes(CNodeObj* target, const CTransform& turn_in_root) {
  CTransform to_root;
  GetRelativeTransform(to_root, target, target->GetRoot());
  CTransform root_rotation = to_root;
  root_rotation.Trans = {0, 0, 0};
  CTransform r = turn_in_root;
  r.Conjugate(root_rotation);
  target->Transform().Multiply(r);
}
}  // namespace

void CMateObj::Init(CNodeObj* node, std::int32_t axis, std::int32_t side, double offset) {
  if (node == nullptr) return;
  node_.reset(node);
  axis_ = axis;
  side_ = side;
  offset_ = offset;
}

void CMateObj::Reset() {
  node_.reset();
  moved_.reset();
  axis_ = -1;
  side_ = 0;
  offset_ = 0.0;
}

bool CMateObj::IsAlive() const {
  return (node_ && node_->refCount() > 1) || (moved_ && moved_->refCount() > 1);
}

TAnchorPoint CMateObj::GetAnchorPoint(bool local) const {
  TAnchorPoint p;
  if (!node_) return p;
  p.node = node_.get();
  if (local || axis_ < 0 || axis_ > 2) {
    p.axis = axis_;
    p.side = side_;
    p.coordinate = offset_;
    return p;
  }
  const WorldFace f = FaceInRoot(node_.get(), axis_, offset_);
  p.axis = f.axis;
  p.side = side_ * f.sign;
  p.coordinate = f.coordinate;
  return p;
}

bool CMateObj::IsEqual(const CMateObj& o) const {
  auto same_node = [](const CNodeObj* a, const CNodeObj* b) {
    return (a == nullptr) == (b == nullptr) && (a == nullptr || a->IsEqual(*b));
  };
  return axis_ == o.axis_ && side_ == o.side_ && offset_ == o.offset_ && same_node(node_.get(), o.node_.get()) &&
         same_node(moved_.get(), o.moved_.get());
}

void CMateObj::serialize(Archive& ar) {
  SerializeMatePart(ar, ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema);
}

void CMateObj::SerializeMatePart(Archive& ar, std::uint32_t schema) {
  if (ar.isStoring()) {
    ar.writeObject(node_.get());
    ar.writeI32(axis_);
    ar.writeI32(side_);
    ar.writeF64(offset_);
    ar.writeObject(moved_.get());
    return;
  }
  ReadCounted(ar, node_);
  axis_ = ar.readI32();
  side_ = ar.readI32();
  offset_ = ar.readF64();
  if (axis_ < -1 || axis_ > 2) ar.fail(ArchiveCause::Generic, "mate face axis " + std::to_string(axis_));
  moved_.reset();
  if (schema >= 1) ReadCounted(ar, moved_);
}

void CMateAnchor::AddMate(CMateObj* mate) {
  if (mate != nullptr) mates_.emplace_back(mate);
}

void CMateAnchor::RemoveMate(std::int32_t index) {
  if (index >= 0 && index < GetMateCount()) mates_.erase(mates_.begin() + index);
}

void CMateAnchor::Clear() {
  CMateObj::Reset();
  mates_.clear();
}

bool CMateAnchor::Purge() {
  if (!CMateObj::IsAlive()) {
    Clear();
    return false;
  }
  for (std::int32_t i = GetMateCount() - 1; i >= 0; --i)
    if (!mates_[i] || !mates_[i]->IsAlive()) mates_.erase(mates_.begin() + i);
  return true;
}

bool CMateAnchor::IsPurged() const {
  if (!CMateObj::IsAlive()) return false;
  for (const Ref<CMateObj>& mate : mates_)
    if (!mate || !mate->IsAlive()) return false;
  return true;
}

bool CMateAnchor::IsEqual(const CMateAnchor& o) const {
  if (!CMateObj::IsEqual(o) || o.GetMateCount() != GetMateCount()) return false;
  for (std::int32_t i = 0; i < GetMateCount(); ++i)
    if (!mates_[i]->IsEqual(*o.mates_[i])) return false;
  return true;
}

void CMateAnchor::ApplyMating(bool reselect) {
  IModelDocument* doc = node_ ? node_->GetDocument() : nullptr;
  if (doc == nullptr || !node_ || axis_ < 0 || axis_ > 2) return;
  const WorldFace anchor = FaceInRoot(node_.get(), axis_, offset_);
  const int a = anchor.axis;
  const double d = anchor.coordinate;
  const int s_a = side_ * anchor.sign;
  for (const Ref<CMateObj>& mate : mates_) {
    CNodeObj* node = mate->GetNode();
    if (node == nullptr || mate->GetAxis() < 0 || mate->GetAxis() > 2) continue;
    if (reselect) {
      CNodeObj* chosen = doc->GetSelectableObject(node);
      if (chosen == nullptr) continue;
      if (chosen->HasFlags(node_flags::kPositionLocked)) continue;  // no parametric ancestors at this level
      mate->SetMovedObject(chosen == node ? nullptr : chosen);
    }
    CNodeObj* target = mate->GetMovedObject() ? mate->GetMovedObject() : node;
    WorldFace m = FaceInRoot(node, mate->GetAxis(), mate->GetOffset());
    if (m.axis != a) {
      CTransform turn;
      turn.RotateQuarterTurns(3 - a - m.axis, 3);
      TurnInRootAxes(target, turn);
      m = FaceInRoot(node, mate->GetAxis(), mate->GetOffset());
    }
    if (s_a + mate->GetSide() * m.sign != 0) {
      CTransform turn;
      turn.RotateQuarterTurns((a + 1) % 3, 2);
      TurnInRootAxes(target, turn);
      m = FaceInRoot(node, mate->GetAxis(), mate->GetOffset());
    }
    if (m.coordinate != d) {
      CTransform to_root;
      GetRelativeTransform(to_root, target, target->GetRoot());
      double world[3] = {0, 0, 0};
      world[a] = d - m.coordinate;
      double local[3];
      common::ApplyAxisRotationInverse(world, to_root.Rot, local);
      target->Transform().TranslateLocal(local);
    }
  }
}

void CMateAnchor::serialize(Archive& ar) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CMateObj::kClass);
    SerializeMatePart(ar, CMateObj::kSchema);
    ar.writeI32(GetMateCount());
    for (const auto& m : mates_) ar.writeObject(m.get());
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  if (schema == 0) {
    SerializeMatePart(ar, 0);
  } else {
    const Archive::ClassTag tag = common::ReadClassTag(ar, CMateObj::kClass);
    if (tag.info != &CMateObj::kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CMateObj\" belongs");
    if (tag.schema > CMateObj::kSchema) ar.fail(ArchiveCause::BadSchema, "mate schema " + std::to_string(tag.schema));
    SerializeMatePart(ar, tag.schema);
  }
  mates_.clear();
  const std::uint32_t count = ar.readU32();
  ar.checkCount(count, 2);
  mates_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Ref<CMateObj> mate;
    ReadCounted(ar, mate);
    if (mate) mates_.push_back(std::move(mate));  // a null entry is what Purge would drop
  }
}

}  // namespace modeller
