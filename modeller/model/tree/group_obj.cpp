#include "modeller/model/tree/group_obj.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

using common::ArchiveCause;

const ClassInfo CGroupObj::kClass = common::ClassOf<CGroupObj>("CGroupObj", &CNodeObj::kClass, CGroupObj::kSchema);
const ClassInfo CContainerObj::kClass =
    common::ClassOf<CContainerObj>("CContainerObj", &CGroupObj::kClass, CContainerObj::kSchema);
namespace {
const common::ClassRegistration reg_group(CGroupObj::kClass), reg_container(CContainerObj::kClass);

// A group's box is ignored when it is the point box of an empty group.
constexpr double kEmptyGroupSize = 1.1920928955078125e-7;

bool IsPointBox(const TBox3D& b) {
  for (int a = 0; a < 3; ++a)
    if (std::fabs(b.max(a) - b.min(a)) > kEmptyGroupSize) return false;
  return true;
}

void IncludeGridBox(TBox3D& box, const CObjectGrid* grid, const CTransform& own) {
  if (grid == nullptr) return;
  double size[3];
  grid->GetGridSize(size);
  const double origin[3] = {0, 0, 0};
  double p[3], q[3];
  own.Apply(origin, p);
  own.Apply(size, q);
  box.IncludePoint({p[0], p[1], p[2]});
  box.IncludePoint({q[0], q[1], q[2]});
}

bool InLibraryObject(const CGroupObj* group) {
  IModelDocument* doc = group->GetDocument();
  return doc != nullptr && doc->GetContainerKind(group) == ContainerKind::LibraryObject;
}

// Updates to the group's document are held while many children go at once.
class HeldUpdates {
 public:
  explicit HeldUpdates(const CGroupObj& group) : doc_(group.GetDocument()) {
    if (doc_) doc_->HoldUpdates();
  }
  ~HeldUpdates() {
    if (doc_) doc_->ReleaseUpdates(true);
  }
  HeldUpdates(const HeldUpdates&) = delete;
  HeldUpdates& operator=(const HeldUpdates&) = delete;

 private:
  IModelDocument* doc_;
};
}  // namespace

GUID NewRandomGuid() {
  // One engine for the process, seeded once: objects are made everywhere (readers, libraries,
  // undo) without a context to carry it, and reseeding per call would cost a device read each.
  static std::random_device device;
  static std::mt19937_64 engine(device());
  GUID id{};
  const std::uint64_t a = engine(), b = engine();
  id.Data1 = static_cast<std::uint32_t>(a);
  id.Data2 = static_cast<std::uint16_t>(a >> 32);
  id.Data3 = static_cast<std::uint16_t>(((a >> 48) & 0x0FFF) | 0x4000);  // version 4
  for (int i = 0; i < 8; ++i) id.Data4[i] = static_cast<std::uint8_t>(b >> (8 * i));
  id.Data4[0] = static_cast<std::uint8_t>((id.Data4[0] & 0x3F) | 0x80);
  return id;
}

void AssignNewIds(CNodeObj* node) {
  if (node == nullptr) return;
  if (node->AsCompObj() != nullptr) {
    node->SetId(NewRandomGuid());
    return;
  }
  CGroupObj* group = node->AsGroupObj();
  if (group == nullptr) return;
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
    CNodeObj* child = group->GetChildAt(i);
    AssignNewIds(child);
    if (child->AsNewPcb() == nullptr) continue;
    // A layered board's id is its board solid's too (results find the board by it).
    const GUID id = NewRandomGuid();
    child->SetId(id);
    if (CGroupObj* board = child->AsGroupObj())
      for (std::int32_t j = 0; j < board->GetChildCount(); ++j)
        if (CNodeObj* board_group = board->GetChildAt(j); board_group->AsBoardGroup() != nullptr) {
          if (CGroupObj* g = board_group->AsGroupObj(); g != nullptr && g->GetChildCount() > 0) g->GetChildAt(0)->SetId(id);
          break;
        }
  }
}

CGroupObj::CGroupObj() { flags_ |= node_flags::kCollapsed | node_flags::kSizeLocked; }

CGroupObj::CGroupObj(const CGroupObj& other) : Record(other), fixed_count_(other.fixed_count_) {
  for (CNodeObj* child : other.children_) AddChild(child->Clone());
  if (other.grid_) {
    grid_ = std::make_unique<CObjectGrid>(this, 0);
    grid_->CopyFrom(*other.grid_);
  }
}

