#include "modeller/model/enclosure/package.hpp"

#include <algorithm>
#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {
template <class T>
common::Persistent* MakePart() {
  return new T;
}

// The box from the origin to `size`, taken into the frame of the node being limited.
TBox3D BoxInNodeFrame(const double size[3], const CTransform& frame) {
  CTransform inverse = frame;
  inverse.Invert();
  const double lo[3] = {0, 0, 0};
  double a[3], b[3];
  inverse.Apply(lo, a);
  inverse.Apply(size, b);
  TBox3D box;
  box.SetCorners({a[0], a[1], a[2]}, {b[0], b[1], b[2]});
  return box;
}

void ZeroSmall(TBox3D& box, double tol) {
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(box.min(a)) <= tol) box.min(a) = 0;
    if (std::fabs(box.max(a)) <= tol) box.max(a) = 0;
  }
}

void CheckGroupTag(Archive& ar, CGroupObj& group, std::uint32_t schema) { SerializeTaggedGroupPart(ar, group, schema); }
}  // namespace

const ClassInfo CPackageObj::kClass{"CPackageObj", &CGroupObj::kClass, CPackageObj::kSchema, true, &MakePart<CPackageObj>};
const ClassInfo CEnclosureObj::kClass{"CEnclosureObj", &CGroupObj::kClass, CEnclosureObj::kSchema, true,
                                      &MakePart<CEnclosureObj>};
const ClassInfo CESideObj::kClass{"CESideObj", &CGroupObj::kClass, CESideObj::kSchema, true, &MakePart<CESideObj>};
const ClassInfo CInteriorObj::kClass{"CInteriorObj", &CGroupObj::kClass, CInteriorObj::kSchema, true,
                                     &MakePart<CInteriorObj>};
namespace {
const common::ClassRegistration reg_package(CPackageObj::kClass), reg_enclosure(CEnclosureObj::kClass),
    reg_side(CESideObj::kClass), reg_interior(CInteriorObj::kClass);
}

// --- package ---------------------------------------------------------------------------------

CPackageObj::CPackageObj() { flags_ = kFlags; }

CPackageObj::CPackageObj(const CPackageObj& other) : Record(other) { FindParts(); }

void CPackageObj::Create(const double size[3]) {
  RemoveAllChildren();
  SetName("Package");
  Ref<CEnclosureObj> enclosure(new CEnclosureObj);
  AddChild(enclosure.get());
  enclosure->Create(size);
  Ref<CInteriorObj> interior(new CInteriorObj);
  AddChild(interior.get());
  interior->Init();
  SetFixedChildCount(2);
  FindParts();
  SetSize(size);
  CreateObjectGrid(0);
}

void CPackageObj::InitForDocument(IModelDocument& doc) {
  if (enclosure_ == nullptr) return;
  for (int i = 0; i < 6; ++i)
    if (CESideObj* side = enclosure_->GetSide(i)) side->InitForDocument(doc);
}

bool CPackageObj::FindParts() {
  enclosure_ = GetChildCount() > 0 ? dynamic_cast<CEnclosureObj*>(GetChildAt(0)) : nullptr;
  interior_ = GetChildCount() > 1 ? dynamic_cast<CInteriorObj*>(GetChildAt(1)) : nullptr;
  return enclosure_ != nullptr && interior_ != nullptr;
}

bool CPackageObj::IsValidSize(const double size[3]) const {
  return enclosure_ && interior_ && enclosure_->IsValidSize(size) && interior_->IsValidSize(size);
}

void CPackageObj::SetSize(const double size[3]) {
  if (interior_) interior_->SetSize(size);
  if (enclosure_) enclosure_->SetSize(size);
}

void CPackageObj::GetSize(double size[3]) const {
  if (enclosure_)
    enclosure_->GetSize(size);
  else
    size[0] = size[1] = size[2] = 0;
}

std::int32_t CPackageObj::GetParam(std::int32_t id, double& out) const {
  if (!IsParamSupported(id) || !enclosure_) return 0;
  double size[3];
  enclosure_->GetSize(size);
  out = size[id - 3];
  return 1;
}

std::int32_t CPackageObj::SetParam(std::int32_t id, double value) {
  if (!IsParamSupported(id) || !enclosure_) return 0;
  double size[3];
  enclosure_->GetSize(size);
  size[id - 3] = value;
  interior_->SetSize(size);
  enclosure_->SetSize(size);
  return 1;
}

