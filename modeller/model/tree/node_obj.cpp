#include "modeller/model/tree/node_obj.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/ui_hooks.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

const ClassInfo CNodeObj::kClass = common::ClassOf<CNodeObj>("CNodeObj", &common::CObjBase::kClass, CNodeObj::kSchema);
namespace {
const common::ClassRegistration reg_node(CNodeObj::kClass);
}

CNodeObj::CNodeObj() = default;

CNodeObj::CNodeObj(const CNodeObj& other)
    : common::CObjBase(other),
      IParamProperty(other),
      IConstraint(other),
      IObjFunc(other),
      common::IJsonSerializer(other),
      flags_(other.flags_),
      name_(other.name_),
      label_(other.label_),
      transform_(other.transform_),
      notes_(other.notes_),
      id_(other.id_) {}

IModelDocument* CNodeObj::GetDocument() const {
  const CNodeObj* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return top->document_;
}

CNodeObj::~CNodeObj() {
  // Views and lists drop their pointers to the node before anything of it is freed.
  if (IModelDocument* doc = GetDocument()) doc->NodeDestroyed(this);
}

void CNodeObj::SetNotes(CNodeNotes* notes) { notes_.reset(notes); }

void WriteGuid(Archive& ar, const GUID& id) {
  ar.writeU32(id.Data1);
  ar.writeU16(id.Data2);
  ar.writeU16(id.Data3);
  ar.writeBytes(id.Data4, 8);
}

GUID ReadGuid(Archive& ar) {
  GUID id{};
  id.Data1 = ar.readU32();
  id.Data2 = ar.readU16();
  id.Data3 = ar.readU16();
  ar.readBytes(id.Data4, 8);
  return id;
}

void CNodeObj::serialize(Archive& ar) {
  // The node part reads any newer schema like its newest one.
  SerializeNodePart(ar, ar.isLoading() ? ar.objectSchema() : kSchema);
}

namespace {
// A node's place in its parent, each coordinate within the largest model.
constexpr double kL = common::kMaxModelLength;
constexpr common::ValueRange kPosition[3] = {{"Position X", -kL, kL}, {"Position Y", -kL, kL}, {"Position Z", -kL, kL}};
bool PositionHeld(const CTransform& t) {
  for (int i = 0; i < 3; ++i)
    if (!kPosition[i].Holds(t.Trans[i])) return false;
  return true;
}
}  // namespace

void CNodeObj::SerializeNodePart(Archive& ar, std::uint32_t schema) {
  if (ar.isStoring()) {
    ar.writeString(name_);
    ar.writeU32(flags_);
    common::WriteTransform(ar, transform_);
    ar.writeObject(notes_.get());
    WriteGuid(ar, id_);
    ar.writeString(label_);
    return;
  }
  // A control character in a name (a line break) would split the solver's records.
  name_ = ReplaceControlCharacters(ar.readString());
  flags_ = ar.readU32();
  common::ReadTransform(ar, transform_);
  for (int i = 0; i < 3; ++i)
    if (!kPosition[i].Holds(transform_.Trans[i]))
      throw common::ArchiveError(common::ArchiveCause::Generic, ar.fileName(),
                                 common::OutOfRangeText(kPosition[i].item, transform_.Trans[i], -kL, kL), name_);
  notes_.reset();
  if (schema >= 1) ReadCounted(ar, notes_);
  id_ = schema >= 2 ? ReadGuid(ar) : GUID{};
  label_ = schema >= 3 ? ar.readString() : std::string();
  parent_ = nullptr;
}


bool CNodeObj::IsValidSize(const double[3]) const { return false; }
void CNodeObj::SetSize(const double[3]) {}
void CNodeObj::GetSize(double size[3]) const { size[0] = size[1] = size[2] = 0.0; }
void CNodeObj::GetBounds(TBox3D& box, const CTransform&) const { box.SetEmpty(); }
void CNodeObj::GetActiveBounds(TBox3D& box, const CTransform&) const { box.SetEmpty(); }

bool CNodeObj::EditProperties(IModelDocument*, CParentWindow*) { return false; }

CPropertyPanel* CNodeObj::CreatePropertyPanel(IModelDocument*, CParentWindow*) { return nullptr; }

bool CNodeObj::EditNotes(CParentWindow* parent) {
  const ModelServices* services = ServicesOf(GetDocument());
  if (services == nullptr || !services->editNotes) return false;
  const EditNotesHook& dialog = services->editNotes;
  if (!notes_) notes_.reset(new CNodeNotes);
  // Hold the notes while the dialog runs, whatever it does with the node.
  Ref<CNodeNotes> notes = notes_;
  const bool created = dialog(*notes, parent);
  if (notes_ && notes_->GetText().empty()) notes_.reset();
  return created;
}

bool CNodeObj::IsInReportList(const CNodeObj* root) const {
  IModelDocument* doc = GetDocument();
  return doc != nullptr && doc->ReportIncludesObject(GetNodePath(this, root, true));
}