CGroupObj::~CGroupObj() { RemoveAllChildren(); }

CNodeObj* CGroupObj::GetChildAt(std::int32_t index) const {
  return index >= 0 && index < GetChildCount() ? children_[index] : nullptr;
}

void CGroupObj::Append(CNodeObj* node) {
  if (children_.size() == children_.capacity())
    children_.reserve(std::max<std::size_t>({2 * children_.capacity(), children_.size() + 1, 16}));
  children_.push_back(node);
}

void CGroupObj::AddChild(CNodeObj* node) {
  IModelDocument* doc = GetDocument();
  if (doc != nullptr && !doc->IsNewProjectSetup() && InLibraryObject(this)) AssignNewIds(node);
  Append(node);
  node->AddRef();
  Enter(node);
}

void CGroupObj::InsertChild(std::int32_t index, CNodeObj* node, bool assign_ids) {
  if (assign_ids && InLibraryObject(this)) AssignNewIds(node);
  index = std::max(index, 0);
  if (index >= GetChildCount()) {
    Append(node);
  } else {
    Append(children_.back());
    std::move_backward(children_.begin() + index, children_.end() - 2, children_.end() - 1);
    children_[index] = node;
  }
  node->AddRef();
  Enter(node);
}

CNodeObj* CGroupObj::RemoveChildAt(std::int32_t index) {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  CNodeObj* node = children_[index];
  children_.erase(children_.begin() + index);
  Leave(node);
  return node;
}

bool CGroupObj::RemoveChild(CNodeObj* node) {
  const std::int32_t index = IndexOfChild(node);
  if (index < 0) return false;
  // The caller names a node it can still reach, so the group's reference ends here.
  RemoveChildAt(index)->Release();
  return true;
}

CNodeObj* CGroupObj::ReplaceChild(std::int32_t index, CNodeObj* node) {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  CNodeObj* old = children_[index];
  node->AddRef();
  Enter(node);
  children_[index] = node;
  Leave(old);
  return old;
}

void CGroupObj::Enter(CNodeObj* node) {
  node->parent_ = this;
  node->document_ = nullptr;  // the top of the tree names the document
}

void CGroupObj::Leave(CNodeObj* node) {
  // A node taken out remembers the document it was in: its destruction, and what it asks till
  // it enters another tree, go there.
  node->document_ = GetDocument();
  node->parent_ = nullptr;
}

void CGroupObj::ClearChildren() {
  std::vector<CNodeObj*> children;
  children.swap(children_);
  children_.reserve(children.capacity());
  for (CNodeObj* child : children) {
    Leave(child);  // its destruction is announced to the document it leaves
    child->Release();
  }
  grid_.reset();
}

void CGroupObj::RemoveAllChildren() {
  if (children_.empty() && !grid_) return;
  HeldUpdates held(*this);
  ClearChildren();
}

void CGroupObj::MoveChild(std::int32_t from, std::int32_t to) {
  if (from < 0 || to < 0 || from >= GetChildCount() || to >= GetChildCount() || from == to) return;
  CNodeObj* node = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + to, node);
}

std::int32_t CGroupObj::IndexOfChild(const CNodeObj* node) const {
  const auto it = std::find(children_.begin(), children_.end(), node);
  return it == children_.end() ? -1 : static_cast<std::int32_t>(it - children_.begin());
}

std::int32_t CGroupObj::FindChildContaining(const CNodeObj* node) const {
  for (std::int32_t i = 0; i < GetChildCount(); ++i)
    if (children_[i] == node || (node != nullptr && node->IsDescendantOf(children_[i]))) return i;
  return -1;
}

CNodeObj* CGroupObj::FindChildByName(const std::string& name) const {
  for (CNodeObj* child : children_)
    if (child->GetName() == name) return child;
  return nullptr;
}

void CGroupObj::TransformChildren(std::int32_t start, std::int32_t count, const CTransform& t) {
  const std::int32_t end = std::min<std::int64_t>(static_cast<std::int64_t>(start) + count, GetChildCount());
  for (std::int32_t i = std::max(start, 0); i < end; ++i) children_[i]->Transform().PreMultiply(t);
}

void CGroupObj::CreateObjectGrid(std::int32_t htc) { grid_ = std::make_unique<CObjectGrid>(this, htc); }