CSmBoundaryData* CPackageObj::GetBoundaryData() const { return enclosure_ ? enclosure_->GetBoundaryData() : nullptr; }

void CPackageObj::ApplyBoundaryData(CSmBoundaryData* data) {
  if (!enclosure_) return;
  enclosure_->SetBoundaryData(data);
  TBox3D bounds;
  if (data == nullptr || !data->GetBounds(bounds)) return;
  ClipSubtreeToBox(interior_, bounds, CTransform{});
  CTransform shift;
  shift.Trans = {-bounds.xmin, -bounds.ymin, -bounds.zmin};
  interior_->TransformChildren(0, interior_->GetChildCount(), shift);
  SetFlags(node_flags::kSizeLocked, 0);
}

namespace {
// Calls f for every object mounted on a side (after the side component), sides in order.
template <class F>
void ForEachMounted(const CEnclosureObj* enclosure, F f) {
  for (int i = 0; i < 6; ++i) {
    CESideObj* side = enclosure->GetSide(i);
    if (side == nullptr) continue;
    for (std::int32_t c = 1; c < side->GetChildCount(); ++c) f(i, side, side->GetChildAt(c));
  }
}
}  // namespace

void CPackageObj::GetContentBounds(TBox3D& out) const {
  out.SetEmpty();
  if (!enclosure_ || !interior_) return;
  // Per axis, the objects of the sides of the other two axes give the range.
  std::array<TBox3D, 3> per_axis;
  ForEachMounted(enclosure_, [&](int i, CESideObj* side, CNodeObj* node) {
    TBox3D b;
    node->GetBounds(b, side->GetTransform());
    if (!b.IsEmpty()) per_axis[i / 2].Include(b);
  });
  for (int a = 0; a < 3; ++a)
    for (int other = 0; other < 3; ++other) {
      if (other == a || per_axis[other].IsEmpty()) continue;
      out.min(a) = std::min(out.min(a), per_axis[other].min(a));
      out.max(a) = std::max(out.max(a), per_axis[other].max(a));
    }
  for (std::int32_t c = 0; c < interior_->GetChildCount(); ++c) {
    TBox3D b;
    interior_->GetChildAt(c)->GetBounds(b, CTransform{});
    if (!b.IsEmpty()) out.Include(b);
  }
}

void CPackageObj::SavePlacements(std::vector<CTransform>& out) const {
  out.clear();
  if (!enclosure_ || !interior_) return;
  ForEachMounted(enclosure_, [&](int, CESideObj*, CNodeObj* node) { out.push_back(node->GetTransform()); });
  for (std::int32_t c = 0; c < interior_->GetChildCount(); ++c) out.push_back(interior_->GetChildAt(c)->GetTransform());
}

void CPackageObj::RestorePlacements(const std::vector<CTransform>& list) {
  if (!enclosure_ || !interior_) return;
  std::size_t n = 0;
  ForEachMounted(enclosure_, [&](int, CESideObj*, CNodeObj* node) {
    if (n < list.size()) node->SetTransform(list[n++]);
  });
  for (std::int32_t c = 0; c < interior_->GetChildCount() && n < list.size(); ++c)
    interior_->GetChildAt(c)->SetTransform(list[n++]);
}

void CPackageObj::ShiftContents(const double offset[3]) {
  if (!enclosure_ || !interior_) return;
  for (std::int32_t c = 0; c < interior_->GetChildCount(); ++c) {
    CTransform& t = interior_->GetChildAt(c)->Transform();
    for (int a = 0; a < 3; ++a) t.Trans[a] += offset[a];
  }
  ForEachMounted(enclosure_, [&](int, CESideObj* side, CNodeObj* node) {
    double local[3];
    common::ApplyAxisRotationInverse(offset, side->GetTransform().Rot, local);
    local[2] = 0;  // along the wall only: the side's normal is its local z
    CTransform& t = node->Transform();
    for (int a = 0; a < 3; ++a) t.Trans[a] += local[a];
  });
}

void CPackageObj::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeTaggedGroupPart(ar, *this, kSchema);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  CheckGroupTag(ar, *this, s);
  // A model root without its enclosure and interior cannot be shown or solved.
  if (!FindParts()) ar.fail(ArchiveCause::Generic, "package \"" + GetName() + "\" without its enclosure and interior");
  SetFixedChildCount(2);
  if (s <= 1) CreateObjectGrid(0);
}