bool CNodeObj::IsEqual(const CNodeObj& other) const {
  if (&other.runtimeClass() != &runtimeClass()) return false;
  if (name_ != other.name_ || label_ != other.label_ || flags_ != other.flags_ || !(transform_ == other.transform_) ||
      !(id_ == other.id_))
    return false;
  if (!notes_ != !other.notes_) return false;
  return !notes_ || notes_->GetText() == other.notes_->GetText();
}

CNodeObj* CNodeObj::GetRoot() {
  CNodeObj* node = this;
  while (node->parent_ != nullptr) node = node->parent_;
  return node;
}

bool CNodeObj::IsDescendantOf(const CNodeObj* node) const {
  for (const CNodeObj* p = parent_; p != nullptr; p = p->parent_)
    if (p == node) return true;
  return false;
}

CNodeObj* CNodeObj::DetachFromParent() {
  if (parent_ == nullptr) return nullptr;
  return parent_->RemoveChildAt(parent_->IndexOfChild(this));
}

CGroupObj* CNodeObj::FindAncestorOfClass(const ClassInfo& info) const {
  for (CGroupObj* p = parent_; p != nullptr; p = p->parent_)
    if (p->isKindOf(info)) return p;
  return nullptr;
}

bool CNodeObj::IsParamSupported(std::int32_t) const { return false; }

std::int32_t CNodeObj::GetParamDependent(std::int32_t, CDependentPropImpl&) const { return 0; }

std::int32_t CNodeObj::SetParamDependent(std::int32_t, const CDependentPropImpl&) { return 0; }

std::int32_t CNodeObj::GetParam(std::int32_t id, double& out) const {
  if (id == param_ids::kEnabled) {
    out = HasFlags(node_flags::kDisabled) ? 0.0 : 1.0;
    return 1;
  }
  if (id < param_ids::kPositionX || id > param_ids::kPositionZ) return 0;
  IModelDocument* doc = GetDocument();
  CNodeObj* root = doc ? doc->GetModelRoot() : nullptr;
  CTransform t;
  if (root == nullptr || !GetRelativeTransform(t, this, root)) return 0;
  out = t.Trans[id];
  return 1;
}

std::int32_t CNodeObj::SetParam(std::int32_t id, double value) {
  IModelDocument* doc = GetDocument();
  if (doc == nullptr) return 0;
  if (id == param_ids::kEnabled) {
    doc->SetObjectDisabled(this, value == 0.0);  // NaN counts as non-zero
    return 1;
  }
  if (id < param_ids::kPositionX || id > param_ids::kPositionZ) return 0;
  CNodeObj* root = doc->GetModelRoot();
  CTransform t;
  if (root == nullptr || !GetRelativeTransform(t, this, root)) return 0;
  // The move in the root's frame, turned into the node's own axes.
  double world[3] = {0, 0, 0};
  world[id] = value - t.Trans[id];
  double local[3];
  common::ApplyAxisRotationInverse(world, t.Rot, local);
  transform_.TranslateLocal(local);
  return 1;
}

bool CNodeObj::IsConstraintSupported(std::int32_t kind) const { return IsSolverConstraint(kind); }

bool CNodeObj::GetConstraintValue(std::int32_t, double&) const { return false; }

bool CNodeObj::IsObjFuncSupported(std::int32_t kind) const { return IsNodeObjFuncKind(kind); }

void CNodeObj::ToJson(Json& object) const {
  object["Name"] = name_;
  object["Flags"] = static_cast<std::int32_t>(flags_);
  object["Label"] = label_;
  common::JsonSetGuid(object["ID"], id_);
  common::JsonWriteObject(object, "Pos", transform_);
  if (notes_) {
    Json& notes = object["Notes"];
    notes["Type"] = "CNodeNotes";
    notes_->ToJson(notes);
  }
}

void CNodeObj::FromJson(const Json& object) {
  if (common::JsonGetString(object, "Name", name_)) name_ = ReplaceControlCharacters(std::move(name_));
  std::int32_t flags = 0;
  if (common::JsonGetInt(object, "Flags", flags)) flags_ = static_cast<std::uint32_t>(flags);
  common::JsonGetString(object, "Label", label_);
  common::JsonGetGuid(object, "ID", id_);
  // A position beyond the largest model leaves the node where it was, as a malformed one does.
  const CTransform before = transform_;
  common::JsonReadObject(object, "Pos", transform_);
  if (!PositionHeld(transform_)) transform_ = before;
  const Json notes = common::JsonGetValue(object, "Notes");
  std::string type;
  if (notes.is_object() && common::JsonGetString(notes, "Type", type) && type == CNodeNotes::kClass.name) {
    Ref<CNodeNotes> read(new CNodeNotes);
    read->FromJson(notes);
    notes_ = read;
  }
}

}  // namespace modeller