bool CGroupObj::HasObjectGridInTree() const {
  if (grid_) return true;
  for (CNodeObj* child : children_)
    if (CGroupObj* g = child->AsGroupObj(); g != nullptr && g->HasObjectGridInTree()) return true;
  return false;
}

bool CGroupObj::IsValidSize(const double size[3]) const { return grid_ != nullptr && grid_->IsValidGridSize(size); }

void CGroupObj::SetSize(const double size[3]) {
  if (grid_) grid_->SetGridSizeClamped(size);
}

void CGroupObj::GetSize(double size[3]) const {
  if (grid_)
    grid_->GetGridSize(size);
  else
    size[0] = size[1] = size[2] = 0.0;
}

void CGroupObj::GetBounds(TBox3D& box, const CTransform& frame) const {
  box.SetEmpty();
  CTransform own;
  own.SetProduct(frame, GetTransform());
  for (CNodeObj* child : children_) {
    if (child->AsCompObj() != nullptr && child->HasFlags(node_flags::kDisabled)) continue;
    TBox3D b;
    child->GetBounds(b, own);
    if (b.IsEmpty()) continue;
    if (child->AsGroupObj() != nullptr && IsPointBox(b)) continue;
    box.Include(b);
  }
  if (box.IsEmpty()) IncludeGridBox(box, grid_.get(), own);
  if (box.IsEmpty()) box.IncludePoint({own.Trans[0], own.Trans[1], own.Trans[2]});
}

void CGroupObj::GetActiveBounds(TBox3D& box, const CTransform& frame) const {
  box.SetEmpty();
  CTransform own;
  own.SetProduct(frame, GetTransform());
  if (!HasFlags(node_flags::kDisabled)) {
    for (CNodeObj* child : children_) {
      TBox3D b;
      child->GetActiveBounds(b, own);
      if (!b.IsEmpty()) box.Include(b);
    }
  }
  if (box.IsEmpty()) IncludeGridBox(box, grid_.get(), own);
  if (box.IsEmpty()) box.SetZero();
}

double CGroupObj::GetMass() const {
  double mass = 0.0;
  for (CNodeObj* child : children_) mass += child->GetMass();
  return mass;
}

std::int32_t CGroupObj::GetImageIndex() const {
  if (!grid_) return 14;
  return grid_->GetGrdType() == 1 ? 45 : 34;
}

std::int32_t CGroupObj::GetTypeStringId() const {
  if (!grid_) return 666;
  return grid_->GetGrdType() != 0 ? 1512 : 1511;
}

void CGroupObj::ClipChildBounds(TBox3D&, const CTransform&) const {}

bool CGroupObj::IsParamSupported(std::int32_t id) const {
  return (id >= param_ids::kPositionX && id <= param_ids::kPositionZ) || (id == param_ids::kEnabled && !HasFlags(node_flags::kNoEnabledParam));
}

bool CGroupObj::IsConstraintSupported(std::int32_t kind) const {
  return kind == 0 || CNodeObj::IsConstraintSupported(kind);
}

bool CGroupObj::GetConstraintValue(std::int32_t kind, double& out) const {
  if (kind != 0) return false;
  out = GetMass();
  return true;
}

bool CGroupObj::IsEqual(const CNodeObj& other) const {
  if (!CNodeObj::IsEqual(other)) return false;
  const auto& o = static_cast<const CGroupObj&>(other);
  if (o.GetChildCount() != GetChildCount()) return false;
  for (std::int32_t i = 0; i < GetChildCount(); ++i) {
    if (children_[i]->GetParent() != this || o.children_[i]->GetParent() != &o) return false;
    if (!children_[i]->IsEqual(*o.children_[i])) return false;
  }
  if ((grid_ == nullptr) != (o.grid_ == nullptr)) return false;
  return grid_ == nullptr || grid_->IsEqual(*o.grid_);
}

void CGroupObj::serialize(Archive& ar) {
  SerializeGroupPart(ar, ar.isLoading() ? ar.objectSchema() : kSchema);
}