void CPackageObj::FromJson(const Json& object) {
  CGroupObj::FromJson(object);
  FindParts();
}

// --- enclosure -------------------------------------------------------------------------------

CEnclosureObj::CEnclosureObj() { flags_ = CPackageObj::kFlags; }

CEnclosureObj::CEnclosureObj(const CEnclosureObj& other) : Record(other) {
  for (int a = 0; a < 3; ++a) size_[a] = other.size_[a];
  FindSides();
}

void CEnclosureObj::Create(const double size[3]) {
  RemoveAllChildren();
  sides_.fill(nullptr);
  SetName("Enclosure");
  static const char* const kNames[6] = {"X min", "X max", "Y min", "Y max", "Z min", "Z max"};
  for (int i = 0; i < 6; ++i) {
    Ref<CESideObj> side(new CESideObj);
    side->InitSide();
    side->SetName(kNames[i]);
    AddChild(side.get());
    sides_[i] = side.get();
  }
  SetFixedChildCount(6);
  SetSize(size);
}

bool CEnclosureObj::FindSides() {
  bool all = true;
  for (int i = 0; i < 6; ++i) {
    sides_[i] = i < GetChildCount() ? dynamic_cast<CESideObj*>(GetChildAt(i)) : nullptr;
    all = all && sides_[i] != nullptr;
  }
  return all;
}

void CEnclosureObj::SetSize(const double size[3]) {
  for (int a = 0; a < 3; ++a) size_[a] = size[a];
  for (int i = 0; i < 6; ++i) {
    CESideObj* side = sides_[i];
    if (side == nullptr) continue;
    const int axis = i / 2, end = i % 2;
    CTransform t;
    if (axis == 0) t.RotateQuarterTurns(1, 3);
    if (axis == 1) t.RotateQuarterTurns(0, 1);
    t.Trans = {0, 0, 0};
    if (end == 1) t.Trans[axis] = size[axis];
    side->SetTransform(t);
    double local[3];
    common::ApplyAxisRotationInverse(size, t.Rot, local);
    side->SetSize(local);
  }
}

void CEnclosureObj::GetSize(double size[3]) const {
  for (int a = 0; a < 3; ++a) size[a] = size_[a];
}

void CEnclosureObj::ClipChildBounds(TBox3D& box, const CTransform& frame) const {
  TBox3D limit = BoxInNodeFrame(size_, frame);
  const double tol = GetModelTolerance(GetDocument());
  ZeroSmall(limit, tol);
  ZeroSmall(box, tol);
  box.Intersect(limit);
}

void CEnclosureObj::SetBoundaryData(CSmBoundaryData* data) {
  data_.reset(data);
  TBox3D bounds;
  if (data != nullptr && data->GetBounds(bounds)) {
    const double size[3] = {bounds.xmax - bounds.xmin, bounds.ymax - bounds.ymin, bounds.zmax - bounds.zmin};
    Ref<CSmBoundaryData> keep = data_;
    Create(size);
    SetFlags(0, node_flags::kSizeLocked);
  } else if (data == nullptr) {
    SetFlags(node_flags::kSizeLocked, 0);
  }
}

bool CEnclosureObj::IsEqual(const CNodeObj& other) const {
  if (!CGroupObj::IsEqual(other)) return false;
  const auto& o = static_cast<const CEnclosureObj&>(other);
  for (int a = 0; a < 3; ++a)
    if (size_[a] != o.size_[a]) return false;
  if (!data_ != !o.data_) return false;
  return !data_ || data_->IsEqual(*o.data_);
}

void CEnclosureObj::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeTaggedGroupPart(ar, *this, kSchema);
    for (double v : size_) ar.writeF64(v);
    ar.writeObject(data_.get());
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  CheckGroupTag(ar, *this, s);
  // A zero, negative, endless or absurd size would reach the grid and the solver.
  for (int a = 0; a < 3; ++a) size_[a] = common::ReadInRange(ar, kEnclosureSizes[a]);
  data_.reset();
  if (s >= 1) ReadCounted(ar, data_);
  TBox3D unused;
  if (data_ && !data_->GetBounds(unused)) ar.fail(ArchiveCause::Generic, "sub-model boundary data with an empty axis");
  if (!FindSides()) ar.fail(ArchiveCause::Generic, "enclosure \"" + GetName() + "\" without its six sides");
  SetFixedChildCount(6);
}

void CEnclosureObj::ToJson(Json& object) const {
  object["Size"] = Json::array({size_[0], size_[1], size_[2]});
  Json sides = Json::array();
  for (CESideObj* side : sides_) {
    Json entry;
    entry["Type"] = CESideObj::kClass.name;
    if (side) side->ToJson(entry);
    sides.push_back(std::move(entry));
  }
  object["Sides"] = std::move(sides);
}

void CEnclosureObj::FromJson(const Json& object) {
  common::JsonGetDoubles3(object, "Size", size_);
  const auto sides = object.find("Sides");
  // Without six sides of its own the enclosure gets those of a new one.
  bool six = sides != object.end() && sides->is_array() && sides->size() == 6;
  for (std::size_t i = 0; six && i < 6; ++i) {
    const Json& e = (*sides)[i];
    std::string type;
    six = e.is_object() && common::JsonGetString(e, "Type", type) && type == CESideObj::kClass.name;
  }
  if (!six) {
    const double size[3] = {size_[0], size_[1], size_[2]};
    Create(size);
    return;
  }
  RemoveAllChildren();
  for (int i = 0; i < 6; ++i) {
    Ref<CESideObj> side(new CESideObj);
    side->FromJson((*sides)[i]);
    AddChild(side.get());
  }
  FindSides();
  SetFixedChildCount(6);
}

// --- side ------------------------------------------------------------------------------------

CESideObj::CESideObj() { flags_ = kFlags; }

CESideObj::CESideObj(const CESideObj& other) : Record(other) {
  comp_ = GetChildCount() > 0 ? GetChildAt(0)->AsCompObj() : nullptr;
  const CModelProps* current = other.comp_ ? other.comp_->GetProps() : nullptr;
  for (std::size_t i = 0; i < alternatives_.size(); ++i) {
    const CModelProps* source = other.alternatives_[i].get();
    if (source == nullptr) continue;
    if (source == current && comp_ != nullptr)
      alternatives_[i].reset(comp_->GetProps());
    else
      alternatives_[i].reset(source->Clone());
  }
}

void CESideObj::InitForDocument(IModelDocument& doc) {
  for (auto& set : alternatives_)
    if (set) set->InitForDocument(doc);
}

void CESideObj::InitSide() {
  RemoveAllChildren();
  for (std::size_t i = 0; i < alternatives_.size(); ++i) alternatives_[i].reset(CreateModelProps(kSideKinds[i]));
  Ref<CCompObj> comp(CreateCompObjWithProps(nullptr, kGeomRect, false));
  comp->Release();  // the group's reference is the only one kept
  AddChild(comp.get());
  comp_ = comp.get();
  SetFixedChildCount(1);
  comp_->SetFlags(kComponentFlags, 0);
  comp_->SetProps(alternatives_[0].get());
  NameComponent();
}

void CESideObj::FromJson(const Json& object) {
  // The JSON form holds the side's node part and its component's, but neither the component's
  // geometry nor the side's sets: the side starts as a new one, so that what is read saves as a
  // side with its component and opens again.
  InitSide();
  CNodeObj::FromJson(object);
  const auto objects = object.find("Objects");
  if (objects != object.end() && objects->is_array() && !objects->empty() && objects->front().is_object()) {
    comp_->CNodeObj::FromJson(objects->front());
    comp_->SetFlags(kComponentFlags, 0);
    // The component's name is its side's kind.
    const std::string name = comp_->GetName();
    for (const std::int32_t kind : kSideKinds)
      if (name == "[" + GetPropsKindName(kind) + "]") SetSideKind(kind);
    NameComponent();
  }
}

void CESideObj::NameComponent() {
  const std::int32_t kind = GetSideKind();
  if (comp_ && kind >= 0) comp_->SetName("[" + GetPropsKindName(kind) + "]");
}

void CESideObj::SetSideKind(std::int32_t kind) {
  CModelProps* set = FindSideProps(kind);
  if (set == nullptr || comp_ == nullptr) return;
  comp_->SetProps(set);
  NameComponent();
}

std::int32_t CESideObj::GetSideKind() const { return comp_ && comp_->GetProps() ? comp_->GetProps()->GetKind() : -1; }

CModelProps* CESideObj::FindSideProps(std::int32_t kind) const {
  for (const auto& a : alternatives_)
    if (a && a->GetKind() == kind) return a.get();
  return nullptr;
}

void CESideObj::SetSize(const double size[3]) {
  if (comp_) comp_->SetSize(size);
}