void CGroupObj::SerializeGroupPart(Archive& ar, std::uint32_t schema) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CNodeObj::kClass);
    SerializeNodePart(ar, CNodeObj::kSchema);
    ar.writeI32(GetChildCount());
    for (CNodeObj* child : children_) ar.writeObject(child);
    ar.writeObject(grid_.get());
    return;
  }
  if (schema == 0) {
    SerializeNodePart(ar, 0);
  } else {
    const Archive::ClassTag tag = common::ReadClassTag(ar, CNodeObj::kClass);
    if (tag.info != &CNodeObj::kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CNodeObj\" belongs");
    SerializeNodePart(ar, tag.schema);
  }
  RemoveAllChildren();
  const std::uint32_t count = ar.readU32();
  ar.checkCount(count, 2);
  children_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    bool is_new = false;
    CNodeObj* child = ar.readObjectOf<CNodeObj>(&is_new);
    if (child == nullptr) ar.fail(ArchiveCause::Generic, "a group with a null child");
    if (!is_new && child->refCount() == 0) ar.fail(ArchiveCause::Generic, "a group that holds a node still being read");
    if (child->parent_ != nullptr) ar.fail(ArchiveCause::Generic, "a node held by two groups");
    Append(child);
    child->AddRef();
    Enter(child);
  }
  if (schema >= 2) {
    bool is_new = false;
    // A zone's bad setting is told as its group's.
    CObjectGrid* grid = common::ReadAsObject(GetName(), [&] { return ar.readObjectOf<CObjectGrid>(&is_new); });
    if (grid != nullptr) {
      if (!is_new) ar.fail(ArchiveCause::Generic, "a grid zone shared by two groups");
      grid_.reset(grid);
      if (grid->GetOwner() != this) ar.fail(ArchiveCause::Generic, "a grid zone of another group");
    }
  }
}

void CGroupObj::ToJson(Json& object) const {
  CNodeObj::ToJson(object);
  object["ObjectsSize"] = GetChildCount();
  Json children = Json::array();
  for (CNodeObj* child : children_) {
    Json entry;
    // A group goes under its own class so that its subtree is read back; a leaf is written as
    // a plain node (its geometry and set have no JSON form).
    entry["Type"] = child->AsGroupObj() != nullptr ? child->runtimeClass().name : CNodeObj::kClass.name;
    child->ToJson(entry);
    children.push_back(std::move(entry));
  }
  object["Objects"] = std::move(children);
  if (grid_) {
    Json& grid = object["pGrid"];
    grid["Type"] = CObjectGrid::kClass.name;
    grid_->ToJson(grid);
  }
}

void CGroupObj::FromJson(const Json& object) {
  CNodeObj::FromJson(object);
  RemoveAllChildren();
  std::int32_t size = 0;
  common::JsonGetInt(object, "ObjectsSize", size);
  const auto objects = object.find("Objects");
  if (objects != object.end() && objects->is_array() && size > 0) {
    // The stated size never reaches past the array that is actually there.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), objects->size());
    children_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const Json& entry = (*objects)[i];
      std::string type;
      if (!entry.is_object() || !common::JsonGetString(entry, "Type", type)) continue;
      const ClassInfo* info = common::ClassRegistry::find(type);
      if (info == nullptr || info->factory == nullptr || !info->isDerivedFrom(CNodeObj::kClass)) continue;
      Ref<CNodeObj> child(static_cast<CNodeObj*>(info->factory()));
      child->FromJson(entry);
      AddChild(child.get());
    }
  }
  const Json grid = common::JsonGetValue(object, "pGrid");
  std::string type;
  if (grid.is_object() && common::JsonGetString(grid, "Type", type) && type == CObjectGrid::kClass.name) {
    auto read = std::make_unique<CObjectGrid>(this, 0);
    read->FromJson(grid);
    grid_ = std::move(read);
  }
}

CContainerObj::CContainerObj() { flags_ = kFlags; }

void SerializeTaggedGroupPart(Archive& ar, CGroupObj& group, std::uint32_t schema) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CGroupObj::kClass);
    group.SerializeGroupPart(ar, CGroupObj::kSchema);
    return;
  }
  if (schema == 0) {
    group.SerializeGroupPart(ar, 0);
    return;
  }
  const Archive::ClassTag tag = common::ReadClassTag(ar, CGroupObj::kClass);
  if (tag.info != &CGroupObj::kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CGroupObj\" belongs");
  group.SerializeGroupPart(ar, tag.schema);
}

void CContainerObj::serialize(Archive& ar) { SerializeTaggedGroupPart(ar, *this, ar.isLoading() ? ar.objectSchema() : kSchema); }

}  // namespace modeller