void CESideObj::ClipChildBounds(TBox3D& box, const CTransform& frame) const {
  if (comp_ == nullptr) return;
  double size[3];
  comp_->GetSize(size);
  box.Intersect(BoxInNodeFrame(size, frame));
}

bool CESideObj::IsInReportList(const CNodeObj* root) const {
  IModelDocument* doc = GetDocument();
  if (doc == nullptr) return false;
  const std::string path = GetNodePath(this, root, true);
  return doc->ReportIncludesObject(path) || (comp_ && doc->ReportIncludesObject(path + "/" + comp_->GetName()));
}

bool CESideObj::IsEqual(const CNodeObj& other) const {
  if (!CGroupObj::IsEqual(other)) return false;
  const auto& o = static_cast<const CESideObj&>(other);
  for (std::size_t i = 0; i < alternatives_.size(); ++i) {
    if (!alternatives_[i] != !o.alternatives_[i]) return false;
    if (alternatives_[i] && !alternatives_[i]->IsEqual(*o.alternatives_[i])) return false;
  }
  return true;
}

void CESideObj::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeTaggedGroupPart(ar, *this, kSchema);
    ar.writeI32(static_cast<std::int32_t>(alternatives_.size()));
    for (const auto& a : alternatives_) ar.writeObject(a.get());
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  CheckGroupTag(ar, *this, s);
  const std::int32_t n = ar.readI32();
  if (n < 0 || n > 6) ar.fail(ArchiveCause::Generic, "enclosure side with " + std::to_string(n) + " alternatives");
  for (auto& a : alternatives_) a.reset();
  for (std::int32_t i = 0; i < n; ++i) ReadCounted(ar, alternatives_[i]);
  if (s < 2 && n < 6) alternatives_[5].reset(new CProps_ECY);
  comp_ = GetChildCount() > 0 ? GetChildAt(0)->AsCompObj() : nullptr;
  if (comp_ == nullptr) ar.fail(ArchiveCause::Generic, "enclosure side \"" + GetName() + "\" without its component");
  SetFixedChildCount(1);
}

// --- interior --------------------------------------------------------------------------------

CInteriorObj::CInteriorObj() {
  flags_ = CESideObj::kFlags;
  box_.SetZero();
}

void CInteriorObj::Init() {
  RemoveAllChildren();
  box_.SetZero();
  SetName("Interior");
}

void CInteriorObj::SetSize(const double size[3]) { box_.SetCorners({0, 0, 0}, {size[0], size[1], size[2]}); }

void CInteriorObj::GetSize(double size[3]) const {
  size[0] = box_.xmax - box_.xmin;
  size[1] = box_.ymax - box_.ymin;
  size[2] = box_.zmax - box_.zmin;
}

void CInteriorObj::ClipChildBounds(TBox3D& box, const CTransform& frame) const {
  if (const auto* package = dynamic_cast<const CPackageObj*>(GetParent()); package && package->GetEnclosure())
    package->GetEnclosure()->ClipChildBounds(box, frame);
}

void CInteriorObj::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeTaggedGroupPart(ar, *this, kSchema);
    return;
  }
  CheckGroupTag(ar, *this, common::CheckObjectSchema(ar, kSchema));
}

bool ClipSubtreeToBox(CNodeObj* node, const TBox3D& box, const CTransform& frame) {
  CGroupObj* group = node ? node->AsGroupObj() : nullptr;
  if (group != nullptr && group->GetObjectGrid() == nullptr) {
    CTransform own;
    own.SetProduct(frame, group->GetTransform());
    for (std::int32_t i = group->GetChildCount() - 1; i >= 0; --i) {
      CNodeObj* child = group->GetChildAt(i);
      if (!ClipSubtreeToBox(child, box, own)) {
        CNodeObj* removed = group->RemoveChildAt(i);
        removed->Release();
      }
    }
    return group->GetChildCount() > 0;
  }
  if (node == nullptr) return false;
  TBox3D b;
  if (group != nullptr) {
    const auto& lo = group->GetObjectGrid()->BoundsMin();
    const auto& hi = group->GetObjectGrid()->BoundsMax();
    b.SetCorners({lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
  } else {
    node->GetBounds(b, frame);
  }
  const double extent = std::max({box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin});
  return box.ContainsBox(b, 1e-5 * extent);
}

}  // namespace modeller
namespace modeller {
void ReadPackageObj(Archive& ar, Ref<CPackageObj>& out) { ReadCounted(ar, out); }
}  // namespace modeller
